/*
 * Measures, cleans, subdivides and smooths polylines, holding no state between calls. SplitCount
 * fixes the size of a subdivided path and PathSpliter fills exactly that many entries; SplitPath
 * gives it a fresh vector, while SplitNoAlloc lowers the piece count until the result fits the
 * caller's buffer. Smoothing works in place on such a list, whereas DoubleVerrtices and
 * MakeSmoothCurve build new ones.
 */
#include "game/level/rope/PathUtility.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// L + (steps - 1) * (L - 1), wide enough not to overflow for any int steps.
std::int64_t SplitCount(std::size_t pointCount, int steps) {
  // Without this, an empty path cut in 30 pieces would count as 0 + 29 * -1 = -29.
  if (pointCount == 0) return 0;
  const auto points = static_cast<std::int64_t>(pointCount);
  const std::int64_t pieces = std::max(steps, 1);
  // Neighbouring segments share a corner: 4 points in 30 pieces need 4 + 29 * 3 = 91 entries.
  return points + (pieces - 1) * (points - 1);
}

// The engine's points compare approximately; the routers' clean-up wants exact equality.
bool SameValue(float a, float b, float c) { return a == b && b == c; }

}  // namespace

float PathUtility::PathLenght(const std::vector<Vec2>& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += Vec2::Distance(path[i - 1], path[i]);
  return length;
}

// Drops the middle of three consecutive points with exactly equal x or equal y; slanted straight
// runs stay, and so do both ends. For (0,0), (1,0), (3,0), (3,2) the step i = 1 finds nothing,
// then i = 0 removes (1,0). Below three points i starts negative and nothing happens.
void PathUtility::FixPath(std::vector<Vec2>& path) {
  // Walking backwards keeps the indexes of the points still to be tested valid.
  for (auto i = static_cast<std::ptrdiff_t>(path.size()) - 3; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    if (SameValue(path[k + 2].x, path[k + 1].x, path[k].x) || SameValue(path[k + 2].y, path[k + 1].y, path[k].y))
      path.erase(path.begin() + i + 1);
  }
}

int PathUtility::SplitedPathLenght(std::span<const Vec3> path, int steps) {
  const std::int64_t count = SplitCount(path.size(), steps);
  return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

// The path must not view splitedPath itself, since output would overwrite corners before they are
// read.
void PathUtility::PathSpliter(std::span<const Vec3> path, int steps, std::vector<Vec3>& splitedPath) {
  if (path.empty()) return;
  const int pieces = std::max(steps, 1);
  const auto total = static_cast<std::size_t>(SplitedPathLenght(path, pieces));
  // The buffer only grows; entries past total keep their old values, so size() does not tell where
  // the path ends.
  if (splitedPath.size() < total) splitedPath.resize(total);

  const std::size_t segments = path.size() - 1;
  const auto stride = static_cast<std::size_t>(pieces);
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec3 from = path[i];
    const Vec3 delta = (path[i + 1] - from) / static_cast<float>(pieces);
    // Segment i fills its own stride: with 30 pieces, segment 2 writes entries 60 to 89 and leaves
    // its end corner to the next segment.
    Vec3* out = splitedPath.data() + stride * i;
    out[0] = from;
    for (int j = 1; j < pieces; ++j) out[j] = from + delta * static_cast<float>(j);
  }
  // No segment writes its own end, so the last corner is added here; for a single point this is
  // the only write.
  splitedPath[total - 1] = path.back();
}

std::vector<Vec3> PathUtility::SplitPath(std::span<const Vec3> path, int steps) {
  std::vector<Vec3> result(static_cast<std::size_t>(SplitedPathLenght(path, steps)));
  PathSpliter(path, steps, result);
  return result;
}

int PathUtility::SplitNoAlloc(std::span<const Vec3> path, int steps, std::vector<Vec3>& targetArray) {
  const std::size_t pointCount = path.size();
  const std::size_t capacity = targetArray.size();
  if (pointCount == 0) return 0;

  if (capacity < pointCount) {
    // Not even the corners fit: keep the start of the rope rather than overrun.
    engine::Log::Warning("PathUtility::SplitNoAlloc: " + std::to_string(pointCount) +
                         " points do not fit a buffer of " + std::to_string(capacity) +
                         "; only the first ones are kept.");
    std::copy_n(path.begin(), capacity, targetArray.begin());
    return static_cast<int>(capacity);
  }

  int pieces = std::max(steps, 1);
  if (SplitCount(pointCount, pieces) > static_cast<std::int64_t>(capacity)) {
    // The largest number of pieces per segment that fits; here pointCount >= 2,
    // since a single point always fits a non-empty buffer.
    const double room = static_cast<double>(capacity - pointCount) / static_cast<double>(pointCount - 1);
    // With 20000 entries and 1001 points, room is 18.999 and pieces becomes 19, needing 19001
    // entries; 20 pieces would need 20001. The loop below corrects any rounding upwards.
    pieces = static_cast<int>(std::floor(room + 1.0));
    while (pieces > 1 && SplitCount(pointCount, pieces) > static_cast<std::int64_t>(capacity)) --pieces;
  }
  // The count now fits, so PathSpliter does not resize the buffer.
  PathSpliter(path, pieces, targetArray);
  return SplitedPathLenght(path, pieces);
}

// Averages inner points front to back, so points[k - 1] is already smoothed when used: x values 0,
// 3, 0, 0 become 0, 1, 1/3, 0. Both ends stay fixed, which keeps the displayed rope attached to
// its start and hook.
void PathUtility::SmoothPath(std::span<Vec3> points, int pathPoints) {
  if (points.size() < 3) return;
  const auto count = std::min(static_cast<std::ptrdiff_t>(pathPoints), static_cast<std::ptrdiff_t>(points.size()));
  for (std::ptrdiff_t i = 1; i < count - 1; ++i) {
    const auto k = static_cast<std::size_t>(i);
    points[k] = (points[k - 1] + points[k] + points[k + 1]) / 3.0f;
  }
}

void PathUtility::SmoothNoAlloc(std::span<Vec3> points, int lenght, int steps) {
  for (int s = 0; s < steps; ++s) SmoothPath(points, lenght);
}

std::vector<Vec3>& PathUtility::Smooth(std::vector<Vec3>& points, int steps) {
  const auto length = static_cast<int>(std::min<std::size_t>(points.size(), std::numeric_limits<int>::max()));
  SmoothNoAlloc(points, length, steps);
  return points;
}

std::vector<Vec3> PathUtility::DoubleVerrtices(std::span<const Vec3> points) {
  if (points.empty()) return {};
  std::vector<Vec3> result(points.size() * 2 - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    result[2 * i] = points[i];
    if (i + 1 < points.size()) result[2 * i + 1] = (points[i] + points[i + 1]) * 0.5f;
  }
  return result;
}

std::vector<Vec3> PathUtility::IncreaseVertices(std::span<const Vec3> points, int steps) {
  std::vector<Vec3> result(points.begin(), points.end());
  // Each pass turns n points into 2n - 1, so 3 points grow to 5, then 9; the size nearly doubles
  // per step.
  for (int s = 0; s < steps; ++s) result = DoubleVerrtices(result);
  return result;
}

// Treats the whole input as one Bezier curve, so inner points pull the curve without generally
// lying on it. Work per sample grows with the square of the control count.
std::vector<Vec3> PathUtility::MakeSmoothCurve(std::span<const Vec3> arrayToCurve, float smoothness) {
  const std::size_t controlCount = arrayToCurve.size();
  if (controlCount == 0) return {};
  // At least one sample per control point (NaN counts as 1); the upper cap only keeps
  // the conversion to an integer defined.
  constexpr float kMaxSamplesPerPoint = 1.0e6f;
  const float raised = smoothness >= 1.0f ? std::min(smoothness, kMaxSamplesPerPoint) : 1.0f;
  const auto perPoint = static_cast<std::size_t>(std::nearbyint(raised));  // halves to even
  const std::size_t sampleCount = controlCount * perPoint;

  std::vector<Vec3> curve(sampleCount);
  std::vector<Vec3> work(controlCount);
  for (std::size_t i = 0; i < sampleCount; ++i) {
    // Dividing by sampleCount - 1 puts the first sample at t = 0 and the last at t = 1, on the end
    // points; a lone sample would otherwise compute 0 / 0.
    const float t = sampleCount == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(sampleCount - 1);
    // Folding overwrites work, so each sample needs a fresh copy of the control points.
    std::copy(arrayToCurve.begin(), arrayToCurve.end(), work.begin());
    // De Casteljau: fold the control polygon down to a single point.
    for (std::size_t j = controlCount - 1; j > 0; --j)
      for (std::size_t k = 0; k < j; ++k) work[k] = work[k] * (1.0f - t) + work[k + 1] * t;
    curve[i] = work[0];
  }
  return curve;
}

}  // namespace game
