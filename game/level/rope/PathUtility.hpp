#pragma once
// Resampling, smoothing and measuring of point lists: the rope's display points and
// length, and the clean-up of the graph routers' paths. Every operation is static; none
// allocates unless it returns a new array.
//
// "Arrays" are 3D points (the rope's have z = 0); growable lists are 2D points.
#include "engine/core/Math.hpp"

#include <span>
#include <vector>

namespace game {

class PathUtility {
 public:
  PathUtility() = delete;

  // Sum of the distances between consecutive points; 0 for fewer than two points.
  static float PathLenght(const std::vector<engine::Vec2>& path);

  // Removes, in place, the middle point of every three consecutive points whose x values
  // are exactly equal or whose y values are exactly equal (vertical and horizontal runs
  // keep only their ends). Diagonal runs are left alone.
  static void FixPath(std::vector<engine::Vec2>& path);

  // Number of points after cutting every segment of `path` into `steps` pieces:
  // L + (steps - 1) * (L - 1) for L points; 0 for an empty path. Fewer than one piece
  // per segment counts as one.
  static int SplitedPathLenght(std::span<const engine::Vec3> path, int steps);

  // Writes `path` with every segment cut into `steps` equal pieces into the first
  // SplitedPathLenght(path, steps) entries of `splitedPath`, which is grown when it is
  // shorter (never shrunk). `path` must not share storage with `splitedPath`.
  static void PathSpliter(std::span<const engine::Vec3> path, int steps, std::vector<engine::Vec3>& splitedPath);

  // A new array of SplitedPathLenght(path, steps) points filled by PathSpliter.
  static std::vector<engine::Vec3> SplitPath(std::span<const engine::Vec3> path, int steps);

  // Like PathSpliter, but into the existing entries of `targetArray` without ever
  // allocating. When the split would not fit, `steps` is lowered to the largest number
  // of pieces per segment that does. Returns the number of points written. A target
  // shorter than the path itself gets the path's first points only (with a warning in
  // the log). `path` must not share storage with `targetArray`.
  static int SplitNoAlloc(std::span<const engine::Vec3> path, int steps, std::vector<engine::Vec3>& targetArray);

  // One forward pass over the first `pathPoints` entries, in place: each inner point
  // becomes the mean of its predecessor (already smoothed), itself and its successor.
  // The first and the last of those points never move; fewer than 3 entries: no change.
  static void SmoothPath(std::span<engine::Vec3> points, int pathPoints);

  // SmoothPath(points, lenght) repeated `steps` times.
  static void SmoothNoAlloc(std::span<engine::Vec3> points, int lenght, int steps);

  // SmoothPath over the whole array repeated `steps` times; returns the same array.
  static std::vector<engine::Vec3>& Smooth(std::vector<engine::Vec3>& points, int steps);

  // A new array of 2n - 1 points: the given points at even indexes, the midpoint of
  // each pair of neighbours at the odd index between them (empty for no points).
  static std::vector<engine::Vec3> DoubleVerrtices(std::span<const engine::Vec3> points);

  // DoubleVerrtices applied `steps` times (a copy for steps <= 0).
  static std::vector<engine::Vec3> IncreaseVertices(std::span<const engine::Vec3> points, int steps);

  // Samples the Bezier curve whose control points are `arrayToCurve`: n * m points
  // evenly spread in t from 0 to 1, m = smoothness raised to at least 1 and rounded to
  // the nearest integer (halves to even).
  static std::vector<engine::Vec3> MakeSmoothCurve(std::span<const engine::Vec3> arrayToCurve, float smoothness);
};

}  // namespace game
