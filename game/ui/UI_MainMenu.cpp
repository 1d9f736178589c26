/*
 * Runs the menu screen, its mode buttons and the options panel. On waking, the menu adds up the
 * stars of both catalogues, lets the hard one try to unlock with that total, and then sets up the
 * two buttons, so they show the state after the attempt. Play writes the chosen level into the
 * shared hand-over record before it loads the game room, and that same record later tells a new
 * menu whose picker to reopen. The options panel folds itself flat when created, unfolds on
 * Initialize and destroys itself once its closing animation has had time to end.
 */
#include "game/ui/UI_MainMenu.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/audio/AudioController.hpp"
#include "game/consent/PrivacyPolicy.hpp"
#include "game/consent/RODO.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"
#include "game/progress/WorldsList.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/StorePage.hpp"
#include "game/ui/UI_LevelPicker.hpp"

namespace game {

namespace {

// Without an audio controller the click is skipped, so callers need no check of their own.
void ButtonSound() {
  if (AudioController* audio = AudioController::instance()) audio->PlayButtonSound();
}

}  // namespace

// --- a game mode's button ---

WorldsList& ShowPickerButton::Catalogue() {
  // Any mode other than "hard", a misspelt one included, gives the standard catalogue. The choice
  // is kept in worldsList, so changing mode after the first call has no effect.
  if (!worldsList) worldsList = &Catalogues::Get(mode == "hard" ? WorldType::Hard : WorldType::Standard);
  return *worldsList;
}

// With the flag the catalogue's lock state is not asked: the animation ends unlocked whatever it
// says. Pass true only after the mode has really been unlocked.
void ShowPickerButton::Initialize(bool withUnlockAnimation) {
  if (withUnlockAnimation)
    StartCoroutine(UnlockAnimation());
  else
    SetUnlocked(Catalogue().IsGameModeUnlocked());
}

// Works in both directions and may be called again, as UnlockAnimation does with false and then
// true. The counters are rewritten only for the state being shown.
void ShowPickerButton::SetUnlocked(bool unlocked) {
  if (auto* b = pickerButton.get()) b->interactable = unlocked;
  if (unlocked) {
    if (auto* t = starsCounter.get())
      t->text = std::to_string(Catalogue().GetAcquiredStarsCount()) + " / " +
                std::to_string(Catalogue().GetAvaibleStarsCount());
  } else if (auto* t = starsToUnlockText.get()) {
    // The price of the mode is that of its first world. The empty check comes first because
    // front() on an empty list is undefined.
    const auto& worlds = Catalogue().worlds;
    t->text = worlds.empty() ? "" : std::to_string(worlds.front().scoreToUnlockInNonStandardMode);
  }
  if (auto* o = lockedTextObject.get()) o->SetActive(!unlocked);
  if (auto* o = unlockedTextObject.get()) o->SetActive(unlocked);
}

// Shows the lock for kUnlockDelay, then bursts the particles and opens the button.
// SetUnlocked(false) comes before the wait because the catalogue already counts as unlocked by
// then, and the player should still see the change.
engine::Routine ShowPickerButton::UnlockAnimation() {
  SetUnlocked(false);
  co_await engine::WaitForSeconds(kUnlockDelay);
  // The particles' object is switched on before Play, so the burst may be kept inactive in the
  // scene until it is needed.
  if (auto* p = unlockButtonParticles.get()) {
    p->gameObject().SetActive(true);
    p->Play();
  }
  SetUnlocked(true);
  // The button springs a little as it opens.
  engine::Transform& t = transform();
  // Runs v from 0.15 down to 0, so the scale jumps to 1.15 and settles at 1 in 0.4 seconds.
  // OutBack overshoots its goal, which makes the button dip slightly below 1 first. The callback
  // holds a reference to the transform, so the tween must not outlive this object.
  engine::Tween::Value(gameObject(), kUnlockPop, 0.0f, kUnlockPopTime, [&t](float v) {
    t.SetLocalScale({1 + v, 1 + v, 1});
  }).SetEase(engine::Ease::OutBack);
}

// --- the menu ---

void UI_MainMenu::DefineSettings() {
  // OpenLevelPickerFor repeats this default as its fallback; change the two together.
  engine::Settings::Define(kPickerTemplateSetting, "LevelPicker", "the level picker's template opened from the menu");
}

// The order matters: the star total feeds the unlock attempt, and the attempt decides how the hard
// button is set up. Start relies on the total too when it opens a picker.
void UI_MainMenu::Awake() {
  SetScreenMatchMode();
  RODO::TryOpenRODOPanel();
  if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
  WorldsList& standard = Catalogues::Get(WorldType::Standard);
  WorldsList& hard = Catalogues::Get(WorldType::Hard);
  // Stars of both modes count together: 40 standard and 5 hard ones give 45 towards the hard
  // worlds.
  acquiredStarsCount = standard.GetAcquiredStarsCount() + hard.GetAcquiredStarsCount();
  // On true the hard button plays its unlock animation; on false it simply shows what the
  // catalogue answers.
  const bool unlockedNow = hard.TryUnlockWorlds(acquiredStarsCount);
  if (auto* b = standardPickerButton.get()) b->Initialize(false);
  if (auto* b = hardWorldPickerButton.get()) b->Initialize(unlockedNow);
  // The flag is static, so a menu loaded again later in the run does not ask a second time.
  if (!AdRequested) ShowMainMenuAd();
}

void UI_MainMenu::Start() {
  StartCoroutine(PlayButtonIdle());
  if (hasToOpenPicker) {
    // The record still holds the catalogue of the level last played. When it has none, the
    // standard picker opens.
    ScriptableLevelData& current = Catalogues::CurrentLevel();
    OpenLevelPickerFor(current.worldsList ? *current.worldsList : Catalogues::Get(WorldType::Standard));
  }
  // Cleared only now, because OpenLevelPickerFor reads the scroll flag. Both are cleared even when
  // no picker could be opened, so a later menu does not try again.
  scrollToBottomOpenedPicker = false;
  hasToOpenPicker = false;
  if (AudioController* audio = AudioController::instance()) audio->PlayBackgroungMusic();
}

// Undoes the registration made in Awake, so the back key no longer reaches a menu that is switched
// off.
void UI_MainMenu::OnDisable() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_MainMenu::OnBackAction() { world().Quit(); }

// Chooses which screen side the canvas scales by. A missing scaler or render system leaves the
// canvas as it was, and a height of zero is turned away before the division.
void UI_MainMenu::SetScreenMatchMode() {
  auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
  auto* screen = world().GetSubsystem<engine::RenderSystem>();
  if (!scaler || !screen || screen->screenHeight() <= 0) return;
  // Both sides are cast first; in whole numbers 1080 / 1920 would be 0.
  const float aspect = static_cast<float>(screen->screenWidth()) / static_cast<float>(screen->screenHeight());
  // The limit is 9:16. A 1080 x 1920 screen gives 0.5625 and matches the height (1); a taller 1080
  // x 2400 one gives 0.45 and matches the width (0).
  scaler->matchWidthOrHeight = aspect >= 0.5625f ? 1.0f : 0.0f;
}

// The start-up full-screen house ad: asked for once a run. The game has no house adverts yet,
// so the request is only noted.
void UI_MainMenu::ShowMainMenuAd() {
  AdRequested = true;
  engine::Log::Info("The main menu's start-up house ad (FULL_SCREEN_START) is asked for");
}

// Goes to the last unlocked standard level; hard levels are reached through their picker only.
// With no such level it falls back to the standard picker, whose handler plays the click itself,
// hence the early return.
void UI_MainMenu::OnPlayButtonPressed() {
  WorldsList& standard = Catalogues::Get(WorldType::Standard);
  LevelData* level = standard.GetLastUnlockedLevel();
  if (!level) {
    OnLevelsButtonPressed();
    return;
  }
  // Filled before the load is asked for, since objects in the game room read this record as they
  // wake.
  ScriptableLevelData& current = Catalogues::CurrentLevel();
  current.levelData = level;
  current.worldsList = &standard;
  ScenesManager::LoadSceneAsync("GameRoom");
  ButtonSound();
  if (AudioController* audio = AudioController::instance()) audio->TransitionToGameSnapshoot();
}

void UI_MainMenu::OnLevelsButtonPressed() {
  ButtonSound();
  OpenLevelPickerFor(Catalogues::Get(WorldType::Standard));
}

void UI_MainMenu::OpenHardLevelsPicker() {
  ButtonSound();
  OpenLevelPickerFor(Catalogues::Get(WorldType::Hard));
}

// The click sounds even if the panel's template is missing. A new panel is folded by its own Awake
// and would stay so without the Initialize call.
void UI_MainMenu::OnOptionsButtonPressed() {
  ButtonSound();
  const engine::Template* panel = engine::Resources::Get(optionsPanelTemplate);
  if (!panel) return;
  if (auto* options = world().Instantiate(*panel)->GetComponent<UI_OptionsPanel>()) options->Initialize();
}

// Looks the template up by name on each call, so a changed setting applies to the next picker. The
// copy is returned even if it carries no UI_LevelPicker; it is then left unfilled.
engine::GameObject* UI_MainMenu::OpenLevelPickerFor(WorldsList& worldsList) {
  const std::string name = engine::Settings::Get(kPickerTemplateSetting, "LevelPicker");
  const engine::Template* picker = engine::Resources::LoadTemplate(name);
  if (!picker) {
    engine::Log::Warning("The level picker \"" + name + "\" is missing: no picker is opened.");
    return nullptr;
  }
  engine::GameObject* copy = world().Instantiate(*picker);
  if (auto* levelPicker = copy->GetComponent<UI_LevelPicker>()) {
    // The picker gets the total of both modes, not just the stars of its own catalogue. It is
    // filled before scrolling, as the bottom depends on its contents.
    levelPicker->InitializeLevelPicker(worldsList, acquiredStarsCount);
    if (scrollToBottomOpenedPicker) levelPicker->ScrollToBottom();
  }
  return copy;
}

// Never ends by itself. One squish takes 0.3 seconds out and 0.3 back, so the 0.92 second pause
// leaves about 0.32 seconds of rest; a pause under 0.6 would let two squishes overlap.
engine::Routine UI_MainMenu::PlayButtonIdle() {
  co_await engine::WaitForSeconds(kIdleFirstWait);
  for (;;) {
    SquishPlayButton(true);
    co_await engine::WaitForSeconds(kIdlePause);
  }
}

// Squishing in starts the release when it completes. The release sets no follow-up, which ends the
// chain until PlayButtonIdle starts the next one.
void UI_MainMenu::SquishPlayButton(bool squish) {
  auto tween = engine::Tween::Value(gameObject(), squish ? 0.0f : kSquish, squish ? kSquish : 0.0f, kSquishTime,
                                    [this](float v) { SquishingTween(v); })
                   .SetEase(engine::Ease::OutBack);
  if (squish) tween.OnComplete([this] { SquishPlayButton(false); });
}

// At 0.1 the button is 1.1 wide and 0.9 high. The scale is set outright, so any other x or y scale
// given to the button in the scene is lost.
void UI_MainMenu::SquishingTween(float value) {
  if (auto* b = PlayButton.get()) {
    engine::Vec3 s = b->transform().localScale();
    b->transform().SetLocalScale({1 + value, 1 - value, s.z});
  }
}

// --- the options ---

void UI_OptionsPanel::DefineSettings() {
  engine::Settings::Define(
      kOurGamesUrlSetting, "https://play.google.com/store/apps/developer?id=Quorlin",
      "the maker's page of games opened by the more-games button (an http:// or https:// address)");
}

// The open position and button height are measured before anything is folded; measured later, both
// would read as zero and the panel would have nothing to open to.
void UI_OptionsPanel::Awake() {
  if (auto* body = OptionsPanel.get()) OptionsStartingPos = body->anchoredPosition();
  if (!ButtonsTransforms.empty())
    if (auto* first = ButtonsTransforms.front().get()) ButtonStartingHeight = first->sizeDelta().y;
  // Only the height is folded. AnimatePanel later gives all the buttons the first one's height.
  for (auto& b : ButtonsTransforms)
    if (auto* r = b.get()) r->SetSizeDelta({r->sizeDelta().x, 0});
  if (auto* s = ShadowPanel.get()) s->alpha = 0;
  if (auto* e = ExitButton.get()) e->transform().SetLocalScale({0, 0, 0});
  if (auto* body = OptionsPanel.get()) body->SetAnchoredPosition({body->anchoredPosition().x, 0});
  if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void UI_OptionsPanel::Initialize() {
  AnimatePanel(true);
  UpdateButtonsSprites();
}

// Leaves the back list before closing, so another press during the closing half second is not sent
// here again.
void UI_OptionsPanel::OnBackAction() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
  CloseOptionsPanel();
}

// The switch comes first, so the click is played under the new state and the sprites show it.
void UI_OptionsPanel::ToggleAudio() {
  if (AudioController* audio = AudioController::instance()) audio->ToggleMasterAudio();
  ButtonSound();
  UpdateButtonsSprites();
}

void UI_OptionsPanel::ToggleMusic() {
  if (AudioController* audio = AudioController::instance()) audio->ToggleMusicAudio();
  ButtonSound();
  UpdateButtonsSprites();
}

void UI_OptionsPanel::RateApplication() {
  ButtonSound();
  StorePage::Open();
}

void UI_OptionsPanel::OurGames() {
  ButtonSound();
  // Passes the setting's key rather than an address, so the page can be changed in the settings.
  PrivacyPolicy::OpenPage(kOurGamesUrlSetting, "page of our games");
}

void UI_OptionsPanel::PrivacyButtonPressed() { RODO::PrivacyButtonPressed(); }

// The flag stops a second tap from replaying the click, starting another closing animation and
// asking for destruction twice. The 0.5 second delay matches the slowest closing part, the shadow:
// 0.1 of delay plus 0.4 of fading.
void UI_OptionsPanel::CloseOptionsPanel() {
  if (closing_) return;
  closing_ = true;
  ButtonSound();
  AnimatePanel(false);
  world().Destroy(&gameObject(), kCloseTime);
}

// Without an audio controller both buttons show their "on" sprites.
void UI_OptionsPanel::UpdateButtonsSprites() {
  AudioController* audio = AudioController::instance();
  if (auto* m = musicButton.get()) m->sprite = audio && audio->IsMusicMuted() ? musicOffSprite : musicOnSprite;
  if (auto* a = audioButton.get()) a->sprite = audio && audio->IsMasterMuted() ? audioOffSprite : audioOnSprite;
}

// Plays opening and closing with the same tweens, each starting from the current value. Opening
// runs the shadow from 0 to 0.4 seconds, the body from 0.1 to 0.4, the exit button from 0.25 to
// 0.75 and the buttons from 0.4 to 0.6. When closing, the last part ends at 0.5, so a longer time
// here needs a longer kCloseTime.
void UI_OptionsPanel::AnimatePanel(bool goesIn) {
  using engine::Ease;
  const engine::GameObject& owner = gameObject();
  if (auto* s = ShadowPanel.get())
    engine::Tween::Value(owner, s->alpha, goesIn ? 1.0f : 0.0f, 0.4f, [s](float v) { s->alpha = v; })
        .SetEase(Ease::Linear)
        .SetDelay(goesIn ? 0.0f : 0.1f);
  if (auto* body = OptionsPanel.get())
    engine::Tween::Value(owner, body->anchoredPosition().y, goesIn ? OptionsStartingPos.y : 0.0f, goesIn ? 0.3f : 0.4f,
                         [body](float y) {
                           // Takes x afresh on each step, so the tween drives the height alone.
                           body->SetAnchoredPosition({body->anchoredPosition().x, y});
                         })
        .SetEase(Ease::OutBack)
        .SetDelay(goesIn ? 0.1f : 0.0f);
  // OutBack is used only for opening. On the way to 0 it would overshoot into negative scale and
  // show the button mirrored, so closing is linear.
  if (auto* e = ExitButton.get())
    engine::Tween::Value(owner, e->transform().localScale().x, goesIn ? 1.0f : 0.0f, goesIn ? 0.5f : 0.2f,
                         [e](float v) {
                           e->transform().SetLocalScale({v, v, 0});
                         })
        .SetEase(goesIn ? Ease::OutBack : Ease::Linear)
        .SetDelay(goesIn ? 0.25f : 0.0f);
  // One tween serves the whole list, which keeps the buttons in step. If the first entry is unset,
  // none of them is animated.
  if (!ButtonsTransforms.empty())
    if (auto* first = ButtonsTransforms.front().get())
      engine::Tween::Value(owner, first->sizeDelta().y, goesIn ? ButtonStartingHeight : 0.0f, 0.2f,
                           [this](float h) {
                             for (auto& b : ButtonsTransforms)
                               if (auto* r = b.get()) r->SetSizeDelta({r->sizeDelta().x, h});
                           })
          .SetEase(Ease::OutBack)
          .SetDelay(goesIn ? 0.4f : 0.2f);
}

// The strings are the names content uses, so renaming one breaks scenes that set it. Values worked
// out at run time, such as acquiredStarsCount or OptionsStartingPos, are left out.
void RegisterMainMenu() {
  using engine::Registry::Register;
  Register<ShowPickerButton>("ShowPickerButton")
      .Field("mode", &ShowPickerButton::mode)
      .Field("starsCounter", &ShowPickerButton::starsCounter)
      .Field("starsToUnlockText", &ShowPickerButton::starsToUnlockText)
      .Field("unlockedTextObject", &ShowPickerButton::unlockedTextObject)
      .Field("lockedTextObject", &ShowPickerButton::lockedTextObject)
      .Field("pickerButton", &ShowPickerButton::pickerButton)
      .Field("unlockButtonParticles", &ShowPickerButton::unlockButtonParticles);
  Register<UI_MainMenu>("UI_MainMenu")
      .Field("standardPickerButton", &UI_MainMenu::standardPickerButton)
      .Field("hardWorldPickerButton", &UI_MainMenu::hardWorldPickerButton)
      .Field("optionsPanelTemplate", &UI_MainMenu::optionsPanelTemplate)
      .Field("PlayButton", &UI_MainMenu::PlayButton);
  Register<UI_OptionsPanel>("UI_OptionsPanel")
      .Field("musicOnSprite", &UI_OptionsPanel::musicOnSprite)
      .Field("musicOffSprite", &UI_OptionsPanel::musicOffSprite)
      .Field("audioOnSprite", &UI_OptionsPanel::audioOnSprite)
      .Field("audioOffSprite", &UI_OptionsPanel::audioOffSprite)
      .Field("musicButton", &UI_OptionsPanel::musicButton)
      .Field("audioButton", &UI_OptionsPanel::audioButton)
      .Field("ShadowPanel", &UI_OptionsPanel::ShadowPanel)
      .Field("ExitButton", &UI_OptionsPanel::ExitButton)
      .Field("OptionsPanel", &UI_OptionsPanel::OptionsPanel)
      .Field("ButtonsTransforms", &UI_OptionsPanel::ButtonsTransforms);
  using engine::UiActions::Register;
  // Both Register functions are visible from here, and the arguments pick the right one. These
  // entries let a button name its handler by component and method; OnBackAction is absent because
  // it belongs to the back key.
  Register("UI_MainMenu", "OnPlayButtonPressed", &UI_MainMenu::OnPlayButtonPressed);
  Register("UI_MainMenu", "OnLevelsButtonPressed", &UI_MainMenu::OnLevelsButtonPressed);
  Register("UI_MainMenu", "OpenHardLevelsPicker", &UI_MainMenu::OpenHardLevelsPicker);
  Register("UI_MainMenu", "OnOptionsButtonPressed", &UI_MainMenu::OnOptionsButtonPressed);
  Register("UI_OptionsPanel", "ToggleAudio", &UI_OptionsPanel::ToggleAudio);
  Register("UI_OptionsPanel", "ToggleMusic", &UI_OptionsPanel::ToggleMusic);
  Register("UI_OptionsPanel", "RateApplication", &UI_OptionsPanel::RateApplication);
  Register("UI_OptionsPanel", "OurGames", &UI_OptionsPanel::OurGames);
  Register("UI_OptionsPanel", "PrivacyButtonPressed", &UI_OptionsPanel::PrivacyButtonPressed);
  Register("UI_OptionsPanel", "CloseOptionsPanel", &UI_OptionsPanel::CloseOptionsPanel);
}

}  // namespace game
