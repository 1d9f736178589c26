/*
 * Spawns an effect copy and schedules its removal from the timings of its particle systems.
 */
#include "game/hazards/OneOffEffect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {

engine::GameObject* SpawnOneOffEffect(const engine::TemplateRef& effect, engine::Vec3 position, engine::Quat rotation) {
  if (!effect) return nullptr;
  const engine::Template* source = engine::Resources::Get(effect);
  if (!source) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*source, position, rotation);
  if (!copy) return nullptr;
  float lasts = 0;
  for (auto* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // One looping system is enough to leave the whole copy without a scheduled removal.
    if (system->loop) return copy;
    // Delay 0.5, duration 1 and longest lifetime 2 give 3.5, so the copy goes at 3.6.
    lasts = std::max(lasts, system->startDelay + system->duration + system->startLifetime.max);
  }
  engine::Destroy(copy, lasts + 0.1f);
  return copy;
}

}  // namespace game
