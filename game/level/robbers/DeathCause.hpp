#pragma once
// How a robber dies. The cause decides what is left of it (pieces, a burst, a death
// animation) and which sound it makes. Hazard colliders whose tag is exactly one of the
// member names kill a touching robber with that cause; templates name causes by the same
// member names.
#include <optional>
#include <string_view>

#include "engine/core/Registry.hpp"

namespace game {

enum class DeathCause : int {
  DEFUALT = 0,
  FALL = 1,
  CUT = 2,
  FIRE = 3,
  CRUSH = 4,
  LASER = 5,
  ELECTRIC_SHOCK = 6,
  FREEZE = 7,
  TOXIC = 8,
  CACTUS = 9,
  SPIKE = 10,
};

}  // namespace game

ENGINE_ENUM_NAMES(game::DeathCause, {{"DEFUALT", game::DeathCause::DEFUALT},
                                     {"FALL", game::DeathCause::FALL},
                                     {"CUT", game::DeathCause::CUT},
                                     {"FIRE", game::DeathCause::FIRE},
                                     {"CRUSH", game::DeathCause::CRUSH},
                                     {"LASER", game::DeathCause::LASER},
                                     {"ELECTRIC_SHOCK", game::DeathCause::ELECTRIC_SHOCK},
                                     {"FREEZE", game::DeathCause::FREEZE},
                                     {"TOXIC", game::DeathCause::TOXIC},
                                     {"CACTUS", game::DeathCause::CACTUS},
                                     {"SPIKE", game::DeathCause::SPIKE}});

namespace game {

// The cause whose member name is exactly `tag` (case-sensitive), or nothing.
inline std::optional<DeathCause> ParseDeathCause(std::string_view tag) {
  for (auto& [name, value] : engine::EnumNames<DeathCause>::Members())
    if (name == tag) return value;
  return std::nullopt;
}

inline std::string_view DeathCauseName(DeathCause cause) { return engine::EnumName(cause); }

}  // namespace game
