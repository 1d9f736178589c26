/*
 * Stretches an electric arc between two posts and turns it on and off on a countdown. Awake sets
 * the first state; Update then refits the arc each frame, ties the end post to the next segment's
 * start post and, when asked, flips the state as time runs out. Initialize moves the posts and
 * picks their pictures. The posts' world positions drive the arc, and isWallActive says whether it
 * is live.
 */
#include "game/hazards/machines/ElectricWallSegment.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Degrees counterclockwise from the x axis: (0, 0) to (0, 2) gives 90, and two equal points give
// 0.
float LineAngle(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian; }

void ShowRenderer(const engine::Ref<engine::SpriteRenderer>& r, bool on) {
  if (engine::SpriteRenderer* renderer = r.get()) renderer->SetEnabled(on);
}

}  // namespace

void ElectricWallSegment::Awake() {
  activateSound = GetComponentInParent<engine::AudioSource>();
  if (engine::SpriteRenderer* arc = electricity.get()) {
    arc->SetFloat("_scale", ArcWidth());
    arc->SetFloat("_timeOffset", engine::Random::Range(0.0f, 1000.0f));
  }
  if (startDisabled) {
    SwitchArc(false);
    // The start wait lengthens the first phase only: with startWait 1 and inactiveTime 2 the first
    // switch comes after 3 seconds.
    timer = startWait + inactiveTime;
  } else {
    isWallActive = true;  // live from the start, without the switching sound
    timer = startWait + activeTime;
  }
  PlaceArc();
}

void ElectricWallSegment::Update() {
  if (engine::SpriteRenderer* arc = electricity.get()) arc->SetFloat("_scale", ArcWidth());
  PlaceArc();
  if (engine::Transform* next = nextSegmentStartTransform.get())
    if (engine::Transform* end = endTransform.get()) end->SetPosition(next->position());
  if (changeActiveState) {
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
      SwitchArc(!isWallActive);
      // SwitchArc has already flipped isWallActive, so this picks the length of the phase just
      // begun.
      timer = isWallActive ? activeTime : inactiveTime;
    }
  }
}

Vec2 ElectricWallSegment::StartPoint() const {
  const engine::Transform* t = startTransform.get();
  return (t ? t->position() : transform().position()).xy();
}

Vec2 ElectricWallSegment::EndPoint() const {
  const engine::Transform* t = endTransform.get();
  return (t ? t->position() : transform().position()).xy();
}

// Posts 2 apart with circleSize 0.3 leave 1.4. Closer than 0.6 the result is negative, which
// PlaceArc raises to zero for the sprite's size.
float ElectricWallSegment::ArcWidth() const { return Vec2::Distance(StartPoint(), EndPoint()) - 2 * circleSize; }

void ElectricWallSegment::PlaceArc() {
  engine::SpriteRenderer* arc = electricity.get();
  if (!arc) return;
  const Vec2 a = StartPoint(), b = EndPoint();
  engine::Transform& t = arc->transform();
  const Vec3 at = t.position();
  t.SetPosition(Vec3{(a.x + b.x) / 2, (a.y + b.y) / 2, at.z});
  arc->size.x = std::max(ArcWidth(), 0.0f);
  t.SetEulerAngles({0, 0, LineAngle(a, b)});
}

void ElectricWallSegment::SwitchArc(bool on) {
  isWallActive = on;
  if (engine::SpriteRenderer* arc = electricity.get()) arc->gameObject().SetActive(on);
  if (on)
    if (engine::AudioSource* sound = activateSound.get()) sound->Play();
}

void ElectricWallSegment::Initialize(Vec2 start, Vec2 end, SegmentType type) {
  engine::Transform* s = startTransform.get();
  engine::Transform* e = endTransform.get();
  if (s) s->SetLocalPosition(start);
  if (e) e->SetLocalPosition(end);
  PlaceArc();
  const Vec3 turned{0, 0, LineAngle(start, end)};
  const bool freeStart = type == SegmentType::Left || type == SegmentType::OneSegment;
  const bool endShown = type == SegmentType::Right || type == SegmentType::OneSegment;
  ShowRenderer(startLeftSprite, freeStart);
  ShowRenderer(startMiddleSprite, !freeStart);
  // At a joint the next segment's start post is the one drawn, so this end post is hidden; its
  // transform still marks where the arc ends.
  if (e) e->gameObject().SetActive(endShown);
  // A joint post goes back to zero, which clears an angle left from an earlier use of the segment.
  if (s) s->SetLocalEulerAngles(freeStart ? turned : Vec3{0, 0, 0});
  if (e && endShown) e->SetLocalEulerAngles(turned);
}

}  // namespace game
