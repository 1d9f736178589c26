/*
 * Advances a phase by the fixed step and hands the resulting angle to the turning body, after
 * Start has laid out the rod and set the first angle. rotationTime counts degrees in a full circle
 * but radians in a swing, so fullCircle must not change while the pendulum runs.
 */
#include "game/hazards/movers/Pendulum.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

using engine::Vec3;

void Pendulum::Start() {
  SetRodLength();
  // One unit is a quarter turn of phase: startPosition 1 gives pi/2, whose sine is 1, so the body
  // begins at +angleRange.
  startAngle = startPosition * engine::kPi * 0.5f;
  rotationTime = 0;
  if (engine::Rigidbody2D* part = rotationPart.get()) part->SetRotation(fullCircle ? 0.0f : AngleAt(0));
}

// FixedUpdate adds up its own phase instead of calling this, so a change to either formula has to
// be made in both.
float Pendulum::AngleAt(float seconds) const {
  if (fullCircle) return seconds * rotationSpeed * 57.29578f;
  return angleRange * std::sin(seconds * rotationSpeed + startAngle);
}

void Pendulum::SetRodLength() {
  engine::Rigidbody2D* part = rotationPart.get();
  engine::Transform* end = rodEnd.get();
  if (!part || !end) return;
  const engine::Transform& pivot = part->transform();
  const Vec3 from = pivot.position();
  end->SetPosition(from - pivot.up() * rodLength);
  if (engine::SpriteRenderer* rod = rodRenderer.get()) {
    const Vec3 to = end->position();
    rod->transform().SetPosition((from + to) * 0.5f);
    // With an unturned pivot at y 5 and rodLength 3, the end lies at 2, the rod's centre at 3.5
    // and its height is 3.
    rod->size.y = (to - from).Magnitude();
  }
}

void Pendulum::FixedUpdate() {
  engine::Rigidbody2D* part = rotationPart.get();
  if (!part) return;
  const float s = engine::Time::fixedDeltaTime() * rotationSpeed;
  if (fullCircle) {
    rotationTime += s * 57.29578f;
    part->MoveRotation(rotationTime);
  } else {
    rotationTime += s;
    part->MoveRotation(angleRange * std::sin(rotationTime + startAngle));
  }
}

}  // namespace game
