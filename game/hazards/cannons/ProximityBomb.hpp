#pragma once
// A mine: the first contact of something on `triggerMask` with its trigger collider sets off
// its Bomb once, and the mine is gone.
//
// Template setting: "triggerMask" (the layers that set it off; every layer when not given).
// The Bomb sits on the same object.
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"

namespace game {

class Bomb;

class ProximityBomb : public engine::Component {
 public:
  engine::LayerMask triggerMask = engine::LayerMask::All();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  Bomb* bomb = nullptr;
};

}  // namespace game
