/*
 * Moves the hand along a polyline at constant speed by turning the distance slid into a share of
 * the total length. Initialize checks the points and sets off the coroutine HandSlide, which asks
 * LerpOverDistance for a position each frame. That method also stores totalDistance, the limit of
 * the slide's loop, so it has to run once before the loop starts.
 */
#include "game/hints/HintPathFollower.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

void HintPathFollower::Awake() { TakeRenderers(); }

void HintPathFollower::TakeRenderers() {
  if (!trailRenderer) {
    trailRenderer = gameObject().GetComponent<engine::TrailRenderer>();
    if (auto* trail = trailRenderer.get()) {
      trail->Clear();
      trail->SetEnabled(false);
    }
  }
  if (!spriteRenderer) {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* hand = spriteRenderer.get()) hand->SetEnabled(false);
  }
}

void HintPathFollower::Initialize(std::vector<Vec2> points, float speed) {
  // Repeated here so that the renderers are known even if Awake has not run yet; those already
  // taken are left alone.
  TakeRenderers();
  // The hand slides at most once per level run; its trail stays switched on after it.
  if (started_ || (trailRenderer && trailRenderer->enabled())) return;
  // The small share above 0 matters: a share of 0 returns early without setting totalDistance, and
  // the slide would end at once. A failure leaves started_ false, so a later call with points can
  // still begin the slide.
  engine::Result<Vec3> first = LerpOverDistance(points, 0.01f);
  if (!first) {
    engine::Log::Error("The hint's hand on '" + gameObject().name() + "' cannot slide: " + first.error() +
                       "; the hint is not shown");
    return;
  }
  SlidingSpeed = speed;
  PathPoints = std::move(points);
  // The object is on the path before HandSlide clears and enables the trail, which keeps the jump
  // from its old place out of the trail.
  transform().SetPosition(*first);
  started_ = true;
  StartCoroutine(HandSlide());
}

engine::Routine HintPathFollower::HandSlide() {
  if (auto* trail = trailRenderer.get()) {
    trail->Clear();
    trail->SetEnabled(true);
  }
  if (auto* hand = spriteRenderer.get()) hand->SetEnabled(true);
  float s = 0;
  // With a single point or only coinciding points totalDistance stays 0, so the loop and its
  // division are skipped. SlidingSpeed must be above 0 for s to reach the end.
  while (s < totalDistance) {
    transform().SetPosition(LerpOverDistance(PathPoints, engine::Mathf::Clamp01(s / totalDistance)).value());
    co_await engine::WaitForEndOfFrame();
    s += engine::Time::deltaTime() * SlidingSpeed;
  }
  // The last step falls short of the end by up to a frame's slide: the hand and the trail
  // reach the finish.
  transform().SetPosition(LerpOverDistance(PathPoints, 1).value());
  co_await engine::WaitForSeconds(HIDE_DELAY);
  if (auto* hand = spriteRenderer.get()) hand->SetEnabled(false);
}

engine::Result<Vec3> HintPathFollower::LerpOverDistance(const std::vector<Vec2>& vectors, float time) {
  const float t = engine::Mathf::Clamp01(time);
  if (vectors.empty()) return engine::Fail("Vectors input must have at least one value");
  if (vectors.size() == 1 || t == 0) return Vec3(vectors.front());
  if (t == 1) return Vec3(vectors.back());
  const std::size_t segments = vectors.size() - 1;
  float length = 0;
  for (std::size_t i = 0; i < segments; ++i) length += Vec2::Distance(vectors[i], vectors[i + 1]);
  float a = t * length;
  std::size_t i = 0;
  // Walk on while the point lies beyond the segment; the last segment holds what rounding leaves.
  for (; i + 1 < segments; ++i) {
    const float segment = Vec2::Distance(vectors[i], vectors[i + 1]);
    // For (0,0), (3,0), (3,4) and t = 0.5, a is 3.5 of 7. The first segment takes 3, and the
    // remaining 0.5 of the second's 4 gives (3, 0.5).
    if (a - segment <= 0) break;
    a -= segment;
  }
  const float segment = Vec2::Distance(vectors[i], vectors[i + 1]);
  // Avoids dividing by zero when the segment's two points coincide; totalDistance keeps its
  // earlier value.
  if (segment == 0) return Vec3(vectors[i]);
  totalDistance = length;
  return Vec3(Vec2::Lerp(vectors[i], vectors[i + 1], std::min(1.0f, a / segment)));
}

}  // namespace game
