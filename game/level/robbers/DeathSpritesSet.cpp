/*
 * Picks the sprites for a dead robber's pieces and reads the sets they come from out of template
 * JSON. SetLists holds SpriteSet entries, which have a reader of their own.
 */
#include "game/level/robbers/DeathSpritesSet.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/platform/Random.hpp"

namespace game {

const std::vector<engine::SpriteRef>& DeathSpritesSet::GetRandomSet() const {
  // Static because a reference is returned: the empty result must outlive the call.
  static const std::vector<engine::SpriteRef> kNone;
  if (SetLists.empty()) return kNone;
  const int index = engine::Random::Range(0, static_cast<int>(SetLists.size()));
  return SetLists[static_cast<std::size_t>(index)].spriteSet;
}

}  // namespace game

namespace engine {

void FieldTraits<game::SpriteSet>::Read(game::SpriteSet& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"spriteSet", "spriteType"}, "setting");
  // Read into a local and moved at the end, so an exception partway leaves out untouched and no
  // earlier value survives a successful read.
  game::SpriteSet set;
  ReadMember(set.spriteSet, in, "spriteSet", ctx);
  ReadMember(set.spriteType, in, "spriteType", ctx);
  out = std::move(set);
}

void FieldTraits<game::DeathSpritesSet>::Read(game::DeathSpritesSet& out, const Json& j, ReadContext& ctx) {
  const ContentReader in = ctx.Reader(j);
  in.ExpectObject(TypeName());
  in.AllowOnly({"cause", "SetLists"}, "setting");
  game::DeathSpritesSet set;
  ReadMember(set.cause, in, "cause", ctx);
  ReadMember(set.SetLists, in, "SetLists", ctx);
  out = std::move(set);
}

}  // namespace engine
