#pragma once
// A prop's knock: the audio source on the same object plays from its start whenever a solid
// contact with the prop begins, whatever touched it.
//
//   {"type": "CollisionAudio"}  next to  {"type": "AudioSource", "clip": "props/bump", ...}
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class AudioSource;
struct Collision2D;
}  // namespace engine

namespace game {

class CollisionAudio : public engine::Component {
 public:
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  engine::AudioSource* source() const { return source_.get(); }

 private:
  engine::Ref<engine::AudioSource> source_;  // on the same object, taken at creation
};

}  // namespace game
