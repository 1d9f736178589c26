#pragma once
// The main menu: the play button that goes straight to the next level to play, one picker
// button per game mode (stars earned over stars there are, or the lock), and the options.
// When the player comes back from the game room it can open the level picker by itself.
// The back key on the menu quits the game.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Ui.hpp"
#include "game/ui/BackManager.hpp"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace game {

class WorldsList;
class ScriptableLevelData;
class UI_OptionsPanel;

// A game mode's button: opens its level picker once the mode is unlocked.
class ShowPickerButton : public engine::Component {
 public:
  WorldsList* worldsList = nullptr;
  // Setting: "standard" or "hard" picks the catalogue when none is set.
  std::string mode = "standard";
  engine::Ref<engine::Text> starsCounter;
  engine::Ref<engine::Text> starsToUnlockText;  // optional
  engine::Ref<engine::GameObject> unlockedTextObject;
  engine::Ref<engine::GameObject> lockedTextObject;  // optional
  engine::Ref<engine::Button> pickerButton;
  engine::Ref<engine::ParticleSystem> unlockButtonParticles;
  static constexpr float kUnlockDelay = 1.0f;
  static constexpr float kUnlockPop = 0.15f;
  static constexpr float kUnlockPopTime = 0.4f;

  // The catalogue: the one set, or the one `mode` names.
  WorldsList& Catalogue();
  // With the flag the player first sees the lock, which opens a second later.
  void Initialize(bool withUnlockAnimation);
  void SetUnlocked(bool unlocked);

 private:
  engine::Routine UnlockAnimation();
};

class UI_MainMenu : public engine::Component, public IBackAction {
 public:
  // Shared by every main menu for the whole run (all false at launch).
  // The start-up full-screen house ad has been asked for (never cleared).
  static inline bool AdRequested = false;
  // The next main menu opens the level picker of the level last played at once; set by the
  // game room when the player closes it. Cleared by the first main menu that reads it.
  static inline bool hasToOpenPicker = false;
  // That picker is scrolled to its bottom (no next level was left). Cleared with the above.
  static inline bool scrollToBottomOpenedPicker = false;

  static constexpr const char* kPickerTemplateSetting = "levelPickerTemplate";
  static constexpr float kIdleFirstWait = 2.0f;
  static constexpr float kIdlePause = 0.92f;
  static constexpr float kSquish = 0.1f;
  static constexpr float kSquishTime = 0.3f;

  // Settings of the menu canvas.
  engine::Ref<ShowPickerButton> standardPickerButton;
  engine::Ref<ShowPickerButton> hardWorldPickerButton;
  engine::TemplateRef optionsPanelTemplate;
  engine::Ref<engine::RectTransform> PlayButton;

  int acquiredStarsCount = 0;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnBackAction() override;

  void OnPlayButtonPressed();
  void OnLevelsButtonPressed();
  void OpenHardLevelsPicker();
  void OnOptionsButtonPressed();
  // A copy of the level picker for a catalogue (null when its template is missing).
  engine::GameObject* OpenLevelPickerFor(WorldsList& worldsList);

  static void DefineSettings();

 private:
  void SetScreenMatchMode();
  void ShowMainMenuAd();
  void SquishPlayButton(bool squish);
  void SquishingTween(float value);
  engine::Routine PlayButtonIdle();
};

// The options: sound and music switches, rate the game, the maker's other games, privacy.
class UI_OptionsPanel : public engine::Component, public IBackAction {
 public:
  static constexpr const char* kStoreUrlSetting = "store.rateUrl";  // the store page's own setting
  static constexpr const char* kOurGamesUrlSetting = "store.developerUrl";
  static constexpr float kCloseTime = 0.5f;

  engine::SpriteRef musicOnSprite, musicOffSprite, audioOnSprite, audioOffSprite;
  engine::Ref<engine::Image> musicButton;
  engine::Ref<engine::Image> audioButton;
  engine::Ref<engine::CanvasGroup> ShadowPanel;
  engine::Ref<engine::RectTransform> ExitButton;
  engine::Ref<engine::RectTransform> OptionsPanel;
  std::vector<engine::Ref<engine::RectTransform>> ButtonsTransforms;
  engine::Vec2 OptionsStartingPos;
  float ButtonStartingHeight = 0;

  void Awake() override;
  void OnBackAction() override;

  void Initialize();
  void ToggleAudio();
  void ToggleMusic();
  void RateApplication();
  void OurGames();
  void PrivacyButtonPressed();
  void CloseOptionsPanel();
  void UpdateButtonsSprites();
  void AnimatePanel(bool goesIn);

  static void DefineSettings();

 private:
  bool closing_ = false;
};

void RegisterMainMenu();

}  // namespace game
