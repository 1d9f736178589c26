#pragma once
// The kind of picture a dressed piece needs from its world's picture set. Templates name the
// kinds by these member names.
//
// Kinds the game's pieces use: SQUAREPLATFORM (box walls), CIRCLEPLATFORM (round posts),
// SCALED_HORIZONTAL_SHORT (wide slabs) and SCALED_VERTICAL_THIN (tall slabs and towers) in the
// obstacle sets; DEATHELEMENT in the sets of the deadly scenery; DEFAULT for the start and
// finish platforms. In a detail set the same kinds name the detail pictures: horizontal
// short / tall platforms and vertical thin / thick ones.
#include "engine/core/Registry.hpp"

namespace game {

enum class SpriteType : int {
  DEFAULT = 0,
  SQUAREPLATFORM = 1,
  CIRCLEPLATFORM = 2,
  DEATHELEMENT = 3,
  SCALED_PLATFORM_DETAILS = 4,
  SCALED_HORIZONTAL_SHORT = 5,
  SCALED_HORIZONTAL_TALL = 6,
  SCALED_VERTICAL_THIN = 7,
  SCALED_VERTICAL_THICK = 8,
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SpriteType, {{"DEFAULT", game::SpriteType::DEFAULT},
                                     {"SQUAREPLATFORM", game::SpriteType::SQUAREPLATFORM},
                                     {"CIRCLEPLATFORM", game::SpriteType::CIRCLEPLATFORM},
                                     {"DEATHELEMENT", game::SpriteType::DEATHELEMENT},
                                     {"SCALED_PLATFORM_DETAILS", game::SpriteType::SCALED_PLATFORM_DETAILS},
                                     {"SCALED_HORIZONTAL_SHORT", game::SpriteType::SCALED_HORIZONTAL_SHORT},
                                     {"SCALED_HORIZONTAL_TALL", game::SpriteType::SCALED_HORIZONTAL_TALL},
                                     {"SCALED_VERTICAL_THIN", game::SpriteType::SCALED_VERTICAL_THIN},
                                     {"SCALED_VERTICAL_THICK", game::SpriteType::SCALED_VERTICAL_THICK}});
