#pragma once
// Drives its object's 2D body along a VertexPath at moveSpeed units per second: it stops at the
// ends (One), jumps back to the other end (Loop) or turns round (Reverse); it keeps its turn
// (Original), turns its up direction along the path's normal (RotateToPath) or spins (Self).
// It starts at startPositionPercent of the path, placed before its first frame (when every
// path creator of the level has made its path). MoveLeft, MoveRight and Stop are for event
// bindings.
//
// Template settings: "path" (the object with the VertexPath; not the walker's own object or a
// child of it, which would move with it), "walkType", "rotationType", "selfRotationSpeed"
// (degrees per second), "startPositionPercent", "angleOffset" (degrees), "moveDirection"
// (+1, -1, 0), "moveSpeed".
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class VertexPath;

enum class WalkType { One = 0, Loop = 1, Reverse = 2 };
enum class RotationType { Original = 0, RotateToPath = 1, Self = 2 };

class PathWalker : public engine::Component {
 public:
  engine::Ref<VertexPath> path;
  WalkType walkType = WalkType::One;
  RotationType rotationType = RotationType::Original;
  float selfRotationSpeed = 0;
  float startPositionPercent = 0;
  float angleOffset = 0;
  int moveDirection = 1;
  float moveSpeed = 1;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void MoveLeft() { moveDirection = -1; }
  void MoveRight() { moveDirection = 1; }
  void Stop() { moveDirection = 0; }

  float DistanceTraveled() const { return distanceTraveled; }

 private:
  engine::Rigidbody2D* rigidbody = nullptr;
  float distanceTraveled = 0;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::WalkType,
                  {{"One", game::WalkType::One}, {"Loop", game::WalkType::Loop}, {"Reverse", game::WalkType::Reverse}});
ENGINE_ENUM_NAMES(game::RotationType, {{"Original", game::RotationType::Original},
                                       {"RotateToPath", game::RotationType::RotateToPath},
                                       {"Self", game::RotationType::Self}});
