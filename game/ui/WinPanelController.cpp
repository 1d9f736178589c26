/*
 * SetUpPanel dresses the panel for a result and stores the star and robber counts; AppearPanel
 * then plays the show through coroutines and tweens. The rays controller calls back into this
 * class to start the newspaper, and the newspaper in turn starts the coroutine that brings in the
 * buttons and the robber counter. SetUpPanel has to come before AppearPanel, because the counter
 * reads the stored robber count late in the show. Button presses are handed on to gameManager.
 */
#include "game/ui/WinPanelController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "game/audio/AudioController.hpp"
#include "game/level/GameManager.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/ui/BouncyButtonController.hpp"
#include "game/ui/WinPanelAnimatedRaysController.hpp"
#include "game/ui/WinPanelStarsController.hpp"
#include "game/util/EngineExtensions.hpp"

namespace game {

namespace {
// Text that does not parse as a colour falls back to white.
engine::Color Html(const char* text) { return engine::Color::Parse(text).value_or(engine::Color::White()); }
}  // namespace

std::string WinPanelController::HeadlineKey(int stars) {
  return "UI_WinPanel_Headline_" + std::to_string(stars) + "_Star";
}

// SetUpPanel copies these colours into its table, so they must be filled in before it is called;
// Awake sees to that.
void WinPanelController::PrepareColors() {
  grayStripesColor = Html("#2E4B75");
  grayBackgroundColor = Html("#072447");
  blueStripesColor = Html("#1FC6FF");
  blueBackgroundColor = Html("#1D89FF");
  orangeStripesColor = Html("#F5DC3A");
  orangeBackgroundColor = Html("#FFA61E");
  grayHeadlineColor = Html("#705E4f");
  darkCounterTextColor = Html("#372C2C");
}

void WinPanelController::Awake() {
  PrepareColors();
  AppearRobbersCounterTween(0);
  // The page waits, folded to nothing, for its turn.
  if (auto* page = newspaperTransform.get()) page->transform().SetLocalScale({0, 0, 1});
}

void WinPanelController::Start() {
  if (AudioController* audio = AudioController::instance()) audio->SetInGameSoundsActive(false);
  if (auto* b = continueButton.get()) b->SetOnButtonAction([this] { OnContinueButtonPressed(); });
  if (auto* b = restartButton.get()) b->SetOnButtonAction([this] { OnRestartButtonPressed(); });
  if (auto* b = menuButton.get()) b->SetOnButtonAction([this] { OnMenuButtonPressed(); });
}

// Star counts outside 1 to 3 keep the colours, sprites and headline already on the panel, but the
// counts, the counter text and the star badges are still updated.
void WinPanelController::SetUpPanel(int stars, bool crownCollected, int robbersEscaped) {
  stars_ = stars;
  robbers_ = robbersEscaped;
  struct Look {
    engine::Color backdrop, rays;
    const engine::SpriteRef* newspaper;
    engine::Color headline;
    const engine::SpriteRef* counter;
    engine::Color counterText;
  };
  if (stars >= 1 && stars <= 3) {
    // Rows are ordered by star count, so two stars pick looks[1], the blue one. The table is
    // rebuilt on every call because it copies this panel's own colours and points at its sprite
    // members.
    const Look looks[] = {
        {grayBackgroundColor, grayStripesColor, &newspaper1StarSprite, grayHeadlineColor, &orangeCounterSprite,
         engine::Color::White()},
        {blueBackgroundColor, blueStripesColor, &newspaper2StarSprite, engine::Color::White(), &orangeCounterSprite,
         engine::Color::White()},
        {orangeBackgroundColor, orangeStripesColor, &newspaper3StarSprite, engine::Color::White(), &redCounterSprite,
         darkCounterTextColor},
    };
    const Look& look = looks[stars - 1];
    if (auto* rays = raysController.get()) {
      // The backdrop takes its colour but keeps its alpha, so it stays hidden until the fade. The
      // ray colour reaches the rays that the controller's Awake has already collected.
      rays->SetRaysBackgroundColor(look.backdrop);
      rays->SetRaysColor(look.rays);
    }
    if (auto* page = newspaperTransform.get())
      if (auto* image = page->gameObject().GetComponent<engine::Image>()) image->sprite = *look.newspaper;
    if (auto* text = newspaperHeadlineText.get()) {
      text->color = look.headline;
      // The headline names its key and looks it up (again when the language changes).
      auto* translated = EngineExtensions::GetOrAddComponent<GetTranslatedText>(text->gameObject());
      // The key has to be in place before SetPanelText looks it up; two stars give
      // "UI_WinPanel_Headline_2_Star".
      translated->sectionName = HeadlineKey(stars);
      translated->SetPanelText();
    }
    if (auto* image = counterImage.get()) image->sprite = *look.counter;
    if (auto* number = counterNumber.get()) number->color = look.counterText;
    if (stars == 3)
      if (auto* b = restartButton.get()) {
        b->gameObject().SetActive(false);
        // The way to the menu takes the middle of the row the two share.
        if (auto* menu = menuButton.get()) {
          if (auto* place = menu->gameObject().GetComponent<engine::RectTransform>())
            place->SetAnchoredPosition({0, place->anchoredPosition().y});
        }
      }
  }
  // Writes the final number at once. With no robbers the count-up is skipped, so this "0" is what
  // the counter shows when it pops in.
  if (auto* number = counterNumber.get()) number->text = std::to_string(robbersEscaped);
  // A crown the player picked up in this run shines on its badge (and sounds) like a star.
  if (auto* badges = starsController.get()) badges->SetUpStars(stars, crownCollected);
}

// Must run as a coroutine, since it waits before doing anything. The badges are started here too
// but add their own 1.1 second delay, so the first one pops about 1.6 seconds after this begins.
engine::Routine WinPanelController::AppearPanel() {
  co_await engine::WaitForSeconds(kFirstDelay);
  if (auto* rays = raysController.get()) {
    // The callback goes in before FadeInBackground, which calls it straight away; set afterwards,
    // it would miss its moment and neither the page nor the buttons would appear. Without a rays
    // controller the page is started directly below.
    rays->SetNewspaperAnimationAction([this] { AnimateNewspaperAppear(); });
    rays->FadeInBackground();
    rays->SlideInRaysMask();
  } else {
    AnimateNewspaperAppear();
  }
  if (auto* badges = starsController.get()) badges->AppearElements();
  if (auto* jingle = gameObject().GetComponent<engine::AudioSource>()) jingle->Play();
}

void WinPanelController::AnimateNewspaperAppear() {
  // The page grows from nothing while it spins in.
  if (auto* page = newspaperTransform.get())
    engine::Tween::Value(page->gameObject(), 0.0f, 1.0f, kNewspaperScaleTime, [page](float s) {
      // The lambda holds a plain pointer to the page, so the page has to outlive the tween.
      page->transform().SetLocalScale({s, s, 1});
    }).SetEase(engine::Ease::OutBack);
  NewspaperRotate();
  AppearButtonsAndCounter();
}

void WinPanelController::NewspaperRotate() {
  engine::Tween::Value(gameObject(), 0.0f, 720.0f, kNewspaperTurnTime, [this](float a) { NewspaperRotatingTween(a); });
}

void WinPanelController::NewspaperRotatingTween(float angle) {
  if (auto* page = newspaperTransform.get()) {
    // The angle replaces z outright instead of adding to it, while x and y are kept, so the end
    // position does not depend on how many frames the tween took.
    const engine::Vec3 e = page->transform().localEulerAngles();
    page->transform().SetLocalEulerAngles({e.x, e.y, angle});
  }
}

void WinPanelController::AppearButtonsAndCounter() { StartCoroutine(ButtonsAndCounterSequence()); }

// The waits add up: counted from the start of the page's animation, continue and menu spring in at
// about 0.5 seconds, restart at 0.8 and the counter at 0.9.
engine::Routine WinPanelController::ButtonsAndCounterSequence() {
  co_await engine::WaitForSeconds(kContinueDelay);
  if (auto* b = continueButton.get()) b->AppearButton();
  if (auto* b = menuButton.get()) b->AppearButton();
  co_await engine::WaitForSeconds(kRestartDelay);
  if (auto* b = restartButton.get()) b->AppearButton();
  co_await engine::WaitForSeconds(kCounterDelay);
  AppearRobbersCounter();
}

// The pop takes 0.3 seconds and the count 0.6, so the number is still climbing after the counter
// has reached full size.
void WinPanelController::AppearRobbersCounter() {
  if (auto* counter = counterTransform.get()) {
    engine::Tween::Value(counter->gameObject(), 0.0f, 1.0f, kCounterScaleTime, [this](float s) {
      AppearRobbersCounterTween(s);
    }).SetEase(engine::Ease::OutBack);
    // The number counts up to the robbers that got away.
    if (robbers_ > 0)
      engine::Tween::Value(counter->gameObject(), 0.0f, static_cast<float>(robbers_), kCountUpTime, [this](float n) {
        // Rounds to the nearest whole number instead of cutting off: on the way to 3 robbers, 2.6
        // already shows as 3.
        if (auto* number = counterNumber.get()) number->text = std::to_string(static_cast<int>(std::lround(n)));
      }).SetEase(engine::Ease::OutQuad);
  }
}

void WinPanelController::AppearRobbersCounterTween(float scale) {
  if (auto* counter = counterTransform.get()) counter->transform().SetLocalScale({scale, scale, 1});
}

void WinPanelController::OnContinueButtonPressed() {
  // The restart and the way to the menu click through the game room itself.
  if (AudioController* audio = AudioController::instance()) audio->PlayButtonSound();
  // gameManager starts out null and has to be set from outside; until then a press here makes its
  // click but loads nothing.
  if (gameManager) gameManager->LoadNextLevel();
}

void WinPanelController::OnRestartButtonPressed() {
  if (gameManager) gameManager->RestartLevel();
}

void WinPanelController::OnMenuButtonPressed() {
  if (gameManager) gameManager->CloseGameRoom();
}

}  // namespace game
