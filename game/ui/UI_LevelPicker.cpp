/*
 * Builds a scrolling list of level tiles from a WorldsList and hands the tapped level on to the
 * game room. InitializeLevelPicker unlocks the successor of a completed last level, makes a
 * section for each world and uses the positions measured on the way to scroll to the right one. A
 * section fills itself with tiles unless it is a locked Hard world, which waits for a rewarded ad.
 * A tap goes from the tile up to the picker, which fills the level record and then requests the
 * scene. Tiles, sections and picker hold plain pointers into the WorldsList, so it has to outlive
 * them.
 */
#include "game/ui/UI_LevelPicker.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Easing.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdsController.hpp"
#include "game/audio/AudioController.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/WorldsList.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/util/EngineExtensions.hpp"

namespace game {

namespace {

void PlayButtonSound() {
  if (AudioController* audio = AudioController::instance()) audio->PlayButtonSound();
}

// Swaps the pressed face of a button: the sprite-state record is copied, changed and written back.
void SetPressedSprite(engine::Button& button, const engine::SpriteRef& pressed) {
  engine::SpriteState state = button.spriteState;
  state.pressedSprite = pressed;
  button.spriteState = state;
}

// A button whose target is missing or is not an Image keeps its look.
void SetImageSprite(engine::Button& button, const engine::SpriteRef& sprite) {
  if (auto* image = dynamic_cast<engine::Image*>(button.target())) image->sprite = sprite;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tile

void UI_LevelTile::Awake() {
  // Has to run before Initialize, which sets the button's state and sprites through Btn and skips
  // them while it is null. The listener is keyed by this, so OnDestroy can take out exactly this
  // one.
  Btn = gameObject().GetComponent<engine::Button>();
  if (Btn) Btn->onClick.Add(this, [this] { OnLevelPressed(); });
}

void UI_LevelTile::OnDestroy() {
  if (Btn) Btn->onClick.Remove(this);
}

void UI_LevelTile::Initialize(LevelData& level, int levelIndex) {
  Initialize(level, levelIndex, !level.progress.isUnlocked);
}

void UI_LevelTile::Initialize(LevelData& level, int levelIndex, bool locked) {
  levelData = &level;
  // Keeps the score within the four star pictures, 0 to 3, whatever the saved progress holds.
  score = std::clamp(level.progress.score, 0, 3);
  isLocked = locked;
  hasCrown = level.progress.crownCollected;
  // A template with fewer star sprites than the score needs gives an empty sprite instead of
  // reading past the end of the list.
  auto starsSprite = [this](int stars) {
    return static_cast<std::size_t>(stars) < starsSprites.size() ? starsSprites[static_cast<std::size_t>(stars)]
                                                                 : engine::SpriteRef();
  };
  engine::Text* number = LevelNumber.get();
  // levelIndex counts from 0 within the world, so the first tile shows 1 and numbering starts over
  // in each world.
  if (number) number->text = std::to_string(levelIndex + 1);
  engine::Image* stars = StarsImage.get();
  if (isLocked) {
    if (number) number->color = lockedColor;
    if (Btn) {
      // A locked tile gets no pressed sprite, as its button does not take presses. Initializing
      // the tile again as unlocked sets both sprites and makes it interactable.
      Btn->interactable = false;
      SetImageSprite(*Btn, LockedTile);
    }
    if (stars) stars->sprite = starsSprite(0);
  } else {
    if (number) number->color = basicColor;
    if (Btn) {
      Btn->interactable = true;
      // Only a full score of 3 earns the Max look; 0, 1 and 2 share the basic tile and differ in
      // their star picture. The pressed sprite follows the same test so that the two faces match.
      SetImageSprite(*Btn, score == 3 ? MaxTile : BasicTile);
      SetPressedSprite(*Btn, score == 3 ? MaxTilePressed : BasicTilePressed);
    }
    if (stars) stars->sprite = starsSprite(score);
  }
  // The crown sits on the corner of an open tile whose crown has been carried home.
  if (engine::Image* crown = CrownImage.get()) crown->gameObject().SetActive(hasCrown && !isLocked);
}

void UI_LevelTile::OnLevelPressed() {
  // Checks the tile's own state as well as relying on the button being off; levelData is null
  // until Initialize has run.
  if (isLocked || !levelData) return;
  PlayButtonSound();
  // The picker is looked up through the parents at the time of the tap, so a tile placed outside a
  // picker plays the sound and loads nothing.
  if (auto* picker = gameObject().GetComponentInParent<UI_LevelPicker>()) picker->LoadLevel(*levelData);
}

// ---------------------------------------------------------------------------------------------
// Section

void UI_LevelSection::OnDisable() { AdsController::OnRewardedAdWatched.Remove(this); }

// The event is a static of AdsController and does not end with the section. Its handler captures
// this, so leaving it there would let a later ad call into a destroyed section.
void UI_LevelSection::OnDestroy() { AdsController::OnRewardedAdWatched.Remove(this); }

// A Hard world without levels counts as blocked too, which also keeps front() from being called on
// an empty list. The answer is read from the progress each time, so unlocking the first level is
// enough to change it.
bool UI_LevelSection::blocked() const {
  return sectionType == WorldType::Hard && world &&
         (world->levels.empty() || !world->levels.front().progress.isUnlocked);
}

// Both fields have to be set before the visuals are drawn: setSectionVisuals uses world without a
// null check and chooses its branch by sectionType.
void UI_LevelSection::Initialize(WorldData& worldData, WorldType type) {
  world = &worldData;
  sectionType = type;
  setSectionVisuals();
}

void UI_LevelSection::setSectionVisuals() {
  // The world's name follows the player's language.
  if (engine::Text* name = sectionName.get()) {
    // The component is added when the template's label lacks one. The key goes in first because
    // SetPanelText is what applies it.
    auto* translated = EngineExtensions::GetOrAddComponent<GetTranslatedText>(name->gameObject());
    translated->sectionName = world->TranslatedNameKey();
    translated->SetPanelText();
  }
  engine::Image* label = sectionLabel.get();
  engine::Image* background = sectionImage.get();
  engine::Transform* blocking = blockingPanel.get();
  if (sectionType == WorldType::Standard) {
    // World ids start at 1, so world 1 takes the first plate. An id of 0 gives -1, which becomes a
    // huge unsigned index, fails the size test below and leaves the label's sprite as it was.
    const auto index = static_cast<std::size_t>(world->worldId - 1);
    if (label && index < labelSprites.size()) label->sprite = labelSprites[index];
    if (background) background->sprite = standardSectionImage;
    if (engine::Text* stars = starsRequired.get()) stars->gameObject().SetActive(false);
    if (blocking) blocking->gameObject().SetActive(false);
    PopulateTiles();
  } else {
    if (engine::Text* stars = starsRequired.get()) stars->text = std::to_string(world->scoreToUnlockInNonStandardMode);
    if (background) background->sprite = hardSectionImage;
    // A blocked world gets no tiles here; OnAdWatched makes them once its first level is unlocked.
    if (blocked()) {
      if (label) label->sprite = labelHardLocked;
      if (blocking) blocking->gameObject().SetActive(true);
    } else {
      if (label) label->sprite = labelHard;
      if (blocking) blocking->gameObject().SetActive(false);
      PopulateTiles();
    }
  }
}

void UI_LevelSection::PopulateTiles() {
  if (engine::GridLayoutGroup* grid = gridLayout.get()) grid->SetEnabled(true);
  engine::Transform* tiles = transform().FindDeep(kTilesChild);
  const engine::Template* tile = engine::Resources::Get(LvlTileTemplate);
  if (!tiles || !tile) {
    engine::Log::Error("A level picker section has no '" + std::string(kTilesChild) + "' child or no tile template");
    return;
  }
  if (!tiles->children().empty()) return;  // populated already
  // Each tile keeps the address of its element in world->levels, so that list must not grow or be
  // reordered while the tiles exist.
  for (std::size_t i = 0; i < world->levels.size(); ++i)
    if (engine::GameObject* copy = engine::Component::world().Instantiate(*tile, tiles))
      if (auto* t = copy->GetComponent<UI_LevelTile>()) t->Initialize(world->levels[i], static_cast<int>(i));
}

// Removing the handler before adding it keeps a single subscription however often the button is
// pressed. It is added before the ad is shown, so a reward reported during ShowRewardedAd is not
// missed.
void UI_LevelSection::UnlockWorldWithAd() {
  AdsController::OnRewardedAdWatched.Remove(this);
  AdsController::OnRewardedAdWatched.Add(this, [this] { OnAdWatched(); });
  AdsController* ads = AdsController::instance();
  if (ads && ads->RewardedAdLoaded()) {
    engine::Log::Info(kShowingAdLog);
    ads->ShowRewardedAd();
  } else {
    engine::Log::Info(kNoAdLog);
  }
}

// Works once per subscription: the handler takes itself out first, so a later ad does not run it
// again.
void UI_LevelSection::OnAdWatched() {
  AdsController::OnRewardedAdWatched.Remove(this);
  if (!world || world->levels.empty()) return;
  // Opened in memory; the catalogue's next save writes it.
  world->levels.front().progress.isUnlocked = true;
  if (engine::Image* label = sectionLabel.get()) label->sprite = labelHard;
  // Has to come after the unlock above, as each tile copies its lock from the progress when it is
  // made. Only the first level was opened; the others keep the lock they had.
  PopulateTiles();
  if (engine::Transform* blocking = blockingPanel.get()) blocking->gameObject().SetActive(false);
  // The new tiles can change the section's height and so move the sections below it, which is why
  // the whole picker is laid out again.
  if (auto* picker = gameObject().GetComponentInParent<UI_LevelPicker>())
    engine::LayoutRebuilder::RebuildSubtree(picker->gameObject());
}

// ---------------------------------------------------------------------------------------------
// Closing panel

void UI_MoreLevelsSoon::Initialize(WorldType type) {
  worldType = type;
  if (engine::Image* image = moreLevelsImage.get()) {
    image->sprite = type == WorldType::Hard ? HardSprite : StandardSprite;
    // Has to follow the sprite's assignment, since the native size is taken from the sprite that
    // is set.
    image->SetNativeSize();
  }
}

// ---------------------------------------------------------------------------------------------
// Picker

ScriptableLevelData& UI_LevelPicker::levelRecord() const {
  // A picker given its own record writes there and leaves the game's current level untouched.
  return currentLevelData ? *currentLevelData : Catalogues::CurrentLevel();
}

void UI_LevelPicker::Awake() {
  if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void UI_LevelPicker::OnDestroy() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

// Meant to be called once on a fresh copy: sections are appended to the list and earlier ones are
// not removed, so a second call would show every world twice.
void UI_LevelPicker::InitializeLevelPicker(WorldsList& worldsList, int allStars) {
  (void)allStars;
  assignedWorldsList = &worldsList;
  // A completed last level opens its successor as the picker opens.
  if (LevelData* level = worldsList.GetLastUnlockedLevel()) {
    // Compares addresses, not level numbers, so only the last level of the last world counts as
    // final. The last level of world 1 is not final when world 2 follows, and completing it can
    // open a level there.
    const bool finalLevel = !worldsList.worlds.empty() && !worldsList.worlds.back().levels.empty() &&
                            level == &worldsList.worlds.back().levels.back();
    if (!finalLevel && level->progress.isCompleted()) {
      // At the end of a Hard world nothing opens this way and the record holds no level.
      ScriptableLevelData& record = levelRecord();
      record.levelData = worldsList.UnlockNextLevelTo(*level);
      if (record.levelData) record.worldsList = &worldsList;
    }
  }
  engine::RectTransform* list = UI_LevelsVerticalLine.get();
  const engine::Template* section = engine::Resources::Get(SectionTemplate);
  if (!list || !section) {
    engine::Log::Error("The level picker has no list or no section template");
    return;
  }
  sectionHeights.clear();
  for (WorldData& w : worldsList.worlds) {
    engine::GameObject* copy = world().Instantiate(*section, &list->transform());
    auto* s = copy ? copy->GetComponent<UI_LevelSection>() : nullptr;
    if (s) s->Initialize(w, worldsList.worldType);
    // Laid out after each section, because its anchored position is read just below and is not
    // settled before a layout pass.
    Reload();
    auto* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
    // A section that could not be made still adds an entry, 0, so that an index stays equal to the
    // world's place in the list. The scroll lookup below depends on that.
    sectionHeights.push_back(rect ? rect->anchoredPosition().y : 0.0f);
  }
  if (const engine::Template* more = engine::Resources::Get(MoreLvlsSoon)) {
    if (engine::GameObject* copy = world().Instantiate(*more, &list->transform()))
      if (auto* m = copy->GetComponent<UI_MoreLevelsSoon>()) m->Initialize(worldsList.worldType);
    Reload();
  }
  setVisuals(worldsList.worldType);
  // The world of the last unlocked level near the top.
  if (const LevelData* level = worldsList.GetLastUnlockedLevel()) {
    // The last unlocked level is asked for again because the unlock above may have moved it on.
    // The lookup expects ids to follow list order from 1; an id outside the list leaves the scroll
    // where it is.
    const auto index = static_cast<std::size_t>(level->worldId - 1);
    if (index < sectionHeights.size()) {
      // Sections lie at negative y, and a positive list position scrolls down. A section at -1500
      // gives -200 + 1500 = 1300, which leaves its anchor 200 units below the view's top; the
      // first one at 0 gives -200, which ClampScroll brings back to 0.
      list->SetAnchoredPosition({0, -kScrollMargin - sectionHeights[index]});
      ClampScroll();
    }
  }
  Reload();
}

void UI_LevelPicker::ClampScroll() {
  // The list never opens beyond its ends: its top inside the view, its bottom not above the
  // view's bottom.
  engine::RectTransform* list = UI_LevelsVerticalLine.get();
  // The view is whatever object the list sits in; if that has no rect, the position is left
  // unclamped.
  auto* view = list ? list->transform().parent() : nullptr;
  auto* viewRect = view ? view->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!viewRect) return;
  // A list 3000 high in a view of 1920 can scroll from 0 to 1080. A list shorter than the view
  // gets 0 and stays at the top; the max also keeps the bounds in order, as std::clamp requires.
  const float range = std::max(0.0f, list->rect().height - viewRect->rect().height);
  const engine::Vec2 at = list->anchoredPosition();
  list->SetAnchoredPosition({at.x, std::clamp(at.y, 0.0f, range)});
}

void UI_LevelPicker::ScrollToBottom() {
  // The list's height is read next, so the layout has to be up to date first.
  Reload();
  // The list's end at the view's bottom (the screen's height is the view's, in canvas units).
  if (engine::RectTransform* list = UI_LevelsVerticalLine.get()) {
    // Aims past the end on purpose and lets ClampScroll find the exact stop: 3000 high in a view
    // of 1920 asks for 3200 and ends at 1080.
    list->SetAnchoredPosition({0, list->rect().height + kScrollMargin});
    ClampScroll();
  }
  Reload();
}

// Lays out at once instead of waiting for the next frame, so callers can read sizes and positions
// on their next line. The list gets a pass of its own after the picker's.
void UI_LevelPicker::Reload() {
  if (auto* own = gameObject().GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
  else
    engine::LayoutRebuilder::RebuildSubtree(gameObject());
  if (engine::RectTransform* list = UI_LevelsVerticalLine.get())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
}

// The hidden pose has to be set before AnimatePanel, which starts its tweens from the values it
// finds.
void UI_LevelPicker::Start() {
  // Hidden, then in.
  FadingTween(0);
  SlidingTween(kContentHiddenX);
  PoppingTween(0);
  SlidingTopTween(kTopHiddenY);
  Reload();
  AnimatePanel(true);
}

// Applies one alpha and animates nothing itself. Like the three setters after it, it serves both
// as the step of a tween in AnimatePanel and as a direct way to set the starting pose, and does
// nothing when its part is missing.
void UI_LevelPicker::FadingTween(float alpha) {
  if (engine::RectTransform* shadow = ShadowPanel.get())
    if (auto* group = shadow->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void UI_LevelPicker::SlidingTopTween(float y) {
  if (engine::RectTransform* top = TopPanel.get()) top->SetAnchoredPosition({top->anchoredPosition().x, y});
}

void UI_LevelPicker::SlidingTween(float x) {
  if (engine::RectTransform* content = ScalableContent.get())
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void UI_LevelPicker::PoppingTween(float scale) {
  if (engine::Transform* back = BackButton.get()) back->SetLocalScale({scale, scale, 0});
}

// Runs the same four tweens in either direction from the values the parts have at the call. A
// missing part counts as 0, which does no harm because its setter skips it.
void UI_LevelPicker::AnimatePanel(bool goesIn) {
  engine::GameObject& self = gameObject();
  float alpha = 0;
  if (engine::RectTransform* shadow = ShadowPanel.get())
    if (auto* group = shadow->gameObject().GetComponent<engine::CanvasGroup>()) alpha = group->alpha;
  const float topY = TopPanel.get() ? TopPanel.get()->anchoredPosition().y : 0;
  const float contentX = ScalableContent.get() ? ScalableContent.get()->anchoredPosition().x : 0;
  const float scale = BackButton.get() ? BackButton.get()->localScale().x : 0;
  using engine::Ease;
  // Opening staggers the parts: backdrop at once, header after 0.1 s, list after 0.15 s and back
  // button after 0.2 s, finished at 0.7 s. Closing starts all but the backdrop together, and the
  // backdrop ends last, at 0.1 + 0.4 = 0.5 s.
  engine::Tween::Value(self, alpha, goesIn ? 1.0f : 0.0f, goesIn ? 0.6f : 0.4f, [this](float v) { FadingTween(v); })
      .SetDelay(goesIn ? 0.0f : 0.1f)
      .SetEase(Ease::Linear);
  engine::Tween::Value(self, topY, goesIn ? 0.0f : kTopHiddenY, goesIn ? 0.3f : 0.4f,
                       [this](float v) { SlidingTopTween(v); })
      .SetDelay(goesIn ? 0.1f : 0.0f)
      .SetEase(Ease::OutCubic);
  engine::Tween::Value(self, contentX, goesIn ? 0.0f : kContentHiddenX, goesIn ? 0.3f : 0.4f,
                       [this](float v) { SlidingTween(v); })
      .SetDelay(goesIn ? 0.15f : 0.0f)
      .SetEase(Ease::OutBack);
  engine::Tween::Value(self, scale, goesIn ? 1.0f : 0.0f, goesIn ? 0.5f : 0.2f, [this](float v) { PoppingTween(v); })
      .SetDelay(goesIn ? 0.2f : 0.0f)
      .SetEase(goesIn ? Ease::OutBack : Ease::Linear);
}

// The hiding flag lets the closing run once, from the button or the back action, and also makes
// LoadLevel refuse levels from then on.
void UI_LevelPicker::ExitLvlPicker() {
  if (hiding) return;
  hiding = true;
  PlayButtonSound();
  // Nothing in the picker answers a tap while it goes.
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->interactable = false;
  AnimatePanel(false);
  // The delay has to cover the closing tweens: they end at 0.5 s and the object goes at 0.6 s.
  // Lengthening a tween in AnimatePanel beyond that means raising kCloseSeconds too.
  world().Destroy(&gameObject(), kCloseSeconds);
}

// Unregisters at once instead of waiting for the delayed destruction. OnDestroy unregisters again,
// so UnregisterObject has to accept an object that is no longer registered.
void UI_LevelPicker::OnBackAction() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
  ExitLvlPicker();
}

void UI_LevelPicker::LoadLevel(LevelData& data) {
  // One level per picker: a second tap while the game room loads starts nothing more.
  if (hiding || levelRequested_) return;
  // Not reset anywhere in the picker, so another choice needs a new copy of it.
  levelRequested_ = true;
  ScriptableLevelData& record = levelRecord();
  // The record is filled before the scene is requested, as it carries the choice out of the
  // picker. It stores the address of the level in the WorldsList, not of anything the picker owns,
  // so it does not depend on the picker staying alive.
  record.levelData = &data;
  record.worldsList = assignedWorldsList;
  if (AudioController* audio = AudioController::instance()) audio->TransitionToGameSnapshoot();
  ScenesManager::LoadSceneAsync("GameRoom");
}

void UI_LevelPicker::setVisuals(WorldType worldType) {
  const bool hard = worldType == WorldType::Hard;
  if (engine::RectTransform* shadow = ShadowPanel.get())
    if (auto* image = shadow->gameObject().GetComponent<engine::Image>())
      image->color = hard ? hardColor : standardColor;
  if (engine::RectTransform* top = TopPanel.get()) {
    if (auto* image = top->gameObject().GetComponent<engine::Image>())
      image->sprite = hard ? hardTopPanel : standardTopPanel;
    // Overwrites the colours the template gave to the header's texts: white for Hard, black
    // otherwise.
    for (engine::Text* text : top->gameObject().GetComponentsInChildren<engine::Text>(true))
      text->color = hard ? engine::Color::White() : engine::Color::Black();
  }
}

// Collected afresh from the list's children, whose order is the order of creation. The closing
// panel has no UI_LevelSection and drops out; the pointers are good only while the sections exist.
std::vector<UI_LevelSection*> UI_LevelPicker::Sections() const {
  std::vector<UI_LevelSection*> out;
  if (engine::RectTransform* list = UI_LevelsVerticalLine.get())
    for (engine::Transform* child : list->transform().children())
      if (auto* s = child->gameObject().GetComponent<UI_LevelSection>()) out.push_back(s);
  return out;
}

// ---------------------------------------------------------------------------------------------

void RegisterLevelPicker() {
  using engine::Registry::Register;
  // The strings are the names templates use for the type and its settings, so renaming one means
  // changing the templates as well. Run-time state such as sectionHeights and hiding is not
  // offered as a setting.
  Register<UI_LevelPicker>("UI_LevelPicker")
      .Field("SectionTemplate", &UI_LevelPicker::SectionTemplate)
      .Field("MoreLvlsSoon", &UI_LevelPicker::MoreLvlsSoon)
      .Field("UI_LevelsVerticalLine", &UI_LevelPicker::UI_LevelsVerticalLine)
      .Field("ShadowPanel", &UI_LevelPicker::ShadowPanel)
      .Field("ScalableContent", &UI_LevelPicker::ScalableContent)
      .Field("TopPanel", &UI_LevelPicker::TopPanel)
      .Field("BackButton", &UI_LevelPicker::BackButton)
      .Field("standardTopPanel", &UI_LevelPicker::standardTopPanel)
      .Field("hardTopPanel", &UI_LevelPicker::hardTopPanel)
      .Field("standardColor", &UI_LevelPicker::standardColor)
      .Field("hardColor", &UI_LevelPicker::hardColor);
  // Makes the method reachable by name, which is how a template's button can call it without code
  // here linking the two.
  engine::UiActions::Register("UI_LevelPicker", "ExitLvlPicker", &UI_LevelPicker::ExitLvlPicker);
  Register<UI_LevelSection>("UI_LevelSection")
      .Field("sectionImage", &UI_LevelSection::sectionImage)
      .Field("sectionLabel", &UI_LevelSection::sectionLabel)
      .Field("sectionName", &UI_LevelSection::sectionName)
      .Field("starsRequired", &UI_LevelSection::starsRequired)
      .Field("blockingPanel", &UI_LevelSection::blockingPanel)
      .Field("gridLayout", &UI_LevelSection::gridLayout)
      .Field("standardSectionImage", &UI_LevelSection::standardSectionImage)
      .Field("hardSectionImage", &UI_LevelSection::hardSectionImage)
      .Field("labelSprites", &UI_LevelSection::labelSprites)
      .Field("labelHard", &UI_LevelSection::labelHard)
      .Field("labelHardLocked", &UI_LevelSection::labelHardLocked)
      .Field("LvlTileTemplate", &UI_LevelSection::LvlTileTemplate);
  engine::UiActions::Register("UI_LevelSection", "UnlockWorldWithAd", &UI_LevelSection::UnlockWorldWithAd);
  // score, isLocked, hasCrown and levelData are left out, since Initialize fills them from the
  // level.
  Register<UI_LevelTile>("UI_LevelTile")
      .Field("starsSprites", &UI_LevelTile::starsSprites)
      .Field("BasicTile", &UI_LevelTile::BasicTile)
      .Field("BasicTilePressed", &UI_LevelTile::BasicTilePressed)
      .Field("MaxTile", &UI_LevelTile::MaxTile)
      .Field("MaxTilePressed", &UI_LevelTile::MaxTilePressed)
      .Field("LockedTile", &UI_LevelTile::LockedTile)
      .Field("StarsImage", &UI_LevelTile::StarsImage)
      .Field("LevelNumber", &UI_LevelTile::LevelNumber)
      .Field("basicColor", &UI_LevelTile::basicColor)
      .Field("lockedColor", &UI_LevelTile::lockedColor)
      .Field("CrownImage", &UI_LevelTile::CrownImage);
  Register<UI_MoreLevelsSoon>("UI_MoreLevelsSoon")
      .Field("moreLevelsImage", &UI_MoreLevelsSoon::moreLevelsImage)
      .Field("StandardSprite", &UI_MoreLevelsSoon::StandardSprite)
      .Field("HardSprite", &UI_MoreLevelsSoon::HardSprite);
}

}  // namespace game
