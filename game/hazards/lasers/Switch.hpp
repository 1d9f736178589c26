#pragma once
// A one-shot lever: the first robber that passes through its trigger throws it. It plays its
// click, shows its switched pictures, turns the lever arm, and raises OnChangeState once, bound
// on the level to whatever the lever controls (a laser's DisableLaser, ...). Nothing else
// throws it, and it never goes back.
//
// Template settings:
//   "leverTransform":       path to the lever arm
//   "leverRotationMinMax":  the arm's angle in degrees: x before, y after switching
//   "leverRenderer", "baseRenderer": paths to the lever's and the base's sprite renderers
//   "switchedBaseSprite", "switchedLeverSprite": the pictures after switching
//   "OnChangeState":        calls made when it is switched
// The click is the audio source on the lever's own object.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class AudioSource;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Switch : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<engine::Transform> leverTransform;
  engine::Vec2 leverRotationMinMax{0, 0};
  engine::Ref<engine::SpriteRenderer> leverRenderer;
  engine::Ref<engine::SpriteRenderer> baseRenderer;
  engine::SpriteRef switchedBaseSprite;
  engine::SpriteRef switchedLeverSprite;
  std::vector<engine::UiCall> OnChangeStateCalls;
  // Listeners added by code, called before the template's calls.
  engine::Event<> OnChangeState;

  // --- state ---
  bool switched = false;
  int robberLayer = -1;
  engine::AudioSource* switchAudio = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
