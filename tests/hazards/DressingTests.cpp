// The per-world look: picture sets, dressed pieces, backgrounds and platform details.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/Registration.hpp"
#include "game/hazards/HazardsRegistration.hpp"
#include "game/hazards/dressing/HorizontalPlatformDetails.hpp"
#include "game/hazards/dressing/LevelBackgroundManager.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjuster.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjusterForChildren.hpp"
#include "game/hazards/dressing/PlatformSpritesSet.hpp"
#include "game/hazards/dressing/RandomSprite.hpp"
#include "game/hazards/dressing/VerticalPlatformDetails.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/LevelData.hpp"
#include "game/progress/ScriptableLevelData.hpp"

namespace {

using engine::SpriteRenderer;
using game::SpriteType;

// Both paths name set files under the test content directory that SetUp selects.
constexpr const char* kWalls = "DataFiles/Dressing/Walls.json";
constexpr const char* kDetails = "DataFiles/Dressing/Details.json";

// Fixture for the small test content. Every dressed piece reads its world through record_, which
// points at level_, so a test picks a world by changing level_.worldId and then runs a frame.
// Pieces made by the helpers hold raw pointers into the fixture, which therefore has to outlive
// the world.
class Dressing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only warnings and worse are kept, so an empty log_ means that dressing raised no complaint.
    // The lambda captures this, which is why TearDown has to replace the sink before the fixture
    // goes away.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level >= engine::LogLevel::Warning) log_.emplace_back(line);
    });
    engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/dressing");
    // The caches are shared by all tests in the process. They are emptied after the content
    // directory changes, so that nothing read from another directory under the same name is served
    // here.
    engine::Resources::ClearCache();
    engine::Sprites::ClearCache();
    game::PlatformSpritesSet::ClearCache();
    game::RegisterHazardComponents();
    engine::Random::Seed(7);
    world_ = std::make_unique<engine::World>();
    // The record keeps a pointer, not a copy, so a later PlayWorld call is seen by pieces that
    // already hold the record.
    record_.levelData = &level_;
    PlayWorld(1);
  }
  void TearDown() override {
    // The world goes first, while the records its components point to and the cached sets and
    // pictures still exist.
    world_.reset();
    game::PlatformSpritesSet::ClearCache();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    engine::Sprites::ClearCache();
    engine::Log::SetSink({});
  }

  engine::World& world() { return *world_; }
  // Pieces are dressed during this frame, not when the component is added. That leaves a test free
  // to change the adjuster's fields between creating a piece and calling Step.
  void Step() { world_->StepFrames(1, 0.02f); }
  void PlayWorld(int number) { level_.worldId = number; }
  // Counts log lines, not occurrences: each line that contains the text adds 1, however often the
  // text appears in it.
  int Warnings(std::string_view containing) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(containing) != std::string::npos;
    return n;
  }

  // A piece with a sprite renderer showing `picture` and a dressing of `type` from the walls set.
  SpriteRenderer& Piece(const std::string& name, SpriteType type, const char* picture = "wall_w1") {
    engine::GameObject* o = world().CreateObject(name);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = engine::SpriteRef(picture);
    // A half grey with alpha 0.8 matches none of the tints in the tests, so a kept colour can be
    // told from a tinted one, and a changed alpha would show.
    sr->color = {0.5f, 0.5f, 0.5f, 0.8f};
    auto* adjuster = o->AddComponent<game::PlatformSpriteAdjuster>();
    adjuster->SpritesSet = kWalls;
    adjuster->spriteType = type;
    adjuster->currentLevel = &record_;
    // The world owns the renderer; the reference is good only until world_ is reset.
    return *sr;
  }

  // A sliced platform `w` x `h` world units carrying details of type D.
  template <class D>
  D& DetailedPlatform(float w, float h, engine::Vec2 at = {0, 0}) {
    engine::GameObject* o = world().CreateObject("Platform");
    o->transform().SetPosition({at.x, at.y, 0});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = engine::SpriteRef("wall_w1");
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->size = {w, h};
    sr->sortingLayerName = "Foreground";
    // A detail is expected one step above its platform, so this 155 is what makes the 156 checked
    // later.
    sr->sortingOrder = 155;
    auto* details = o->AddComponent<D>();
    // With these settings the tests expect one unit to stay clear at each end of the platform, so
    // a platform of length 5 leaves the span from -1.5 to 1.5 around its centre.
    details->disabledEdgesWidth = 1;
    details->detailSafeSpaceWidth = 1;
    details->detailForShortPlatform = engine::SpriteRef("detail_short");  // 1 unit wide
    details->detailForTallPlatform = engine::SpriteRef("detail_tall");
    details->currentLevel = &record_;
    return *details;
  }

  // Looks at direct children only and picks them by the name "Detail". An empty result means that
  // no detail was placed.
  static std::vector<engine::Transform*> Details(const engine::Component& platform) {
    std::vector<engine::Transform*> found;
    for (engine::Transform* child : platform.transform().children())
      if (child->gameObject().name() == "Detail") found.push_back(child);
    return found;
  }

  // The level and the record are declared before world_, so they are destroyed after it even if
  // TearDown does not get to run.
  game::LevelData level_;
  game::ScriptableLevelData record_;
  std::vector<std::string> log_;
  std::unique_ptr<engine::World> world_;
};

// The lookup takes an index that starts at 0, while worldId in the level data starts at 1. Index 2
// therefore means the third entry of a list, such as post_w3.
TEST_F(Dressing, SetGivesTheFirstSetOfTheKindAtTheWorldsIndex) {
  const game::PlatformSpritesSet* set = game::PlatformSpritesSet::Load(kWalls);
  ASSERT_NE(set, nullptr);
  struct Case {
    int worldID;
    SpriteType type;
    const char* picture;  // "" for none
  };
  // An index below 0, an index past the end and a kind without a set must all give an empty sprite
  // reference instead of failing.
  const Case cases[] = {
      {2, SpriteType::CIRCLEPLATFORM, "post_w3"},  // the first CIRCLEPLATFORM set, not the second
      {0, SpriteType::SQUAREPLATFORM, "wall_w1"}, {1, SpriteType::SQUAREPLATFORM, "wall_w2"},
      {3, SpriteType::SQUAREPLATFORM, ""},                                            // beyond the list
      {-1, SpriteType::SQUAREPLATFORM, ""},       {1, SpriteType::DEATHELEMENT, ""},  // a set drawn for one world only
      {0, SpriteType::SCALED_VERTICAL_THICK, ""},                                     // no set of the kind
  };
  for (const Case& c : cases)
    EXPECT_EQ(set->GetSpriteForWorld(c.worldID, c.type).name(), c.picture)
        << "world index " << c.worldID << ", kind " << engine::EnumName(c.type);
  // The tint is optional: the square set has one at index 0, while the circle set has none and the
  // result tests as false.
  EXPECT_EQ(set->GetTintForWorld(0, SpriteType::SQUAREPLATFORM)->b, 1.0f);
  EXPECT_FALSE(set->GetTintForWorld(0, SpriteType::CIRCLEPLATFORM));
  // Comparing the pointers shows that the second Load returned the same object instead of parsing
  // the file again. Such a pointer should not be kept across ClearCache.
  EXPECT_EQ(game::PlatformSpritesSet::Load(kWalls), set) << "read once and kept";
}

// Parse works on text in memory, so no broken files are needed on disk; its second argument is the
// name that has to turn up in the message.
TEST_F(Dressing, BrokenSetFilesNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* place;  // expected in the message
  };
  // Each text breaks one thing, so the message can be tied to one place. In the second case the
  // first picture exists and the second does not, so the error has to point at spriteSet[1], not
  // at the whole set. The last text is cut off in the middle, where only the file name is
  // expected.
  const Case cases[] = {
      {R"({"SpritesSet": [{"spriteType": "ROUND", "spriteSet": ["wall_w1"]}]})", "SpritesSet[0].spriteType"},
      {R"({"SpritesSet": [{"spriteType": "DEFAULT", "spriteSet": ["wall_w1", "no_such"]}]})",
       "SpritesSet[0].spriteSet[1]"},
      {R"({"SpritesSet": [{"spriteType": "DEFAULT", "spriteSet": ["wall_w1"], "tints": []}]})", "SpritesSet[0].tints"},
      {R"({"SpritesSet": [{"spriteType": "DEFAULT", "spriteSet": ["wall_w1"], "colour": 1}]})", "colour"},
      {R"({"SpritesSet": []})", "SpritesSet"},
      {R"({"SpritesSet": [{"spriteType": "DEFAULT", "spriteSet": ["../outside"]}]})", "SpritesSet[0].spriteSet[0]"},
      {R"({"SpritesSet": [)", "broken.json"},
  };
  for (const Case& c : cases) {
    engine::Result<game::PlatformSpritesSet> read = game::PlatformSpritesSet::Parse(c.text, "broken.json");
    // Stops the test here, because the error text is read next and exists only when parsing
    // failed.
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error().find("broken.json"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.place), std::string::npos) << read.error();
  }
}

TEST_F(Dressing, PiecesTakeTheirWorldsPictureAndTint) {
  struct Case {
    int world;
    SpriteType type;
    const char* picture;
    float red;  // of the colour after dressing
  };
  // World 1 becomes index 0, giving wall_w1 and a red of 0xb8 / 255, about 0.72. World 2 becomes
  // index 1, giving wall_w2 and full red. Both differ from the 0.5 the piece starts with.
  const Case cases[] = {
      {1, SpriteType::SQUAREPLATFORM, "wall_w1", 0xb8 / 255.0f},
      {2, SpriteType::SQUAREPLATFORM, "wall_w2", 1.0f},
      {3, SpriteType::CIRCLEPLATFORM, "post_w3", 0.5f},  // a set without tints keeps the colour
  };
  for (const Case& c : cases) {
    PlayWorld(c.world);
    SpriteRenderer& sr = Piece("Wall", c.type);
    Step();
    EXPECT_EQ(sr.sprite.name(), c.picture) << "world " << c.world;
    EXPECT_NEAR(sr.color.r, c.red, 1e-3f) << "world " << c.world;
    EXPECT_NEAR(sr.color.a, 0.8f, 1e-3f) << "the alpha stays";
    // Dressing stores the index it worked out, one less than the world number.
    EXPECT_EQ(sr.GetComponent<game::PlatformSpriteAdjuster>()->worldID, c.world - 1);
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(Dressing, APieceWithoutAPictureForItsWorldKeepsItsTemplateLookAndLogsOnce) {
  PlayWorld(4);  // beyond every list of the set
  // The starting picture is post_w2, which the walls set does not give for this kind in the other
  // tests, so a kept look cannot be confused with a dressed one.
  SpriteRenderer& a = Piece("WallA", SpriteType::SQUAREPLATFORM, "post_w2");
  SpriteRenderer& b = Piece("WallB", SpriteType::SQUAREPLATFORM, "post_w2");
  SpriteRenderer& missingSet = Piece("Odd", SpriteType::DEFAULT, "post_w2");
  // Replaces the path before the first frame, so the missing file is the only one this piece tries
  // to load.
  missingSet.GetComponent<game::PlatformSpriteAdjuster>()->SpritesSet = "DataFiles/Dressing/None.json";
  Step();
  for (SpriteRenderer* sr : {&a, &b, &missingSet}) {
    EXPECT_EQ(sr->sprite.name(), "post_w2");
    EXPECT_NEAR(sr->color.r, 0.5f, 1e-3f);
  }
  // Both walls fail for the same kind and world and so produce the same message, which may be
  // logged only once.
  EXPECT_EQ(Warnings("no SQUAREPLATFORM picture for world 4"), 1) << "one warning for the two walls";
  EXPECT_EQ(Warnings("None.json"), 2) << "the missing file and the piece it could not dress";
  EXPECT_EQ(Warnings("\"DataFiles/Dressing/None.json\" could not be read"), 1);

  // A level without a record of its world (no level chosen) is dressed as the first world.
  record_.levelData = nullptr;
  // The shared catalogue is emptied as well as the record, so neither the piece nor the game's
  // current level can name a world.
  game::Catalogues::CurrentLevel().levelData = nullptr;
  SpriteRenderer& first = Piece("Wall", SpriteType::SQUAREPLATFORM, "post_w2");
  first.GetComponent<game::PlatformSpriteAdjuster>()->currentLevel = nullptr;
  Step();
  EXPECT_EQ(first.sprite.name(), "wall_w1");

  // An adjuster on an object with nothing to draw must survive the frame and name the object in
  // its warning.
  engine::GameObject* bare = world().CreateObject("Bare");
  bare->AddComponent<game::PlatformSpriteAdjuster>()->SpritesSet = kWalls;
  Step();
  EXPECT_EQ(Warnings("'Bare': the object has no sprite renderer"), 1);
}

TEST_F(Dressing, ChildrenAdjusterDressesOnlyDirectChildrenWithRenderers) {
  PlayWorld(2);
  engine::GameObject* group = world().CreateObject("Crates");
  engine::GameObject* a = world().CreateObject("A", &group->transform());
  engine::GameObject* empty = world().CreateObject("Empty", &group->transform());
  engine::GameObject* deep = world().CreateObject("Deep", &empty->transform());
  // Deep gets a renderer too, but it sits under Empty and is a grandchild of the group. Its
  // unchanged picture proves that the adjuster does not go down further than one level.
  for (engine::GameObject* o : {a, deep}) o->AddComponent<SpriteRenderer>()->sprite = engine::SpriteRef("post_w1");
  auto* adjuster = group->AddComponent<game::PlatformSpriteAdjusterForChildren>();
  adjuster->SpritesSet = kWalls;
  adjuster->spriteType = SpriteType::SQUAREPLATFORM;
  adjuster->currentLevel = &record_;
  Step();
  EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite.name(), "wall_w2");
  EXPECT_EQ(deep->GetComponent<SpriteRenderer>()->sprite.name(), "post_w1");
  // Empty has no renderer and is passed over without a warning, unlike a single piece with its own
  // adjuster.
  EXPECT_TRUE(log_.empty());
}

TEST_F(Dressing, BackgroundIsTheWorldsPictureClampedToTheListAndAsWideAsTheView) {
  struct IndexCase {
    int worldNumber, count, index;
  };
  // The index is the world number less one, held within the list: 7 of 3 gives 6 and is cut to 2,
  // and 0 gives -1 and is raised to 0. An empty list has no valid index and gives -1.
  for (const IndexCase& c : {IndexCase{1, 3, 0}, {3, 3, 2}, {7, 3, 2}, {0, 3, 0}, {2, 0, -1}})
    EXPECT_EQ(game::LevelBackgroundManager::BackgroundIndex(c.worldNumber, c.count), c.index)
        << "world " << c.worldNumber << " of " << c.count;
  // 1000 px at 100 px per unit in a view of half-height 5 and aspect 0.5: 5 / 10.
  EXPECT_FLOAT_EQ(game::LevelBackgroundManager::ScaleToView(5, 0.5f, 1000, 100), 0.5f);

  engine::RenderOptions options;
  options.headless = true;
  // 500 by 1000 pixels with a half-height of 5 makes a view 10 units high and 5 wide.
  options.width = 500;
  options.height = 1000;  // aspect 0.5
  engine::AddRendering(world(), options);
  engine::GameObject* view = world().CreateObject("Camera");
  view->SetTag("MainCamera");
  // The camera has to be in place before the manager's Awake is called below, since the scale
  // depends on its half-height and the aspect.
  view->AddComponent<engine::Camera>()->orthographicSize = 5;
  // World 2 takes the second picture; world 9 is past the three in the list and takes the last.
  for (int number : {2, 9}) {
    PlayWorld(number);
    engine::GameObject* back = world().CreateObject("Background");
    back->AddComponent<SpriteRenderer>()->sprite = engine::SpriteRef("bg_a");
    auto* manager = back->AddComponent<game::LevelBackgroundManager>();
    manager->levelBackgrounds = {engine::SpriteRef("bg_a"), engine::SpriteRef("bg_b"), engine::SpriteRef("bg_c")};
    manager->currentLevelData = &record_;
    manager->Awake();  // its settings are given after AddComponent made it
    // No frame is run before these checks, so both the picture and the scale have to be settled in
    // Awake itself.
    EXPECT_EQ(back->GetComponent<SpriteRenderer>()->sprite.name(), number == 2 ? "bg_b" : "bg_c");
    EXPECT_NEAR(back->transform().localScale().x, 0.5f, 1e-4f);
    // The height follows the same factor as the width, so the picture keeps its proportions.
    EXPECT_NEAR(back->transform().localScale().y, 0.5f, 1e-4f);
  }
}

TEST_F(Dressing, DetailsFitBetweenTheMarginsOrAreLeftOut) {
  struct Case {
    float length;
    bool vertical;
    int details;
  };
  // A detail needs half its width, 0.5, on each side of its centre. Length 2.5 leaves only 0.25
  // each way and gets none. Length 3 leaves exactly 0.5, so the detail still fits, but only at the
  // centre. Length 5 leaves 1.5, so the centre may lie between -1 and 1.
  const Case cases[] = {{5.0f, false, 1}, {2.5f, false, 0}, {5.0f, true, 1}, {2.5f, true, 0}, {3.0f, false, 1}};
  const float h = 0.5f;  // detail_short is 1 unit wide
  for (const Case& c : cases) {
    // Several places give several random draws; every one stays inside the window.
    for (int i = 0; i < 8; ++i) {
      const engine::Vec2 at{i * 3.1f, c.length};
      game::PlatformDetails* details = nullptr;
      if (c.vertical) {
        // The tested length is the height here and the width in the other branch, so each kind is
        // measured along its own long side. The offset is set before the frame in which the detail
        // is placed.
        auto& v = DetailedPlatform<game::VerticalPlatformDetails>(1.25f, c.length, at);
        v.detailHorizontalOffset = 0.2f;
        details = &v;
      } else {
        auto& d = DetailedPlatform<game::HorizontalPlatformDetails>(c.length, 1.25f, at);
        d.detailVerticalOffset = -0.1f;
        details = &d;
      }
      Step();
      const std::vector<engine::Transform*> placed = Details(*details);
      ASSERT_EQ(static_cast<int>(placed.size()), c.details) << "length " << c.length;
      if (placed.empty()) continue;
      const engine::Vec3 p = placed[0]->localPosition();
      // Swaps the axes for vertical platforms so that one set of checks serves both: the position
      // along the platform is random within bounds, the one across it is exactly the given offset.
      const float along = c.vertical ? p.y : p.x, across = c.vertical ? p.x : p.y;
      const float e = c.length / 2 - 1;  // the margin at each end
      EXPECT_GE(along, -e + h - 1e-4f) << "length " << c.length;
      EXPECT_LE(along, e - h + 1e-4f) << "length " << c.length;
      EXPECT_FLOAT_EQ(across, c.vertical ? 0.2f : -0.1f);
      // The same picture is used for both directions, so on a vertical platform it has to be
      // turned a quarter.
      EXPECT_NEAR(placed[0]->localRotation().EulerAngles().z, c.vertical ? 90.0f : 0.0f, 1e-3f);
      const auto* sr = placed[0]->GetComponent<SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      EXPECT_EQ(sr->sprite.name(), "detail_short");
      EXPECT_EQ(sr->sortingLayerName, "Foreground");
      EXPECT_EQ(sr->sortingOrder, 156);
    }
  }
}

TEST_F(Dressing, DetailPictureFollowsSizeAndWorld) {
  struct Case {
    int world;
    game::PlatformSize size;
    bool withSet;
    const char* picture;
  };
  const Case cases[] = {
      {1, game::PlatformSize::Tall, false, "detail_tall"}, {2, game::PlatformSize::Short, false, "detail_short"},
      {2, game::PlatformSize::Short, true, "detail_w2"},   {1, game::PlatformSize::Short, true, "detail_short"},
      {2, game::PlatformSize::Tall, true, "detail_tall"},  // the set has no tall detail
  };
  for (const Case& c : cases) {
    PlayWorld(c.world);
    auto& details = DetailedPlatform<game::HorizontalPlatformDetails>(6, 2);
    details.platformSize = c.size;
    if (c.withSet) details.SpritesSet = kDetails;
    // Asks for the picture directly, without a frame, so only the choice by size, world and set is
    // tested and not whether a detail fits.
    EXPECT_EQ(details.GetDetailSprite().name(), c.picture) << "world " << c.world;
  }
  // A turned platform measures along its own axis: 5 long at 90 degrees still has room.
  auto& turned = DetailedPlatform<game::HorizontalPlatformDetails>(5, 1.25f);
  // Measured along the world's x axis the turned platform would be only 1.25 wide, too little for
  // any detail. Finding one shows that the rotation does not affect the measured length.
  turned.transform().SetEulerAngles({0, 0, 90});
  Step();
  EXPECT_EQ(Details(turned).size(), 1u);
}

TEST_F(Dressing, TheLookDrawsNothingFromTheGamesRandomSource) {
  // Records the first value after seed 99 and then seeds again with 99. If dressing took even one
  // number from this source, the Value call after the frame would return a later number of the
  // sequence and differ from expected.
  engine::Random::Seed(99);
  const float expected = engine::Random::Value();
  engine::Random::Seed(99);
  // At length 8 the detail's centre can lie anywhere from -2.5 to 2.5, so there is a real choice
  // of position to make without the game's source.
  DetailedPlatform<game::HorizontalPlatformDetails>(8, 1.25f);
  engine::GameObject* o = world().CreateObject("Lamp");
  o->AddComponent<SpriteRenderer>()->sprite = engine::SpriteRef("post_w1");
  o->AddComponent<game::RandomSprite>()->Sprites = {engine::SpriteRef("wall_w1"), engine::SpriteRef("wall_w2"),
                                                    engine::SpriteRef("wall_w3")};
  Step();
  EXPECT_EQ(engine::Random::Value(), expected);
  // Which variant is picked is left open; it only has to be one of the three and no longer the
  // starting post_w1.
  const std::string chosen = o->GetComponent<SpriteRenderer>()->sprite.name();
  EXPECT_TRUE(chosen == "wall_w1" || chosen == "wall_w2" || chosen == "wall_w3") << chosen;

  engine::GameObject* plain = world().CreateObject("Plain");
  plain->AddComponent<SpriteRenderer>()->sprite = engine::SpriteRef("post_w1");
  plain->AddComponent<game::RandomSprite>();
  Step();
  EXPECT_EQ(plain->GetComponent<SpriteRenderer>()->sprite.name(), "post_w1") << "no variants: unchanged";
}

// The shipped pieces, dressed as each of the five worlds: every one has a picture of its own
// there, and its shape and collider stay the rooftop ones.
class ShippedDressing : public ::testing::Test {
 protected:
  // Uses the game's real content and its full component registration. No world is made here,
  // because each test builds a new one for every world number.
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level >= engine::LogLevel::Warning) log_.emplace_back(line);
    });
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    engine::Resources::ClearCache();
    engine::Sprites::ClearCache();
    game::PlatformSpritesSet::ClearCache();
    engine::Project::Load();
    game::RegisterComponents();
    record_.levelData = &level_;
    // Pieces made from templates are not handed record_ by the tests, so the world number has to
    // reach them through the catalogue's current level.
    game::Catalogues::CurrentLevel().levelData = &level_;
  }
  void TearDown() override {
    world_.reset();
    // The catalogue outlives the fixture, so its pointer to level_ must be cleared before level_
    // is destroyed.
    game::Catalogues::CurrentLevel().levelData = nullptr;
    game::PlatformSpritesSet::ClearCache();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    engine::Sprites::ClearCache();
    engine::Log::SetSink({});
  }

  game::LevelData level_;
  game::ScriptableLevelData record_;
  std::vector<std::string> log_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(ShippedDressing, EveryDressedPieceHasItsOwnPictureInEachWorld) {
  const char* pieces[] = {"Obstacles/Box",   "Obstacles/SlabWide",   "Obstacles/SlabLong", "Obstacles/SlabTall",
                          "Obstacles/Tower", "Obstacles/Post",       "Hazards/Spikes",     "Hazards/SpikesShort",
                          "Hazards/Cactus",  "Hazards/Pit",          "StartPlatform",      "StartPlatformFlipped",
                          "FinishPlatform",  "FinishPlatformFlipped"};
  for (const char* name : pieces) {
    std::set<std::string> seen;
    // Filled from the piece's look in world 1; the other four worlds are compared with it, so a
    // picture of other proportions must not change the drawn size.
    std::optional<engine::Vec2> size;
    for (int number = 1; number <= 5; ++number) {
      level_.worldId = number;
      // A new world for each number, made after worldId is set, so every piece starts from its
      // template and carries nothing over from the previous look.
      world_ = std::make_unique<engine::World>();
      const engine::Template* t = engine::Resources::LoadTemplate(name);
      ASSERT_NE(t, nullptr) << name;
      engine::GameObject* piece = world_->Instantiate(*t);
      world_->StepFrames(1, 0.02f);
      ASSERT_NE(piece->GetComponent<game::PlatformSpriteAdjuster>(), nullptr) << name;
      auto* sr = piece->GetComponent<SpriteRenderer>();
      ASSERT_NE(sr, nullptr) << name;
      seen.insert(sr->sprite.name());
      const engine::SpriteInfo* info = sr->spriteInfo();
      ASSERT_NE(info, nullptr) << name << " in world " << number << ": " << sr->sprite.name();
      if (!size) size = sr->LocalSize();
      EXPECT_NEAR(sr->LocalSize().x, size->x, 1e-4f) << name << " in world " << number;
      EXPECT_NEAR(sr->LocalSize().y, size->y, 1e-4f) << name << " in world " << number;
      for (engine::Transform* child : piece->transform().children()) {
        if (child->gameObject().name() != "Detail") continue;
        auto* detail = child->GetComponent<SpriteRenderer>();
        ASSERT_NE(detail, nullptr);
        // In world 1 the detail's picture name must contain "rooftops"; in the others it is only
        // required to contain an underscore.
        EXPECT_NE(detail->sprite.name().find(number == 1 ? "rooftops" : "_"), std::string::npos);
      }
      world_.reset();
    }
    // The set drops repeated names, so five entries mean that all five worlds showed different
    // pictures.
    EXPECT_EQ(seen.size(), 5u) << name << " shows the same picture in two worlds";
  }
  // Other warnings are let through; only lines that mention a picture fail the test.
  for (const std::string& line : log_) EXPECT_EQ(line.find("picture"), std::string::npos) << line;
}

TEST_F(ShippedDressing, TheGameRoomBackgroundHasOnePicturePerWorld) {
  const engine::Template* room = engine::Resources::LoadScene("GameRoom");
  ASSERT_NE(room, nullptr);
  std::set<std::string> seen;
  // Runs one world past the five pictures to cover the end of the list as well.
  for (int number = 1; number <= 6; ++number) {
    level_.worldId = number;
    world_ = std::make_unique<engine::World>();
    game::PresentationOptions options;
    options.headless = true;
    // The subsystems are added before the scene, and no frame is run afterwards, so the background
    // has to have its picture as soon as the scene is instantiated.
    game::AddSubsystems(*world_, options);
    engine::InstantiateScene(*world_, *room);
    auto* manager = world_->FindObjectOfType<game::LevelBackgroundManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->levelBackgrounds.size(), 5u);
    const std::string picture = manager->GetComponent<SpriteRenderer>()->sprite.name();
    if (number == 6) {
      EXPECT_EQ(picture, "background_frozen") << "a world beyond the list shows the last picture";
    }
    seen.insert(picture);
    world_.reset();
  }
  // Six names went in, but the sixth world repeats a picture already seen, so exactly five
  // different ones remain.
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
