#pragma once
// The hint's hand: it slides once along the level's recorded solution at SlidingSpeed world
// units per second, leaving a trail, and disappears half a second after it arrived; the trail
// stays, so the way can still be traced. The object carries the hand's sprite renderer and
// the trail renderer; both are hidden until the hand first moves.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/platform/Result.hpp"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class HintPathFollower : public engine::Component {
 public:
  // Seconds the hand stays on the last point before it disappears.
  static constexpr float HIDE_DELAY = 0.5f;

  // --- state ---
  float SlidingSpeed = 0;   // world units per second
  float totalDistance = 0;  // length of PathPoints, set by LerpOverDistance
  std::vector<engine::Vec2> PathPoints;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Awake() override;

  // Starts the slide along `PathPoints` (once per level run: a later call does nothing).
  void Initialize(std::vector<engine::Vec2> PathPoints, float SlidingSpeed);

  // The point at the share `time` (clamped to 0..1) of the length of the polyline `vectors`,
  // with z = 0; sets totalDistance to that length when the point lies inside a segment of
  // some length. Fails for an empty polyline.
  engine::Result<engine::Vec3> LerpOverDistance(const std::vector<engine::Vec2>& vectors, float time);

  // Whether the hand has started its one slide.
  bool started() const { return started_; }

 private:
  engine::Routine HandSlide();
  // Takes the two renderers of the object (when they were not taken yet) and hides them.
  void TakeRenderers();
  bool started_ = false;
};

}  // namespace game
