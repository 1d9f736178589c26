#pragma once
// A freezer: a nozzle that blows a cold jet `size` units along its up direction. Every physics
// step a circle of radius 0.9 is cast along the jet: robbers in it die frozen, and frozen
// bodies in it are pushed along with getDirection(). The freezer's own body carries the tag
// FREEZE, so a robber touching the nozzle dies by the tag rule with the same push. The jet's
// particle systems (children) live size × 0.6 seconds, so the mist reaches the jet's end.
//
// Template settings: "size", "powerModifier".
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/hazards/IFreezerDirection.hpp"

namespace engine {
class BoxCollider2D;
}

namespace game {

class Freezer : public engine::Component, public IFreezerDirection {
 public:
  static constexpr float kJetRadius = 0.9f;
  static constexpr int kMostHits = 5;  // robbers and frozen bodies dealt with in one step

  float size = 1;
  float powerModifier = 1;

  void Start() override;
  void FixedUpdate() override;

  // (endPoint - position) normalised × powerModifier.
  engine::Vec2 getDirection() const override;
  // Every particle system of the freezer lives size × 0.6 seconds.
  void setParticlesLenght();
  // Authoring aid: the box collider covers the jet (offset (x, size / 2), height size).
  void UpdateFreezerCollider();

  engine::Vec3 EndPoint() const { return endPoint; }

 private:
  engine::BoxCollider2D* collider = nullptr;
  engine::Vec3 endPoint;
  // The nearest kMostHits, and a place for the nozzle's own collider, which the cast starts in.
  std::array<engine::RaycastHit2D, kMostHits + 1> hits{};
};

}  // namespace game
