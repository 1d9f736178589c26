#pragma once
// Which detail picture a platform with details takes: the one for short platforms (a slab as
// thick as the wall pieces) or the one for tall ones (a block two units and more across).
#include "engine/core/Registry.hpp"

namespace game {

enum class PlatformSize : int {
  Short = 0,
  Tall = 1,
};

}  // namespace game

ENGINE_ENUM_NAMES(game::PlatformSize, {{"Short", game::PlatformSize::Short}, {"Tall", game::PlatformSize::Tall}});
