// The split of polygon outlines into convex pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsInternal.hpp"

namespace marrowby_test {
namespace {

using engine::Vec2;

// Half the sum of the cross products of neighbouring corners. The sign gives the direction: the
// unit square counts 1 when listed counter-clockwise and -1 when clockwise.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Expects counter-clockwise corners: no corner may then turn right. The small tolerance lets
// corners on a straight line pass despite rounding.
bool Convex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
  }
  return true;
}

// Starts at (radius, 0) and goes round counter-clockwise.
std::vector<Vec2> RegularPolygon(int corners, float radius) {
  std::vector<Vec2> p;
  for (int i = 0; i < corners; ++i) {
    float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(corners);
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

struct Outline {
  const char* what;
  std::vector<Vec2> points;
  float area;        // expected total area
  std::size_t most;  // at most this many pieces
};

TEST(PolygonSplit, PiecesAreConvexSmallAndCoverTheOutline) {
  // Twelve triangles with two sides of 1 and an angle of 30° between them: 0.5 · 12 · 0.5 = 3.
  const float twelveGon = 0.5f * 12 * std::sin(2 * engine::kPi / 12);
  const Outline outlines[] = {
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
      {"a U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5, 3},
      {"a convex outline with twelve corners", RegularPolygon(12, 1), twelveGon, 2},
      {"a star", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}, 12, 5},
      {"repeated and straight-line corners", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4, 1},
  };
  for (const Outline& o : outlines) {
    SCOPED_TRACE(o.what);
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_TRUE(engine::physics_detail::DecomposePolygon(o.points, 8, pieces));
    ASSERT_FALSE(pieces.empty());
    // Twelve corners with at most 8 per piece need one cut. It adds two shared corners, and 14 fit
    // into two pieces.
    EXPECT_LE(pieces.size(), o.most);
    float total = 0;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(Convex(piece));
      EXPECT_GT(Area(piece), 0);  // counter-clockwise
      total += Area(piece);
    }
    // Together with the checks on each piece, the sum shows up gaps and overlaps that change the
    // total area.
    EXPECT_NEAR(total, o.area, 1e-4f);
  }
}

TEST(PolygonSplit, BrokenOutlinesAreReported) {
  std::vector<std::vector<Vec2>> pieces;
  EXPECT_FALSE(engine::physics_detail::DecomposePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, 8, pieces));
  EXPECT_TRUE(pieces.empty());
  // Three corners, but all on one line, so there is no area to cover and no piece is made.
  EXPECT_FALSE(engine::physics_detail::DecomposePolygon(std::vector<Vec2>{{0, 0}, {1, 0}, {3, 0}}, 8, pieces));
  EXPECT_TRUE(pieces.empty());
  // A bow tie crosses itself: reported, but split as well as it goes.
  EXPECT_FALSE(engine::physics_detail::DecomposePolygon(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces));
}

}  // namespace
}  // namespace marrowby_test
