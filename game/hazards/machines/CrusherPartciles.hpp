#pragma once
// The slap a crusher's head shows when it slams: two pictures (one each side of the slam
// face) that pop up and fade over a short time. Two crushers slamming into each other show
// one slap: the first to slam looks along its slam face and silences the other's next slap.
//
// Template settings: "crusher" (the CrusherBehaviour whose slams it shows; the one on this
// object or a parent when left out), "upperSlap", "lowerSlap" (sprite renderers),
// "upperSlapsSprites", "lowerSlapsSprites" (pictures picked from at random; the renderers
// keep theirs when empty), "animationTime", "castCollider" (a box collider marking the slam
// face; its object's right vector points away from the slam), "castLayer".
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CrusherBehaviour;

class CrusherPartciles : public engine::Component {
 public:
  engine::Ref<CrusherBehaviour> crusher;
  engine::Ref<engine::SpriteRenderer> upperSlap;
  engine::Ref<engine::SpriteRenderer> lowerSlap;
  std::vector<engine::SpriteRef> upperSlapsSprites;
  std::vector<engine::SpriteRef> lowerSlapsSprites;
  float animationTime = 0.15f;
  engine::Ref<engine::BoxCollider2D> castCollider;
  engine::LayerMask castLayer;

  void Start() override;
  void OnDestroy() override;

  // Silences the next slap (for event bindings, and for the crusher slamming into this one).
  void CatchParticles();
  // The slap's tween: 0 ... 1 over animationTime.
  void SetParticleValue(float value);
  void OnCrusherActivated();

  bool ParticlesDisabled() const { return particlesDisabled; }

 private:
  void CatchOtherParticles();

  std::array<engine::RaycastHit2D, 5> castedHits{};
  bool particlesDisabled = false;
  CrusherBehaviour* subscribed = nullptr;
};

}  // namespace game
