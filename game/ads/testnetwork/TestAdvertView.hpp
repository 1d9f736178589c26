#pragma once
// What the full-screen test adverts share: a close button the network shows when closing is
// allowed, and the close handler that tells the network (once) that the player closed it.
// The network drives the view from its own real-time timers; the view only shows them.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class TestAdvertView : public engine::Component {
 public:
  // Settings of the advert's template.
  engine::Ref<engine::Button> closeButton;

  // Set by the network: called once, when the player closes the advert.
  std::function<void()> onClose;

  void Awake() override;
  void OnDestroy() override;

  void ShowCloseButton(bool shown);
  bool closeButtonShown() const;
  // The close handler: the close button's click (and the early close of a rewarded video).
  void Close();

 protected:
  static void SetShown(engine::Component* part, bool shown);
  static bool Shown(const engine::Component* part);
};

}  // namespace game
