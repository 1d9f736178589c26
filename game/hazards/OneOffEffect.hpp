#pragma once
// Makes a copy of an effect template (a splash, a poof, a shatter) where something happened and
// removes it once the last particle of its one-off bursts has died; an effect with a looping
// particle system stays until the level goes.
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class GameObject;
}

namespace game {

// The copy, or null when the template is unset or cannot be read (the loader logs why).
engine::GameObject* SpawnOneOffEffect(const engine::TemplateRef& effect, engine::Vec3 position,
                                      engine::Quat rotation = engine::Quat::Identity());

}  // namespace game
