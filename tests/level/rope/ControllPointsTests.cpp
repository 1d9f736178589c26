// Corner markers and their container: what the container collects, the nearest-marker
// search with its tie rule, the opposite-marker search, and the registration of the router's
// components for level templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RouterScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathControllPoint.hpp"
#include "game/level/rope/Raycast2DPath.hpp"

namespace routertest {
namespace {

using engine::Vec2;

// Builds an obstacle with markers as its descendants and puts a container on it, whose searches
// the tests then query. The order matters: the container gathers its markers when it is created,
// so they have to be placed before Container() is called. The parameterised fixtures derive from
// this one and differ only in their query and expected answer. One test also sends a rope through
// the scene's router to see how an empty container affects its path, and the last works on the
// registry without this fixture.
class ControllPointsTest : public ::testing::Test {
 protected:
  RouterScene scene;
  // Uses the scene in its initialiser, so it has to be declared after it.
  engine::GameObject* obstacle = scene.world().CreateObject("Obstacle");

  game::PathControllPoint* Marker(Vec2 position, engine::Transform* parent = nullptr, bool active = true) {
    engine::GameObject* o = scene.world().CreateObject("Marker", parent ? parent : &obstacle->transform());
    // The position is in world space even under a parent: a marker set to (11, 1) below an
    // obstacle at (10, 0) keeps an offset of (1, 1).
    o->transform().SetPosition(position);
    auto* marker = o->AddComponent<game::PathControllPoint>();
    o->SetActive(active);
    return marker;
  }
  game::ControllPointsContainer* Container() { return obstacle->AddComponent<game::ControllPointsContainer>(); }
};

TEST_F(ControllPointsTest, CollectsDescendantsInHierarchyOrderInactiveOnesIncluded) {
  auto* first = Marker({1, 0});
  engine::GameObject* group = scene.world().CreateObject("Group", &obstacle->transform());
  auto* nested = Marker({2, 0}, &group->transform());
  auto* hidden = Marker({3, 0}, nullptr, /*active=*/false);
  auto* container = Container();
  Marker({4, 0});  // added after creation: not seen

  std::vector<game::PathControllPoint*> collected;
  for (const auto& ref : container->ControllPoints()) collected.push_back(ref.get());
  // The nested marker comes before the hidden one because its group is the earlier sibling: a
  // child's whole subtree is visited before the next child.
  EXPECT_THAT(collected, ::testing::ElementsAre(first, nested, hidden));
}

TEST_F(ControllPointsTest, PositionFollowsTheMovingObstacle) {
  obstacle->transform().SetPosition(Vec2{10, 0});
  auto* marker = Marker({11, 1});
  EXPECT_EQ(marker->transfrom, &marker->transform());
  obstacle->transform().SetPosition(Vec2{20, 5});
  // The position is read from the transform at the time of the call: the offset (1, 1) is added to
  // the new place (20, 5). A position stored at creation would still give (11, 1).
  EXPECT_EQ(marker->Position(), Vec2(21, 6));
}

struct NearestCase {
  Vec2 query;
  int expected;  // index of the marker
};

class FindControllPointTest : public ControllPointsTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(FindControllPointTest, FindsTheNearestMarkerTheEarlierOneOnTies) {
  // Three markers one unit from the origin, then a fourth on a tie with the first farther out.
  std::vector<game::PathControllPoint*> markers{Marker({1, 0}), Marker({-1, 0}), Marker({0, 1}), Marker({3, 0})};
  auto* container = Container();
  // Only a strictly smaller distance may replace the best marker so far. For the query (0, 0) the
  // first three are all at distance 1, and accepting equal ones would return index 2 instead of 0.
  EXPECT_EQ(container->FindControllPoint(GetParam().query), markers[static_cast<std::size_t>(GetParam().expected)]);
}

INSTANTIATE_TEST_SUITE_P(Queries, FindControllPointTest,
                         ::testing::Values(NearestCase{{0, 0}, 0},         // three-way tie: the first
                                           NearestCase{{-0.5f, 0.5f}, 1},  // tie of the second and third
                                           NearestCase{{0, 0.1f}, 2},
                                           NearestCase{{2, 0}, 0},  // tie of the first and fourth
                                           NearestCase{{2.1f, 0}, 3}, NearestCase{{-5, -5}, 1}));

TEST_F(ControllPointsTest, AContainerWithoutMarkersReportsTheFaultAndFindsNothing) {
  std::vector<std::string> errors;
  // The sink is set before the container is created, so a fault reported at creation is caught as
  // well as one from the search.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error) errors.emplace_back(message);
  });
  auto* container = Container();
  EXPECT_EQ(container->FindControllPoint({0, 0}), nullptr);
  // The sink holds a reference to the local list, so it has to be replaced before the test
  // returns.
  engine::Log::SetSink({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Obstacle"), std::string::npos);
}

TEST_F(ControllPointsTest, ARopeStruckOnAnObstacleWithoutMarkersDoesNotBendThere) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  obstacle->transform().SetPosition(Vec2{5, 0});
  obstacle->SetLayer(kObstacleLayer);
  // The box reaches from x = 4 to 6 and y = -1 to 1, so the straight line from (0, 0) to (8, 0.5)
  // runs through it.
  obstacle->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  Container();
  Rope rope{{0, 0}};
  scene.Router().CalculatePath(rope, {8, 0.5f});
  engine::Log::SetSink({});
  // The end is held on this side of the obstacle, the rope straight from the start.
  ASSERT_EQ(rope.size(), 2u) << Describe(rope);
  // The near face of the box is at x = 4; an end below that has neither entered the obstacle nor
  // passed it.
  EXPECT_LT(rope.back().x, 4.0f);
}

struct OppositeCase {
  Vec2 point;
  Vec2 expected;
};

class FindOpositePointTest : public ControllPointsTest, public ::testing::WithParamInterface<OppositeCase> {};

TEST_P(FindOpositePointTest, FindsTheFirstMarkerWithBothSignsFlipped) {
  // The order of creation decides between markers with the same signs: for (-1, 1) both (0, -1)
  // and (2, -3) qualify, and the earlier one is returned.
  for (Vec2 p : {Vec2{0, -1}, Vec2{2, 3}, Vec2{-2, 3}, Vec2{-2, -3}, Vec2{2, -3}}) Marker(p);
  EXPECT_EQ(Container()->FindOpositePoint(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Signs, FindOpositePointTest,
                         ::testing::Values(OppositeCase{{1, 1}, {-2, -3}},
                                           OppositeCase{{-1, 1}, {0, -1}},  // a marker's x of 0 counts as positive
                                           OppositeCase{{-1, -1}, {2, 3}}, OppositeCase{{1, -1}, {-2, 3}},
                                           OppositeCase{{0, 0}, {-2, -3}},  // the point's zeros count as positive too
                                           OppositeCase{{-0.5f, 0}, {0, -1}}, OppositeCase{{0, -4}, {-2, 3}}));

TEST_F(ControllPointsTest, FindOpositePointGivesThePointBackWhenNoMarkerQualifies) {
  Marker({1, 1});
  Marker({2, -2});
  // Both signs would have to be negative here, which neither marker offers. The caller gets its
  // own point back, so an unchanged result means that nothing was found.
  EXPECT_EQ(Container()->FindOpositePoint({3, 3}), Vec2(3, 3));
  EXPECT_EQ(Container()->FindOpositePoint({0, 5}), Vec2(0, 5));
}

TEST(RouterRegistration, TheComponentsAndTheirSettingsAreKnownToTemplates) {
  RouterScene scene;  // registers them
  const engine::ComponentType* router = engine::Registry::Find("Raycast2DPath");
  ASSERT_NE(router, nullptr);
  ASSERT_NE(engine::Registry::Find("ControllPointsContainer"), nullptr);
  ASSERT_NE(engine::Registry::Find("PathControllPoint"), nullptr);

  auto component = router->create();
  // The cast is valid only because the entry found by this name creates that very type. The
  // reference lasts as long as the component that owns the object.
  auto& made = static_cast<game::Raycast2DPath&>(*component);
  // The default is checked before anything is read, so the 0.25 below can only come from the
  // field's reader.
  EXPECT_FLOAT_EQ(made.pathStep, 0.5f);
  engine::ReadContext ctx;
  ctx.file = "test";
  ASSERT_NE(router->FindField("pathStep"), nullptr);
  ASSERT_NE(router->FindField("rayCastMask"), nullptr);
  router->FindField("pathStep")->read(made, engine::Json(0.25), ctx);
  router->FindField("rayCastMask")->read(made, engine::Json::parse(R"(["Obstacles"])"), ctx);
  EXPECT_FLOAT_EQ(made.pathStep, 0.25f);
  // The mask is written as a list of layer names, and reading it turns the name into that layer's
  // bit.
  EXPECT_EQ(made.rayCastMask, engine::LayerMask::Of(kObstacleLayer));
  // Text in place of a number is refused with an exception rather than read as zero.
  EXPECT_THROW(router->FindField("pathStep")->read(made, engine::Json("fast"), ctx), engine::ContentError);
}

}  // namespace
}  // namespace routertest
