/*
 * Ties the game's UI components to the names and fields that content uses for them. Larger groups
 * bring their own registration functions, which are called from here; the remaining types are
 * listed directly, each with the members that content may set. A table of ease curve names is
 * supplied as well, so that curves can be written as words.
 */
#include "game/ui/UiRegistration.hpp"
#include "game/ui/BouncyButtonController.hpp"
#include "game/ui/LosePanelController.hpp"
#include "game/ui/ModeUnlockedPanel.hpp"
#include "game/ui/RateAppPanelController.hpp"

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
#include "game/ui/AnimationTrigger.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/FPSDisplay.hpp"
#include "game/ui/LoadingSceneController.hpp"
#include "game/ui/Notch.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/ScreenFit.hpp"
#include "game/ui/ScreenShapeFit.hpp"
#include "game/ui/SpriteFill.hpp"
#include "game/ui/UI_LevelPicker.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "game/ui/UI_WorldBegin.hpp"
#include "game/ui/WinPanelAnimatedRaysController.hpp"
#include "game/ui/WinPanelController.hpp"
#include "game/ui/WinPanelStarsController.hpp"

// Ease curves are named in content as the easing library names them: "linear", "easeOutBack", ...
template <>
struct engine::EnumNames<engine::Ease> {
  // The table is built on the first call and kept for the rest of the run, so the returned span
  // stays valid.
  static std::span<const std::pair<std::string_view, engine::Ease>> Members() {
    static const auto members = [] {
      // Sized by kEaseCount and filled from EaseName, so a curve added to the engine appears
      // without a change here. The pairs hold only views, so the name texts must live as long as
      // the table.
      std::array<std::pair<std::string_view, engine::Ease>, engine::kEaseCount> all;
      // Counts through the enum by number, which needs its values to run from 0 to kEaseCount - 1
      // without gaps.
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

// A new UI component needs an entry here, or in one of the functions called from here, before
// content can use it by name. The field strings repeat the member names; once content uses a
// string, it must change along with that content.
void RegisterGameUiComponents() {
  RegisterScenesManager();
  RegisterLoadingScene();
  // Covers the menu, its mode buttons and the options panel, together with the handlers their
  // buttons call.
  RegisterMainMenu();
  using engine::Registry::Register;
  // No fields are listed for this type or the next, so content can place them but has nothing to
  // set on them.
  Register<BouncyButtonController>("BouncyButtonController");
  Register<WinPanelAnimatedRay>("WinPanelAnimatedRay");
  Register<WinPanelAnimatedRaysController>("WinPanelAnimatedRaysController")
      .Field("backgroundImage", &WinPanelAnimatedRaysController::backgroundImage)
      .Field("raysSpawnPoint", &WinPanelAnimatedRaysController::raysSpawnPoint)
      .Field("raysMaskTransform", &WinPanelAnimatedRaysController::raysMaskTransform)
      .Field("rotationSpeed", &WinPanelAnimatedRaysController::rotationSpeed);
  Register<WinPanelStarsElement>("WinPanelStarsElement")
      .Field("initialFrontOffset", &WinPanelStarsElement::initialFrontOffset)
      .Field("backElement", &WinPanelStarsElement::backElement)
      .Field("frontElement", &WinPanelStarsElement::frontElement);
  // The stars and the crown are four separate members, not a list, so another one needs a new
  // member and a new line here.
  Register<WinPanelStarsController>("WinPanelStarsController")
      .Field("firstStar", &WinPanelStarsController::firstStar)
      .Field("secondStar", &WinPanelStarsController::secondStar)
      .Field("thirdStar", &WinPanelStarsController::thirdStar)
      .Field("crown", &WinPanelStarsController::crown);
  // A member missing from this chain cannot be set from content and keeps the value its C++
  // declaration gives it. Each counter and newspaper sprite has its own line for that reason.
  Register<WinPanelController>("WinPanelController")
      .Field("orangeCounterSprite", &WinPanelController::orangeCounterSprite)
      .Field("redCounterSprite", &WinPanelController::redCounterSprite)
      .Field("newspaper1StarSprite", &WinPanelController::newspaper1StarSprite)
      .Field("newspaper2StarSprite", &WinPanelController::newspaper2StarSprite)
      .Field("newspaper3StarSprite", &WinPanelController::newspaper3StarSprite)
      .Field("raysController", &WinPanelController::raysController)
      .Field("starsController", &WinPanelController::starsController)
      .Field("newspaperTransform", &WinPanelController::newspaperTransform)
      .Field("newspaperHeadlineText", &WinPanelController::newspaperHeadlineText)
      .Field("counterTransform", &WinPanelController::counterTransform)
      .Field("counterImage", &WinPanelController::counterImage)
      .Field("counterNumber", &WinPanelController::counterNumber)
      .Field("continueButton", &WinPanelController::continueButton)
      .Field("restartButton", &WinPanelController::restartButton)
      .Field("menuButton", &WinPanelController::menuButton);
  Register<LosePanelStarCounter>("LosePanelStarCounter").Field("fillUpBar", &LosePanelStarCounter::fillUpBar);
  Register<LosePanelSkipLevelButton>("LosePanelSkipLevelButton");
  // The counter and the skip button registered just above are component types of their own. The
  // similar names in this chain are members of the panel, so both kinds of entry are needed.
  Register<LosePanelController>("LosePanelController")
      .Field("starCounterFillUpValue", &LosePanelController::starCounterFillUpValue)
      .Field("starCounterController", &LosePanelController::starCounterController)
      .Field("restartButton", &LosePanelController::restartButton)
      .Field("skipLevelButton", &LosePanelController::skipLevelButton)
      .Field("slidingContent", &LosePanelController::slidingContent);
  Register<RateAppPanelController>("RateAppPanelController")
      .Field("scalableContent", &RateAppPanelController::scalableContent)
      .Field("mainText", &RateAppPanelController::mainText)
      .Field("rateButton", &RateAppPanelController::rateButton)
      .Field("cancelButton", &RateAppPanelController::cancelButton);
  // The panel and its closing animation are registered apart: outAnimation belongs to the panel,
  // while body is set on the animation component that follows.
  Register<ModeUnlockedPanel>("ModeUnlockedPanel")
      .Field("outAnimation", &ModeUnlockedPanel::outAnimation)
      .Field("ButtonPressSource", &ModeUnlockedPanel::ButtonPressSource)
      .Field("goToMenuButton", &ModeUnlockedPanel::goToMenuButton)
      .Field("closeButton", &ModeUnlockedPanel::closeButton);
  Register<ModeUnlockedPanelOutAnimation>("ModeUnlockedPanelOutAnimation")
      .Field("body", &ModeUnlockedPanelOutAnimation::body);
  RegisterLevelPicker();
  // Adds both the banner and the component that decides whether to show it; the readers for the
  // banner's looks come with their header.
  RegisterWorldBegin();
  // The two ease fields take curve names such as "easeOutBack", found in the table near the top.
  // That specialization has to stand before its first use, so keep it above this function. The
  // spelling "hidedAnchoredPosition" is the one content must use too.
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
  // Both widths are open to content, so a bar can be fitted to its artwork without touching the
  // code.
  Register<SpriteFill>("SpriteFill")
      .Field("emptyWidth", &SpriteFill::emptyWidth)
      .Field("fillWidth", &SpriteFill::fillWidth)
      .Field("fillSpriteRenderer", &SpriteFill::fillSpriteRenderer);
  Register<CameraCover>("CameraCover").Field("camera", &CameraCover::camera);
  // The scale between world and canvas units is a setting of each anchor, so two anchors may use
  // different ones.
  Register<WorldAnchor>("WorldAnchor")
      .Field("target", &WorldAnchor::target)
      .Field("offset", &WorldAnchor::offset)
      .Field("canvasUnitsPerWorldUnit", &WorldAnchor::canvasUnitsPerWorldUnit)
      .Field("camera", &WorldAnchor::camera);
  Register<KeepInsideCanvas>("KeepInsideCanvas").Field("margin", &KeepInsideCanvas::margin);
  Register<BackManager>("BackManager");
  // This call and the next two add whole groups whose field lists are kept with their own code;
  // look there when a field of theirs is missing.
  RegisterScreenShapeFitComponents();
  RegisterNotchComponents();
  RegisterAnimationTrigger();
  // The starting number, the counting time and the text to write to are set in content, so one
  // component can serve different counters.
  Register<Counter>("Counter")
      .Field("startValue", &Counter::startValue)
      .Field("countTime", &Counter::countTime)
      .Field("targetText", &Counter::targetText);
  Register<FPSDisplay>("FPSDisplay");
}

}  // namespace game
