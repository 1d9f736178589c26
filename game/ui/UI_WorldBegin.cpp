/*
 * Decides whether a level deserves a world banner, then shows, fades and removes it.
 * WorldBeginOnFirstLevel makes the decision on waking and creates the banner at its start; the
 * banner then needs one Initialize call and looks after itself until it is destroyed. Worlds are
 * counted from 1 in level data and from 0 in the list of looks, and the code converts between them
 * at each hand-over. The readers at the end load the looks from content.
 */
#include "game/ui/UI_WorldBegin.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/GameEvents.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/WorldsList.hpp"
#include "game/util/EngineExtensions.hpp"

namespace game {

// Returns a reference, so the plain look is static and outlives the call. Negative ids are tested
// before the cast, which would turn them into huge indexes.
const WorldBeginSet& WorldBeginSpriteSet::GetWorldSetById(int id) const {
  static const WorldBeginSet kPlain;
  if (id < 0 || static_cast<std::size_t>(id) >= worldsSets.size()) {
    engine::Log::Warning("The world banner has no look for world " + std::to_string(id + 1) + "; it shows a plain one");
    return kPlain;
  }
  return worldsSets[static_cast<std::size_t>(id)];
}

// Must run before Initialize, which fades through the group and translates through the component
// fetched here. Without a name text the translation is simply skipped.
void UI_WorldBegin::Awake() {
  canvasGroup = EngineExtensions::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  canvasGroup->alpha = 1;
  // A banner over the level never takes the finger that draws the rope.
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
  if (engine::Text* name = text_2.get())
    WorldNameTranslatedText = EngineExtensions::GetOrAddComponent<GetTranslatedText>(name->gameObject());
  // The game room's banner advert makes way for it.
  if (GameEvents::OnWorldBegin.HasListeners()) GameEvents::OnWorldBegin.Invoke();
}

// For id 2 it takes the third look and sets WorldId to 3.
void UI_WorldBegin::Initialize(int id) {
  thisWorldSet = worldsSets.GetWorldSetById(id);
  WorldId = id + 1;
  setPanel();
}

void UI_WorldBegin::setPanel() {
  if (engine::Text* caption = text_1.get()) {
    caption->color = thisWorldSet.worldTextColor_1;
    // Adds to the caption already in the template: "World" becomes "World #3". A second Initialize
    // would add the number again.
    caption->text += " #" + std::to_string(WorldId);
  }
  if (engine::Text* name = text_2.get()) name->color = thisWorldSet.worldTextColor_2;
  if (WorldNameTranslatedText) {
    // Builds the translation key from the prefix and the number counted from 1, such as
    // "WorldName_3".
    WorldNameTranslatedText->sectionName = WorldName + std::to_string(WorldId);
    WorldNameTranslatedText->SetPanelText();
  }
  if (engine::Image* image = worldImage.get()) image->sprite = thisWorldSet.worldSprite;
  ShowPanel(kFadeSeconds, kShowSeconds, false);
}

// The delay is the time the banner stays: 2 seconds of it and 1 of fading make 3 in all. The
// object is destroyed at the end whichever way it fades.
void UI_WorldBegin::ShowPanel(float time, float delay, bool fadesIn) {
  engine::Tween::Value(gameObject(), canvasGroup ? canvasGroup->alpha : 1.0f, fadesIn ? 1.0f : 0.0f, time,
                       [this](float a) { FadingTween(a); })
      .SetDelay(delay)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { DestroyPanel(); });
}

void UI_WorldBegin::FadingTween(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void UI_WorldBegin::DestroyPanel() { world().Destroy(&gameObject()); }

void WorldBeginOnFirstLevel::Awake() {
  // The level controller marks the level as seen when it starts, so this looks first.
  ScriptableLevelData& record = currentLevelData ? *currentLevelData : Catalogues::CurrentLevel();
  // The world's number is stored here because WasVisible may answer differently by Start. If any
  // condition fails it stays 0, which means no banner.
  const LevelData* level = record.levelData;
  if (level && record.worldsList && record.worldsList->IsLevelFirstInAnyWorld(*level) && !level->WasVisible())
    worldId_ = level->worldId;
}

void WorldBeginOnFirstLevel::Start() {
  if (!showsBanner()) return;
  const engine::Template* banner = engine::Resources::Get(worldBeginBeginPanelTemplate);
  if (!banner) {
    engine::Log::Error("The game room has no world banner template");
    return;
  }
  // Turns the level's number into a list position: world 3 is passed as 2.
  if (engine::GameObject* copy = world().Instantiate(*banner))
    if (auto* b = copy->GetComponent<UI_WorldBegin>()) b->Initialize(worldId_ - 1);
}

void RegisterWorldBegin() {
  using engine::Registry::Register;
  Register<UI_WorldBegin>("UI_WorldBegin")
      .Field("text_1", &UI_WorldBegin::text_1)
      .Field("text_2", &UI_WorldBegin::text_2)
      .Field("worldImage", &UI_WorldBegin::worldImage)
      .Field("worldsSets", &UI_WorldBegin::worldsSets)
      .Field("WorldName", &UI_WorldBegin::WorldName);
  Register<WorldBeginOnFirstLevel>("WorldBeginOnFirstLevel")
      .Field("worldBeginBeginPanelTemplate", &WorldBeginOnFirstLevel::worldBeginBeginPanelTemplate);
}

}  // namespace game

namespace engine {

// Reads into a fresh set and assigns it last, so nothing from the old look is mixed in. A new
// member needs its name in the AllowOnly list as well as a read.
void FieldTraits<game::WorldBeginSet>::Read(game::WorldBeginSet& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"worldSprite", "worldTextColor_1", "worldTextColor_2"}, "setting");
  game::WorldBeginSet set;
  ReadMember(set.worldSprite, in, "worldSprite", ctx);
  ReadMember(set.worldTextColor_1, in, "worldTextColor_1", ctx);
  ReadMember(set.worldTextColor_2, in, "worldTextColor_2", ctx);
  out = std::move(set);
}

// The order of the list in content decides which world gets which look.
void FieldTraits<game::WorldBeginSpriteSet>::Read(game::WorldBeginSpriteSet& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"worldsSets"}, "setting");
  game::WorldBeginSpriteSet set;
  ReadMember(set.worldsSets, in, "worldsSets", ctx);
  out = std::move(set);
}

}  // namespace engine
