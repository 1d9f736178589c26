#include "game/ui/UiRegistration.hpp"

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Easing.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"
#include "game/ui/LoadingSceneController.hpp"
#include "game/ui/ResultPanel.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/ScreenFit.hpp"
#include "game/ui/SpriteFill.hpp"
#include "game/ui/UI_LevelPicker.hpp"
#include "game/ui/UI_MainMenu.hpp"

// Ease curves are named in content as the easing library names them: "linear", "easeOutBack", ...
template <>
struct engine::EnumNames<engine::Ease> {
  static std::span<const std::pair<std::string_view, engine::Ease>> Members() {
    static const auto members = [] {
      std::array<std::pair<std::string_view, engine::Ease>, engine::kEaseCount> all;
      for (int i = 0; i < engine::kEaseCount; ++i) {
        auto ease = static_cast<engine::Ease>(i);
        all[static_cast<std::size_t>(i)] = {engine::EaseName(ease), ease};
      }
      return all;
    }();
    return members;
  }
};

namespace game {

void RegisterGameUiComponents() {
  RegisterResultPanel();
  RegisterScenesManager();
  RegisterLoadingScene();
  RegisterMainMenu();
  using engine::Registry::Register;
  Register<UI_LevelPicker>("UI_LevelPicker");
  Register<CanvasPanelAnimation>("CanvasPanelAnimation")
      .Field("content", &CanvasPanelAnimation::content)
      .Field("visibleAnchoredPosition", &CanvasPanelAnimation::visibleAnchoredPosition)
      .Field("hidedAnchoredPosition", &CanvasPanelAnimation::hidedAnchoredPosition)
      .Field("fadeInEaseType", &CanvasPanelAnimation::fadeInEaseType)
      .Field("fadeOutEaseType", &CanvasPanelAnimation::fadeOutEaseType)
      .Field("visibleOnStart", &CanvasPanelAnimation::visibleOnStart)
      .Field("destroyOnHide", &CanvasPanelAnimation::destroyOnHide)
      .Field("animationTime", &CanvasPanelAnimation::animationTime)
      .Field("delay", &CanvasPanelAnimation::delay)
      .Field("alphaAnimationScale", &CanvasPanelAnimation::alphaAnimationScale)
      .Field("minimalAnimationScale", &CanvasPanelAnimation::minimalAnimationScale)
      .Field("maximalAnimationScale", &CanvasPanelAnimation::maximalAnimationScale)
      .Field("ignoreTimeScale", &CanvasPanelAnimation::ignoreTimeScale);
  Register<SpriteFill>("SpriteFill")
      .Field("emptyWidth", &SpriteFill::emptyWidth)
      .Field("fillWidth", &SpriteFill::fillWidth)
      .Field("fillSpriteRenderer", &SpriteFill::fillSpriteRenderer);
  Register<CameraCover>("CameraCover").Field("camera", &CameraCover::camera);
  Register<WorldAnchor>("WorldAnchor")
      .Field("target", &WorldAnchor::target)
      .Field("offset", &WorldAnchor::offset)
      .Field("canvasUnitsPerWorldUnit", &WorldAnchor::canvasUnitsPerWorldUnit)
      .Field("camera", &WorldAnchor::camera);
  Register<KeepInsideCanvas>("KeepInsideCanvas").Field("margin", &KeepInsideCanvas::margin);
  Register<BackManager>("BackManager");
}

}  // namespace game
