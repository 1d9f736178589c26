#pragma once
// A blast: everything on `explosionMask` within `explosionRadius` that can explode
// (Explodable) explodes. A one-time blast also removes the bomb's own object; its sound is
// moved off the bomb first so that it plays to its end.
//
// Template settings: "explosionRadius", "explosionMask", "explosionParicles" (a
// ParticleSystemDetacher, detached on the blast), "explosionAudio", "onExplosion" (calls made
// after each blast).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class ParticleSystemDetacher;

class Bomb : public engine::Component {
 public:
  float explosionRadius = 2;
  engine::LayerMask explosionMask;
  engine::Ref<ParticleSystemDetacher> explosionParicles;
  engine::Ref<engine::AudioSource> explosionAudio;
  // Listeners added by code, called before the template's calls.
  engine::Event<> onExplosion;
  std::vector<engine::UiCall> onExplosionCalls;

  // Sets off the blast. A one-time bomb goes off once only: later calls do nothing.
  void Explode(bool oneTimeExplosion);

  bool spent() const { return spent_; }

 private:
  bool spent_ = false;      // a one-time blast has happened
  bool exploding_ = false;  // inside Explode (a blast that reaches its own bomb does not loop)
};

}  // namespace game
