#pragma once
// A button that springs in (scale 0 to 1, overshooting a little) and shrinks away. It starts
// at scale 0, so a panel shows its buttons one after another when it calls AppearButton.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class BouncyButtonController : public engine::Component {
 public:
  static constexpr float kAppearTime = 0.3f;
  static constexpr float kDisappearTime = 0.2f;

  engine::Button* buttonComponent = nullptr;  // the button on the same object

  void Awake() override;
  void OnDestroy() override;
  // Adds a click action (removed with the component).
  void SetOnButtonAction(std::function<void()> action);
  void AppearButton();
  void DisappearButton(bool destroyAfterDisappear);

 protected:
  void SetScale(float scale);
};

}  // namespace game
