#pragma once
// A trail behind a moving object (the hint hand): while emitting, the object's position is
// recorded each frame (when it moved at least minVertexDistance), and each point fades away
// `time` seconds after it was made. The newest point has the start width and colour, the
// oldest the end ones.
#include <deque>

#include "engine/core/Resources.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 1.0f;  // seconds a point lives
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;
  bool autodestruct = false;  // destroy the object once it stopped and the trail is gone
  SpriteRef texture;
  int numCornerVertices = 2;
  int numCapVertices = 2;

  // Removes every point.
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;

  void LateUpdate() override;
  void OnEnable() override;
  void Draw(DrawContext& ctx) override;

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  void Expire(double now);
  std::deque<Point> points_;
  bool hadPoints_ = false;
};

}  // namespace engine
