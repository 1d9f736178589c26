/*
 * Throws a lever once. Awake sets the arm to its resting angle, and the first collider on the
 * Robber layer to enter the trigger sets switched before any listener runs, so a listener that
 * leads back here finds the lever already thrown.
 */
#include "game/hazards/lasers/Switch.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {
void TurnLever(engine::Transform* lever, float degrees) {
  if (lever) lever->SetLocalRotation(engine::Quat::RotationZ(degrees));
}
}  // namespace

void Switch::Awake() {
  robberLayer = engine::Layers::NameToLayer("Robber");
  TurnLever(leverTransform.get(), leverRotationMinMax.x);
  switchAudio = GetComponent<engine::AudioSource>();
}

void Switch::OnTriggerEnter2D(engine::Collider2D& other) {
  if (switched) return;
  // While robberLayer is negative, nothing can throw the lever.
  if (robberLayer < 0 || other.gameObject().layer() != robberLayer) return;
  if (switchAudio) switchAudio->Play();
  switched = true;
  if (engine::SpriteRenderer* base = baseRenderer.get(); base && switchedBaseSprite) base->sprite = switchedBaseSprite;
  if (engine::SpriteRenderer* lever = leverRenderer.get(); lever && switchedLeverSprite)
    lever->sprite = switchedLeverSprite;
  TurnLever(leverTransform.get(), leverRotationMinMax.y);
  OnChangeState.Invoke();
  // The loop runs on a local copy, so a call that changes the list cannot upset the iteration.
  const std::vector<engine::UiCall> calls = OnChangeStateCalls;
  for (const engine::UiCall& call : calls) call.Invoke();
}

}  // namespace game
