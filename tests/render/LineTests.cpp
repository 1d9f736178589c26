// Lines: Ramer–Douglas–Peucker simplification, the point list, and the strip's shape.
#include <cmath>

#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"

namespace rendertest {
namespace {

using engine::Vec3;

// Checks the polyline simplifier on bare point lists, then a LineRenderer through its own point
// list and through the triangles BuildWorld puts in a DrawList. The shape tests set up rendering
// and a camera first, because vertices come out in pixels: 100 per unit around (270, 480). Zigzag
// feeds the simplifier: y alternates starting from -amplitude, so with an odd count both ends sit
// at the same height and every odd-numbered point is twice the amplitude off the line between
// them.
std::vector<Vec3> Zigzag(int n, float amplitude) {
  std::vector<Vec3> p;
  for (int i = 0; i < n; ++i) p.push_back({static_cast<float>(i), (i % 2) ? amplitude : -amplitude, 0});
  return p;
}

TEST(SimplifyPolyline, KeepsWhatTheToleranceAsksFor) {
  struct Case {
    const char* what;
    std::vector<Vec3> in;
    // The expected count includes both ends. Zigzag(11, 0.1f) strays 0.2 from its end-to-end line,
    // under the 0.25 tolerance, so 2 points remain; at amplitude 0.5 it strays 1.0 and all 11
    // stay.
    float tolerance;
    size_t expected;
  } cases[] = {
      {"collinear points go", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {10, 0}}, 0.01f, 2},
      {"a zigzag within the tolerance flattens", Zigzag(11, 0.1f), 0.25f, 2},
      {"a zigzag beyond the tolerance stays", Zigzag(11, 0.5f), 0.25f, 11},
      {"zero tolerance keeps every corner", {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 0, 4},
      {"two points stay", {{0, 0}, {5, 5}}, 100, 2},
      {"one point stays", {{1, 2}}, 1, 1},
      {"nothing stays nothing", {}, 1, 0},
      {"an L keeps its corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.1f, 3},
  };
  for (const Case& c : cases) {
    auto out = engine::SimplifyPolyline(c.in, c.tolerance);
    EXPECT_EQ(out.size(), c.expected) << c.what;
    // front() and back() are undefined on an empty vector, so the empty case checks the size only.
    if (!c.in.empty()) {
      EXPECT_TRUE(out.front() == c.in.front()) << c.what;
      EXPECT_TRUE(out.back() == c.in.back()) << c.what;
    }
  }
}

TEST(SimplifyPolyline, EveryDroppedPointStaysWithinTolerance) {
  // A wavy rope of many points, as the hint system records it.
  std::vector<Vec3> rope;
  for (int i = 0; i <= 4000; ++i) {
    float t = i / 100.0f;
    rope.push_back({t, std::sin(t) * 2 + std::sin(t * 7) * 0.05f, 0});
  }
  const float tol = 0.1f;
  auto out = engine::SimplifyPolyline(rope, tol);
  EXPECT_LT(out.size(), rope.size() / 10);
  // Each original point lies within the tolerance of the simplified line.
  size_t seg = 0;
  // Both lists run in rising x, so seg only moves forward and one pass pairs each rope point with
  // the simplified segment that spans its x.
  for (const Vec3& p : rope) {
    while (seg + 1 < out.size() && out[seg + 1].x < p.x) ++seg;
    engine::Vec2 a = out[seg].xy(), b = out[std::min(seg + 1, out.size() - 1)].xy();
    engine::Vec2 ab = b - a;
    // Projects p onto the segment, clamped to its ends; a zero-length segment takes t = 0 instead
    // of dividing by zero.
    float t = ab.SqrMagnitude() > 0 ? std::clamp(engine::Vec2::Dot(p.xy() - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f) : 0;
    EXPECT_LE((p.xy() - (a + ab * t)).Magnitude(), tol + 1e-4f);
  }
}

class LineTest : public RenderTest {};

TEST_F(LineTest, PositionsGrowCutAndIgnoreOutOfRange) {
  engine::GameObject* go = world.CreateObject("Rope");
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, {1, 2, 0});
  EXPECT_TRUE(line->GetPosition(1) == Vec3(1, 2, 0));
  EXPECT_TRUE(line->GetPosition(2) == Vec3(0, 0, 0));
  line->SetPosition(3, {9, 9, 9});  // out of range: ignored and reported
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(line->GetPosition(-1) == Vec3(0, 0, 0));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
  std::vector<Vec3> pts{{0, 0}, {1, 0}, {2, 0}, {2, 1}};
  line->SetPositions(pts);
  std::vector<Vec3> two(2);
  EXPECT_EQ(line->GetPositions(two), 2);
  EXPECT_TRUE(two[1] == Vec3(1, 0, 0));
  // (1, 0) lies on the line from (0, 0) to (2, 0) and goes, while the corner at (2, 0) stays, so
  // the length is still 2 + 1.
  line->Simplify(0.01f);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_NEAR(line->Length(), 3.0f, 1e-5f);
}

TEST_F(LineTest, StripHasTheWidthAndColoursAlongTheLine) {
  Rendering(540, 960);
  MakeCamera(4.8f);  // 100 pixels per unit, origin at (270, 480)
  engine::GameObject* go = world.CreateObject("Rope");
  auto* line = go->AddComponent<engine::LineRenderer>();
  std::vector<Vec3> pts{{-1, 0, 0}, {1, 0, 0}};
  line->SetPositions(pts);
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->startColor = engine::Color(1, 0, 0);
  line->endColor = engine::Color(0, 0, 1);
  // Without caps each vertex belongs to one of the two ends, x = 170 or 370, which the loop below
  // relies on.
  line->numCapVertices = 0;
  engine::DrawList list;
  world.GetSubsystem<engine::RenderSystem>()->BuildWorld(list);
  ASSERT_EQ(list.size(), 1u);
  const auto& c = list.commands()[0];
  ASSERT_EQ(c.type, engine::DrawList::Command::Type::Geometry);
  float minY = 1e9f, maxY = -1e9f;
  for (const auto& v : c.vertices) {
    if (std::fabs(v.position.x - 170) < 0.01f) {  // the start: 20 px wide, red
      EXPECT_NEAR(std::fabs(v.position.y - 480), 10, 0.01f);
      EXPECT_TRUE(Near(v.color, {1, 0, 0}, 0.001f));
    } else if (std::fabs(v.position.x - 370) < 0.01f) {  // the end: 60 px wide, blue
      EXPECT_NEAR(std::fabs(v.position.y - 480), 30, 0.01f);
      EXPECT_TRUE(Near(v.color, {0, 0, 1}, 0.001f));
    } else {
      ADD_FAILURE() << "a vertex away from the ends: " << v.position.x;
    }
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // The checks above use the distance from y = 480 and would pass with one edge missing; the full
  // 60 needs the wide end's edges at both 450 and 510.
  EXPECT_NEAR(maxY - minY, 60, 0.01f);
}

TEST_F(LineTest, SharpCornersAreRoundedAndGentleOnesShared) {
  Rendering(540, 960);
  MakeCamera(4.8f);
  engine::GameObject* go = world.CreateObject("Rope");
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->startWidth = line->endWidth = 0.2f;
  line->numCornerVertices = 3;
  line->numCapVertices = 0;
  auto triangles = [&](std::vector<Vec3> pts) {
    line->SetPositions(pts);
    engine::DrawList list;
    world.GetSubsystem<engine::RenderSystem>()->BuildWorld(list);
    // Every three vertices make one triangle. A line with no extent adds no command, so
    // commands()[0] must not be read then.
    return list.empty() ? 0 : static_cast<int>(list.commands()[0].vertices.size() / 3);
  };
  EXPECT_EQ(triangles({{-1, 0}, {0, 0.01f}, {1, 0}}), 4);  // two segments, one shared miter
  EXPECT_EQ(triangles({{-1, 0}, {0, 0}, {0, 1}}), 4 + 4);  // a right angle: a fan of 3+1 triangles
  EXPECT_EQ(triangles({{0, 0}, {0, 0}, {0, 0}}), 0);       // all points in one place: nothing
  // Every vertex of the right angle stays within half the width of the polyline.
  line->SetPositions(std::vector<Vec3>{{-1, 0}, {0, 0}, {0, 1}});
  engine::DrawList list;
  world.GetSubsystem<engine::RenderSystem>()->BuildWorld(list);
  for (const auto& v : list.commands()[0].vertices) {
    engine::Vec2 w{(v.position.x - 270) / 100, (v.position.y - 480) / 100};
    // Distance to the horizontal leg, then to the vertical one; past the corner at the origin it
    // is the distance to the corner itself. A square outer corner at (0.1, -0.1) would be 0.141
    // from both and fail, while a rounded one stays at 0.1.
    float d1 = (w.x <= 0) ? std::fabs(w.y) : w.Magnitude();
    float d2 = (w.y >= 0) ? std::fabs(w.x) : w.Magnitude();
    EXPECT_LE(std::min(d1, d2), 0.1f + 1e-3f);
  }
}

}  // namespace
}  // namespace rendertest
