#pragma once
// The level picker: a full-screen panel over the main menu for one catalogue, one section per
// world, scrolled to the world of the last unlocked level; an open tile starts its level. A
// locked Hard world shows the stars it needs and a button that opens it for a rewarded video.
// A closing panel announcing more levels ends the list.
//
//   engine::GameObject* copy = world.Instantiate(*engine::Resources::LoadTemplate("LevelPicker"));
//   copy->GetComponent<UI_LevelPicker>()->InitializeLevelPicker(worldsList, stars);
//   if (justFinishedTheLastLevel) copy->GetComponent<UI_LevelPicker>()->ScrollToBottom();
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Ui.hpp"
#include "game/progress/LevelData.hpp"
#include "game/progress/WorldData.hpp"
#include "game/progress/WorldType.hpp"
#include "game/ui/BackManager.hpp"

namespace game {

class ScriptableLevelData;
class WorldsList;

class UI_LevelTile : public engine::Component {
 public:
  // Settings of the tile template.
  std::vector<engine::SpriteRef> starsSprites;  // 0, 1, 2 and 3 stars
  engine::SpriteRef BasicTile, BasicTilePressed;
  engine::SpriteRef MaxTile, MaxTilePressed;  // a level with three stars
  engine::SpriteRef LockedTile;
  engine::Ref<engine::Image> StarsImage;
  engine::Ref<engine::Text> LevelNumber;
  engine::Color basicColor = engine::Color::White();
  engine::Color lockedColor = engine::Color::White();
  engine::Ref<engine::Image> CrownImage;  // shown once the level's crown has been carried home

  // Copied from the level's progress.
  int score = 0;
  bool isLocked = true;
  bool hasCrown = false;
  engine::Button* Btn = nullptr;
  LevelData* levelData = nullptr;

  void Awake() override;
  void OnDestroy() override;
  // Takes the lock from the level's progress.
  void Initialize(LevelData& level, int levelIndex);
  void Initialize(LevelData& level, int levelIndex, bool locked);
  void OnLevelPressed();
};

class UI_LevelSection : public engine::Component {
 public:
  // Settings of the section template.
  engine::Ref<engine::Image> sectionImage, sectionLabel;
  engine::Ref<engine::Text> sectionName, starsRequired;
  engine::Ref<engine::Transform> blockingPanel;
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  engine::SpriteRef standardSectionImage, hardSectionImage;
  std::vector<engine::SpriteRef> labelSprites;  // Standard title plates, by world id - 1
  engine::SpriteRef labelHard, labelHardLocked;
  engine::TemplateRef LvlTileTemplate;
  static constexpr const char* kTilesChild = "Lvls";
  static constexpr const char* kShowingAdLog = "Pokazuje Reklamke";
  static constexpr const char* kNoAdLog = "Reklamy nie ma";

  WorldData* world = nullptr;
  WorldType sectionType = WorldType::Standard;

  void OnDisable() override;
  void OnDestroy() override;
  void Initialize(WorldData& world, WorldType sectionType);
  // Bound to the button on the blocking panel of a locked Hard world.
  void UnlockWorldWithAd();
  // A Hard world whose first level is still locked.
  bool blocked() const;

 private:
  void setSectionVisuals();
  void PopulateTiles();
  void OnAdWatched();
};

class UI_MoreLevelsSoon : public engine::Component {
 public:
  engine::Ref<engine::Image> moreLevelsImage;
  engine::SpriteRef StandardSprite, HardSprite;
  WorldType worldType = WorldType::Standard;

  void Initialize(WorldType worldType);
};

class UI_LevelPicker : public engine::Component, public IBackAction {
 public:
  // Settings of the picker template.
  engine::TemplateRef SectionTemplate;
  engine::TemplateRef MoreLvlsSoon;
  engine::Ref<engine::RectTransform> UI_LevelsVerticalLine;  // the list; its anchored y scrolls it
  engine::Ref<engine::RectTransform> ShadowPanel;            // the backdrop, with a canvas group
  engine::Ref<engine::RectTransform> ScalableContent;        // the list's area, slides in from the right
  engine::Ref<engine::RectTransform> TopPanel;               // the header, drops in from above
  engine::Ref<engine::Transform> BackButton;
  engine::SpriteRef standardTopPanel, hardTopPanel;
  engine::Color standardColor = engine::Color::White();
  engine::Color hardColor = engine::Color::White();

  // Where the list puts a section's top below the view's top when it opens on its world.
  static constexpr float kScrollMargin = 200;
  // How far off screen the list and the header wait, and the closing's length in seconds.
  static constexpr float kContentHiddenX = 1080;
  static constexpr float kTopHiddenY = 250;
  static constexpr float kCloseSeconds = 0.6f;

  ScriptableLevelData* currentLevelData = nullptr;  // null: the game's own hand-over record
  std::vector<float> sectionHeights;                // each section's anchored y, in world order
  WorldsList* assignedWorldsList = nullptr;
  bool hiding = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeLevelPicker(WorldsList& worldsList, int allStars);
  void ScrollToBottom();
  void LoadLevel(LevelData& data);
  void ExitLvlPicker();
  void OnBackAction() override;
  void setVisuals(WorldType worldType);

  // The sections made, in world order (for tests and screen checks).
  std::vector<UI_LevelSection*> Sections() const;

 private:
  ScriptableLevelData& levelRecord() const;
  void Reload();
  void AnimatePanel(bool goesIn);
  void FadingTween(float alpha);
  void SlidingTopTween(float y);
  void SlidingTween(float x);
  void PoppingTween(float scale);
  void ClampScroll();
  bool levelRequested_ = false;
};

// Makes the picker's components and their settings known to templates.
void RegisterLevelPicker();

}  // namespace game
