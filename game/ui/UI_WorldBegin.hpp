#pragma once
// The world banner: when the player enters the first level of a world for the first time,
// the game room shows the world's number and name over the world's picture for two seconds,
// then fades it out. WorldBeginOnFirstLevel, placed in the game room, decides whether to.
//
//   UI_WorldBegin* banner = world.Instantiate(*bannerTemplate)->GetComponent<UI_WorldBegin>();
//   banner->Initialize(level.worldId - 1);
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Ui.hpp"

namespace game {

class GetTranslatedText;
class ScriptableLevelData;

// The look of one world's banner.
struct WorldBeginSet {
  engine::SpriteRef worldSprite;
  engine::Color worldTextColor_1 = engine::Color::White();
  engine::Color worldTextColor_2 = engine::Color::White();
};

// One look per world, in world order.
struct WorldBeginSpriteSet {
  std::vector<WorldBeginSet> worldsSets;
  // The look of world `id` counted from 0; a plain default look (logged) outside the list.
  const WorldBeginSet& GetWorldSetById(int id) const;
};

class UI_WorldBegin : public engine::Component {
 public:
  // Settings of the banner template.
  engine::Ref<engine::Text> text_1;  // the caption before the world's number
  engine::Ref<engine::Text> text_2;  // the world's name
  engine::Ref<engine::Image> worldImage;
  WorldBeginSpriteSet worldsSets;
  std::string WorldName = "WorldName_";
  // Seconds the banner stays, then fades out.
  static constexpr float kShowSeconds = 2.0f;
  static constexpr float kFadeSeconds = 1.0f;

  WorldBeginSet thisWorldSet;
  int WorldId = 0;  // counted from 1
  GetTranslatedText* WorldNameTranslatedText = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  void Awake() override;
  // `id`: the world counted from 0.
  void Initialize(int id);

 private:
  void setPanel();
  void ShowPanel(float time, float delay, bool fadesIn);
  void FadingTween(float alpha);
  void DestroyPanel();
};

// In the game room: on the first visit of a world's first level it shows that world's banner.
// It looks before the level is marked as seen (when the scene's objects are made) and shows
// the banner when the level starts.
class WorldBeginOnFirstLevel : public engine::Component {
 public:
  engine::TemplateRef worldBeginBeginPanelTemplate;
  ScriptableLevelData* currentLevelData = nullptr;  // null: the game's own hand-over record

  void Awake() override;
  void Start() override;
  // Whether this visit shows the banner (decided at creation).
  bool showsBanner() const { return worldId_ > 0; }

 private:
  int worldId_ = 0;
};

void RegisterWorldBegin();

}  // namespace game

template <>
struct engine::FieldTraits<game::WorldBeginSet> {
  static std::string TypeName() {
    return "a world's banner look {\"worldSprite\": sprite, \"worldTextColor_1\": colour, \"worldTextColor_2\": "
           "colour}";
  }
  static void Read(game::WorldBeginSet& out, const Json& j, ReadContext& ctx);
  static void Copy(game::WorldBeginSet& dst, const game::WorldBeginSet& src, CopyContext&) { dst = src; }
};

template <>
struct engine::FieldTraits<game::WorldBeginSpriteSet> {
  static std::string TypeName() { return "the worlds' banner looks {\"worldsSets\": [world looks]}"; }
  static void Read(game::WorldBeginSpriteSet& out, const Json& j, ReadContext& ctx);
  static void Copy(game::WorldBeginSpriteSet& dst, const game::WorldBeginSpriteSet& src, CopyContext&) { dst = src; }
};
