/*
 * Runs the cycle as coroutines gated by isMoving. Start launches StartWait, which holds the flag
 * through the first rest, and Update launches a Move whenever the flag is clear. Move covers the
 * travel and the rest after it, so isMoving stays true while the head rests too. isActive tells
 * which way the next Move goes.
 */
#include "game/hazards/machines/CrusherBehaviour.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

void CrusherBehaviour::Start() {
  // Both base values are taken before the first setSize, which works from them; measured later,
  // they would include the extension.
  if (engine::SpriteRenderer* piston = PistonSR.get()) baseSize = piston->size;
  if (engine::Rigidbody2D* head = HeadRB.get()) {
    baseHeadPos = head->transform().position().xy();
    for (engine::Collider2D* collider : head->gameObject().GetComponentsInChildren<engine::Collider2D>(true))
      headColliders.emplace_back(collider);
  }
  SetDeadly(false);
  if (enableOnStart) {
    isActive = true;
    setSize(1);
  }
  StartCoroutine(StartWait());
}

engine::Routine CrusherBehaviour::StartWait() {
  isMoving = true;
  co_await engine::WaitForSeconds((isActive ? activeTime : inActiveTime) + startInterval);
  isMoving = false;
}

void CrusherBehaviour::Update() {
  if (!isMoving) StartCoroutine(Move());
}

engine::Routine CrusherBehaviour::Move() {
  if (isMoving) co_return;
  isMoving = true;
  // The travel and its end state follow this copy, so a switchActive call during the travel does
  // not turn the head around.
  const bool wasActive = isActive;
  SetDeadly(!wasActive);
  if (engine::AudioSource* sound = moveAudio.get()) sound->Play();
  if (movingTime > 0) {
    float elapsed = 0;
    while (elapsed < movingTime) {
      elapsed = engine::Mathf::Clamp(elapsed + engine::Time::deltaTime(), 0, movingTime);
      const float p = engine::Mathf::Clamp01(elapsed / movingTime);
      // With movingTime 2 and 0.5 s elapsed, p is 0.25: the extension is 0.25 on the way out and
      // 0.75 on the way in.
      setSize(wasActive ? 1 - p : p);
      co_await engine::NextFrame();
    }
  } else {
    // No time to move: the head jumps, and the jump lands in the next physics step.
    setSize(wasActive ? 0 : 1);
    co_await engine::NextFrame();
  }
  isActive = !wasActive;
  SetDeadly(false);
  if (isActive) {
    if (engine::AudioSource* sound = slamAudio.get()) sound->Play();
    CrusherActivated.Invoke();
    const std::vector<engine::UiCall> calls = CrusherActivatedCalls;  // a call may destroy this crusher
    for (const engine::UiCall& call : calls) call.Invoke();
    co_await engine::WaitForSeconds(activeTime);
  } else {
    co_await engine::WaitForSeconds(inActiveTime);
  }
  isMoving = false;
}

bool CrusherBehaviour::switchActive() {
  isActive = !isActive;
  return isActive;
}

void CrusherBehaviour::setSize(float t) {
  extension = t;
  if (engine::Rigidbody2D* head = HeadRB.get()) {
    // With size 2 and t 0.5 the head is sent 1 unit along local -x from baseHeadPos, and the
    // piston becomes 1 wider than baseSize.
    const Vec3 out = transform().TransformDirection(Vec3{-size * t, 0, 0});
    head->MovePosition(baseHeadPos + out.xy());
  }
  if (engine::SpriteRenderer* piston = PistonSR.get()) piston->size = Vec2{baseSize.x + size * t, baseSize.y};
}

void CrusherBehaviour::SetDeadly(bool deadly) {
  extending = deadly;
  for (const engine::Ref<engine::Collider2D>& collider : headColliders)
    if (collider) collider->SetIsTrigger(!deadly);
}

}  // namespace game
