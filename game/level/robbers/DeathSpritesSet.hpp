#pragma once
// The piece sprites of one way of dying: several ways of cutting a robber into pieces, one
// of which is picked at random for each death.
//
// In a robber template (a setting of RobberStateManager):
//   "CutDeathSprites": {"cause": "CUT", "SetLists": [
//       {"spriteSet": ["robber/cut_a_head", "robber/cut_a_body"], "spriteType": "A"},
//       {"spriteSet": ["robber/cut_b_top", "robber/cut_b_bottom"]}]}
#include <string>
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "game/level/robbers/DeathCause.hpp"

namespace game {

// The pieces of one way of cutting the robber.
struct SpriteSet {
  std::vector<engine::SpriteRef> spriteSet;
  std::string spriteType;  // a label for the level designer; the game does not read it
};

struct DeathSpritesSet {
  DeathCause cause = DeathCause::DEFUALT;
  std::vector<SpriteSet> SetLists;

  // The sprites of a uniformly random entry of SetLists; empty when there is none.
  const std::vector<engine::SpriteRef>& GetRandomSet() const;
};

}  // namespace game

template <>
struct engine::FieldTraits<game::SpriteSet> {
  static std::string TypeName() { return "a sprite set {\"spriteSet\": [sprite names], \"spriteType\": text}"; }
  static void Read(game::SpriteSet& out, const Json& j, ReadContext& ctx);
  static void Copy(game::SpriteSet& dst, const game::SpriteSet& src, CopyContext&) { dst = src; }
};

template <>
struct engine::FieldTraits<game::DeathSpritesSet> {
  static std::string TypeName() { return "a death sprite set {\"cause\": cause name, \"SetLists\": [sprite sets]}"; }
  static void Read(game::DeathSpritesSet& out, const Json& j, ReadContext& ctx);
  static void Copy(game::DeathSpritesSet& dst, const game::DeathSpritesSet& src, CopyContext&) { dst = src; }
};
