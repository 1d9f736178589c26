#pragma once
// A blaster: a steady stream of energy bolts, each `projectileLength` long, with gaps of about
// `gapLength` between them; the first bolt leaves on the first frame.
//
// Template settings: "projectileTemplate" (a template carrying a BlasterProjectile),
// "originPoint" (the muzzle: position and up direction), "projectileLength", "gapLength",
// "projectileSpeed", "shootAudio".
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class Blaster : public engine::Component {
 public:
  engine::TemplateRef projectileTemplate;
  engine::Ref<engine::Transform> originPoint;
  float projectileLength = 1;
  float gapLength = 1;
  float projectileSpeed = 4;
  engine::Ref<engine::AudioSource> shootAudio;

  void Start() override;
  void Update() override;

  // Seconds from one bolt to the next.
  float cycleTime() const { return cycleTime_; }

 private:
  void Shoot();
  float cycleTime_ = 0;
  float timer_ = 0;
};

}  // namespace game
