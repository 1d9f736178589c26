#pragma once
// A line through a list of points (the rope, hint paths), drawn as a triangle strip whose
// width and colour go from the start values at the first point to the end values at the
// last, measured along the line's length. Corners get rounded joins of a few vertices.
// With a texture the picture is stretched once along the whole line (Stretch) or repeated
// every `textureTileLength` world units (Tile), across the width from bottom to top.
#include <span>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

// Ramer–Douglas–Peucker: the points that keep every dropped point within `tolerance` (world
// units, measured in x-y) of the simplified line. The first and last points always stay.
std::vector<Vec3> SimplifyPolyline(std::span<const Vec3> points, float tolerance);

// A strip of points with their width and colour; builds the triangles of lines and trails.
struct StripPoint {
  Vec2 position;  // world units
  float width = 0.1f;
  Color color = Color::White();
  float u = 0;  // texture coordinate along the strip
};
// Screen triangles of a strip; `joinVertices`: extra vertices per round corner and cap.
void BuildStrip(std::span<const StripPoint> points, const DrawContext& ctx, int joinVertices, int capVertices,
                std::vector<Vertex>& out);

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are local to the object's transform
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  SpriteRef texture;  // none: plain colour
  LineTextureMode textureMode = LineTextureMode::Stretch;
  float textureTileLength = 1;  // world units per repeat in Tile mode
  int numCornerVertices = 2;    // rounding of the joins
  int numCapVertices = 0;       // rounding of the ends

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows (new points at the origin) or cuts the list.
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;    // the origin for an index out of range
  void SetPosition(int index, Vec3 p);  // ignored (logged) out of range
  void SetPositions(std::span<const Vec3> points);
  // Copies up to out.size() points; returns how many.
  int GetPositions(std::span<Vec3> out) const;
  std::vector<Vec3> GetPositions() const { return positions; }
  // Replaces the points by their Ramer–Douglas–Peucker simplification.
  void Simplify(float tolerance);
  // The length of the line in world units (x-y).
  float Length() const;

  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
