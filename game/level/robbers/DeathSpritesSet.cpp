#include "game/level/robbers/DeathSpritesSet.hpp"

#include "engine/platform/Random.hpp"

namespace game {

const std::vector<engine::SpriteRef>& DeathSpritesSet::GetRandomSet() const {
  static const std::vector<engine::SpriteRef> kNone;
  if (SetLists.empty()) return kNone;
  const int index = engine::Random::Range(0, static_cast<int>(SetLists.size()));
  return SetLists[static_cast<std::size_t>(index)].spriteSet;
}

}  // namespace game

namespace engine {

void FieldTraits<game::SpriteSet>::Read(game::SpriteSet& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  game::SpriteSet set;
  const std::string place = ctx.place;
  for (auto& [key, value] : j.items()) {
    ctx.place = place + ", '" + key + "'";
    if (key == "spriteSet") {
      FieldTraits<std::vector<SpriteRef>>::Read(set.spriteSet, value, ctx);
    } else if (key == "spriteType") {
      FieldTraits<std::string>::Read(set.spriteType, value, ctx);
    } else {
      ctx.place = place;
      ctx.Fail("a sprite set has no setting '" + key + "' (known: spriteSet, spriteType)");
    }
  }
  ctx.place = place;
  out = std::move(set);
}

void FieldTraits<game::DeathSpritesSet>::Read(game::DeathSpritesSet& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  game::DeathSpritesSet set;
  const std::string place = ctx.place;
  for (auto& [key, value] : j.items()) {
    ctx.place = place + ", '" + key + "'";
    if (key == "cause") {
      FieldTraits<game::DeathCause>::Read(set.cause, value, ctx);
    } else if (key == "SetLists") {
      FieldTraits<std::vector<game::SpriteSet>>::Read(set.SetLists, value, ctx);
    } else {
      ctx.place = place;
      ctx.Fail("a death sprite set has no setting '" + key + "' (known: cause, SetLists)");
    }
  }
  ctx.place = place;
  out = std::move(set);
}

}  // namespace engine
