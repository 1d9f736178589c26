// The small helpers: conversions, slices and trimming, random picks, rescaling, alpha,
// layer masks, triangle tests and component look-ups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"
#include "game/util/ArrayExtension.hpp"
#include "game/util/BoolExtension.hpp"
#include "game/util/ColorExtension.hpp"
#include "game/util/DrawableExtension.hpp"
#include "game/util/EngineExtensions.hpp"
#include "game/util/FloatExtension.hpp"
#include "game/util/GetComponentFromChild.hpp"
#include "game/util/LayerMaskExtension.hpp"
#include "game/util/ListExtension.hpp"
#include "game/util/MathfExtension.hpp"
#include "game/util/VectorExtensions.hpp"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using namespace game;

// The plane keeps x and y; the navmesh ground keeps x and z, with z stored as the second
// component. Going back, the dropped axis becomes 0, so a round trip loses it.
TEST(VectorExtensions, MapsToThePlaneAndToTheNavmeshGround) {
  const Vec3 v{1, 2, 3};
  EXPECT_EQ(VectorExtensions::ToVector2(v), Vec2(1, 2));
  EXPECT_EQ(VectorExtensions::ToNavmeshVector2(v), Vec2(1, 3));
  EXPECT_EQ(VectorExtensions::ToVector3(Vec2{4, 5}), Vec3(4, 5, 0));
  EXPECT_EQ(VectorExtensions::ToNavmeshVector3(Vec2{4, 5}), Vec3(4, 0, 5));
}

// --- arrays and lists ---

struct SliceCase {
  const char* name;
  int index;
  int length;
  std::vector<int> slice;
};

// The range is cut to the data as a whole; a negative start is not moved to 0 with its length
// kept. Index -2 with length 3 covers -2, -1 and 0, and only element 0 exists, so the result is
// {10}, not {10, 11, 12}.
TEST(ArrayExtension, SubArrayCopiesTheRangeClippedToTheData) {
  const std::vector<int> data = {10, 11, 12, 13, 14};
  const std::vector<SliceCase> cases = {
      {"middle", 1, 3, {11, 12, 13}},    {"whole", 0, 5, {10, 11, 12, 13, 14}}, {"nothing", 2, 0, {}},
      {"past the end", 3, 10, {13, 14}}, {"before the start", -2, 3, {10}},     {"starting after the end", 9, 2, {}},
      {"negative length", 2, -1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ArrayExtension::SubArray(data, c.index, c.length), c.slice) << c.name;
  EXPECT_TRUE(ArrayExtension::SubArray(std::vector<int>{}, 0, 3).empty());
}

TEST(ArrayExtension, ConvertKeepsTheOrder) {
  const std::vector<Vec3> points = {{1, 2, 3}, {4, 5, 6}};
  const std::vector<Vec2> flat = ArrayExtension::Convert(points, VectorExtensions::ToVector2);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[1], Vec2(4, 5));
  // The result's element type comes from the function, so ints can become strings.
  const auto labels = ArrayExtension::Convert(std::vector<int>{3, 1}, [](int n) { return std::to_string(n); });
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "1"}));
  EXPECT_TRUE(ArrayExtension::Convert(std::vector<int>{}, [](int n) { return n; }).empty());
}

TEST(ArrayExtension, RemoveLastAndRemoveFromEndTrimTheEnd) {
  std::vector<int> empty;
  ArrayExtension::RemoveLast(empty);
  EXPECT_TRUE(empty.empty());

  std::vector<int> list = {1, 2, 3};
  ArrayExtension::RemoveLast(list);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));

  struct TrimCase {
    int count;
    std::vector<int> left;
  };
  // A count above the size empties the list, and a negative one leaves it alone, so callers need
  // not check the count first.
  for (const TrimCase& c :
       std::vector<TrimCase>{{0, {1, 2, 3, 4}}, {1, {1, 2, 3}}, {3, {1}}, {4, {}}, {9, {}}, {-1, {1, 2, 3, 4}}}) {
    std::vector<int> trimmed = {1, 2, 3, 4};
    ArrayExtension::RemoveFromEnd(trimmed, c.count);
    EXPECT_EQ(trimmed, c.left) << "count " << c.count;
  }
}

// An empty list yields the element type's default value, so for pointers the result needs a null
// check.
TEST(ListExtension, GetRandomPicksEveryIndexAndNothingFromAnEmptyList) {
  EXPECT_EQ(ListExtension::GetRandom(std::vector<int*>{}), nullptr);
  EXPECT_EQ(ListExtension::GetRandom(std::vector<std::string>{}), "");
  EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{42}), 42);

  const std::vector<int> list = {0, 1, 2, 3};
  // A fixed seed makes the run repeatable. With four elements and 200 picks, an index that can be
  // drawn is practically certain to turn up, so a missing one points to a wrong range, such as a
  // last index left out.
  engine::Random::Seed(7);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    first.push_back(ListExtension::GetRandom(list));
    seen.insert(first.back());
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

  // Seeding again must replay the whole sequence, which fails if GetRandom draws from another
  // source or keeps state of its own between calls.
  engine::Random::Seed(7);  // the game's one random source: the same seed, the same picks
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ListExtension::GetRandom(list), first[static_cast<std::size_t>(i)]);
}

// --- numbers and colours ---

TEST(FloatExtension, NormalizeRoundTrips) {
  // (15 - 10) / (30 - 10) = 0.25, and 5 lies a quarter of the range below the start, hence -0.25.
  // The way back is 10 + 0.25 * 20 = 15; with the range 2 to -2 the span is -4, so one half gives
  // 2 - 2 = 0.
  EXPECT_FLOAT_EQ(FloatExtension::Normalize01(15, 10, 30), 0.25f);
  EXPECT_FLOAT_EQ(FloatExtension::Normalize01(5, 10, 30), -0.25f) << "not clamped";
  EXPECT_FLOAT_EQ(FloatExtension::NormalizeFrom01(0.25f, 10, 30), 15);
  EXPECT_FLOAT_EQ(FloatExtension::NormalizeFrom01(0.5f, 2, -2), 0) << "reversed range";
  EXPECT_EQ(BoolExtension::ToInt(true), 1);
  EXPECT_EQ(BoolExtension::ToInt(false), 0);
}

// SetAlpha has to work with two shapes of drawable: this one with a public color field, and the
// next one with a color() getter and SetColor.
struct FieldGraphic {
  Color color{0.1f, 0.2f, 0.3f, 0.4f};
};
class AccessorGraphic {
 public:
  Color color() const { return colour_; }
  void SetColor(Color c) {
    colour_ = c;
    ++writes;
  }
  // Counts the calls of SetColor, so the test can require that an alpha change is a single write
  // with no intermediate colour.
  int writes = 0;

 private:
  Color colour_{0.5f, 0.6f, 0.7f, 0.8f};
};

TEST(ColorExtension, AlphaChangesKeepRedGreenAndBlue) {
  EXPECT_EQ(ColorExtension::GetWithAlpha(Color{0.1f, 0.2f, 0.3f, 1}, 0.25f), (Color{0.1f, 0.2f, 0.3f, 0.25f}));

  FieldGraphic field;
  DrawableExtension::SetAlpha(field, 0);
  EXPECT_EQ(field.color, (Color{0.1f, 0.2f, 0.3f, 0}));

  AccessorGraphic accessor;
  DrawableExtension::SetAlpha(accessor, 1);
  EXPECT_EQ(accessor.color(), (Color{0.5f, 0.6f, 0.7f, 1}));
  EXPECT_EQ(accessor.writes, 1);
}

// Layers wrap around every 32: 32 tests bit 0, 34 bit 2, -1 bit 31 and -30 bit 2. The layer must
// be reduced before shifting, because in C++ a shift of a 32-bit value by a negative amount or by
// 32 and more is undefined.
TEST(LayerMaskExtension, TestsTheLayerBitModulo32) {
  const engine::LayerMask mask(0x80000005u);  // layers 0, 2 and 31
  struct LayerCase {
    int layer;
    bool contained;
  };
  for (const LayerCase& c : std::vector<LayerCase>{{0, true},
                                                   {1, false},
                                                   {2, true},
                                                   {31, true},
                                                   {32, true},
                                                   {33, false},
                                                   {34, true},
                                                   {-1, true},
                                                   {-30, true},
                                                   {-31, false}})
    EXPECT_EQ(LayerMaskExtension::Contains(mask, c.layer), c.contained) << "layer " << c.layer;
  EXPECT_FALSE(LayerMaskExtension::Contains(engine::LayerMask{}, 0));
}

// --- triangles and directions ---

TEST(MathfExtension, AreaAndInsideTriangle) {
  // A right triangle with legs of 4, so the area is 4 * 4 / 2 = 8. Swapping two corners flips the
  // sign of the cross product, which must not show in the result; three points on one line give 0.
  const Vec2 a{0, 0}, b{4, 0}, c{0, 4};
  EXPECT_FLOAT_EQ(MathfExtension::area(a, b, c), 8);
  EXPECT_FLOAT_EQ(MathfExtension::area(a, c, b), 8) << "either winding";
  EXPECT_FLOAT_EQ(MathfExtension::area(a, b, Vec2{8, 0}), 0);

  struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
  };
  // The border belongs to the triangle: edges and corners count as inside. (3, 3) lies beyond the
  // slanted side, where x + y = 4.
  for (const PointCase& p : std::vector<PointCase>{{"inside", {1, 1}, true},
                                                   {"on an edge", {2, 0}, true},
                                                   {"a corner", {4, 0}, true},
                                                   {"outside", {3, 3}, false},
                                                   {"behind a corner", {-1, -1}, false}})
    EXPECT_EQ(MathfExtension::InsideTriangle(a, b, c, p.point), p.inside) << p.name;
}

// Compares the signs of x and of y separately; a difference in either is enough. The angle plays
// no part, so (-1, -1) and (-5, -0.5) count as the same direction. Zero sides with the positive
// numbers, so (0, 0) differs from (-1, 0) but not from (1, 1).
TEST(MathfExtension, PointinDifferentDirectionsCountsZeroAsPositive) {
  struct DirectionCase {
    Vec2 p1, p2;
    bool different;
  };
  for (const DirectionCase& c : std::vector<DirectionCase>{{{1, 1}, {2, 3}, false},
                                                           {{1, 1}, {-2, 3}, true},
                                                           {{1, 1}, {2, -3}, true},
                                                           {{0, 0}, {1, 1}, false},
                                                           {{0, 0}, {-1, 0}, true},
                                                           {{-1, -1}, {-5, -0.5f}, false}})
    EXPECT_EQ(MathfExtension::PointinDifferentDirections(c.p1, c.p2), c.different)
        << "(" << c.p1.x << ", " << c.p1.y << ") vs (" << c.p2.x << ", " << c.p2.y << ")";
}

// --- components ---

class Marker : public engine::Component {
 public:
  int id = 0;
};

TEST(EngineExtensions, GetOrAddComponentAddsOnlyWhenMissing) {
  engine::World world;
  engine::GameObject* object = world.CreateObject("Holder");
  Marker* added = EngineExtensions::GetOrAddComponent<Marker>(*object);
  ASSERT_NE(added, nullptr);
  // The second call must return the same pointer, and the count below confirms that no second
  // Marker was attached.
  EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(*object), added);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

// Each level is checked for a matching direct child before the search goes down into the children
// in order. The first object with the name ends the search, whether or not it has the component.
TEST(GetComponentFromChild, PrefersADirectChildThenSearchesDepthFirstInChildOrder) {
  engine::World world;
  engine::GameObject* root = world.CreateObject("Root");
  auto child = [&](const char* name, engine::GameObject* parent, int id) {
    engine::GameObject* made = world.CreateObject(name, &parent->transform());
    // An id of 0 means the object gets no Marker at all.
    if (id != 0) made->AddComponent<Marker>()->id = id;
    return made;
  };
  engine::GameObject* arm = child("Arm", root, 0);
  engine::GameObject* hand = child("Hand", arm, 0);
  child("Thumb", hand, 1);  // deep in the first subtree
  child("Thumb", root, 2);  // direct child, found first anyway
  child("Finger", arm, 0);  // the first "Finger" has no marker
  child("Finger", hand, 3);
  engine::GameObject* leg = child("Leg", root, 0);
  // Hand's Toe is one level deeper than Leg's, so a breadth-first search would return 5 here
  // instead of 4.
  child("Toe", hand, 4);  // first subtree wins over the later one
  child("Toe", leg, 5);

  using Find = GetComponentFromChild;
  ASSERT_NE(Find::GetComponentFromNamedChild<Marker>(*root, "Thumb"), nullptr);
  EXPECT_EQ(Find::GetComponentFromNamedChild<Marker>(*root, "Thumb")->id, 2);
  EXPECT_EQ(Find::GetComponentFromNamedChild<Marker>(*root, "Toe")->id, 4);
  // Arm's own Finger is found before Hand's, although Hand is the earlier child, because Arm's
  // direct children are checked first. It has no Marker, and the search does not go on to the
  // Finger with id 3.
  EXPECT_EQ(Find::GetComponentFromNamedChild<Marker>(*root, "Finger"), nullptr) << "first match has none";
  EXPECT_EQ(Find::GetComponentFromNamedChild<Marker>(*root, "Nose"), nullptr);
  EXPECT_EQ(Find::GetComponentFromNamedChild<Marker>(*root, "Root"), nullptr) << "the object itself is no child";
}

}  // namespace
