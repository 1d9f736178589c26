/*
 * Picks a world's picture from a named set and puts it on a renderer, or leaves the renderer alone
 * and logs the miss. WorldIndexOf gives the zero-based world that Dress expects. LookRandom is
 * separate: it hashes the run's seed with a piece's position and name.
 */
#include "game/hazards/dressing/Dressing.hpp"

#include <bit>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/dressing/PlatformSpritesSet.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"

namespace game::dressing {

int WorldIndexOf(ScriptableLevelData* level) {
  if (!level) level = &Catalogues::CurrentLevel();
  if (!level->levelData || level->levelData->worldId < 1) return 0;
  return level->levelData->worldId - 1;
}

namespace {

// Logs the first miss of each set, kind and world (of each set, when it cannot be read).
void WarnOnce(const std::string& setName, bool setRead, int worldID, SpriteType type, std::string_view who) {
  // A set that cannot be read is recorded under world -1 and DEFAULT, so it warns once in total
  // instead of once per kind and world.
  if (!PlatformSpritesSet::FirstMiss(setName, setRead ? worldID : -1, setRead ? type : SpriteType::DEFAULT)) return;
  const std::string why =
      setRead ? "has no " + std::string(engine::EnumName(type)) + " picture for world " + std::to_string(worldID + 1)
              : "could not be read";
  engine::Log::Warning(std::string(who) + ": the picture set \"" + setName + "\" " + why +
                       "; it keeps its template picture (further pieces like it are not reported)");
}

}  // namespace

bool Dress(engine::SpriteRenderer& renderer, const std::string& setName, int worldID, SpriteType type,
           std::string_view who) {
  const PlatformSpritesSet* set = setName.empty() ? nullptr : PlatformSpritesSet::Load(setName);
  const engine::SpriteRef picture = set ? set->GetSpriteForWorld(worldID, type) : engine::SpriteRef{};
  if (!picture) {
    WarnOnce(setName, set != nullptr, worldID, type, who);
    return false;
  }
  renderer.sprite = picture;
  if (std::optional<engine::Color> tint = set->GetTintForWorld(worldID, type)) {
    // The template's own transparency survives the tint: alpha 0.5 with a tint alpha of 0.8 gives
    // 0.4. Dressing the same renderer again would multiply the tint's alpha in once more.
    const float alpha = renderer.color.a;
    renderer.color = *tint;
    renderer.color.a *= alpha;
  }
  return true;
}

LookRandom::LookRandom(const engine::Transform& piece) {
  const engine::Vec3 at = piece.position();
  std::uint64_t seed = engine::Random::CurrentSeed() * 0x9E3779B97F4A7C15ull;
  // The exact bits of x and y go in, so even a tiny move changes the sequence. Two pieces with the
  // same place and name get the same numbers.
  for (float f : {at.x, at.y}) seed = (seed ^ std::bit_cast<std::uint32_t>(f)) * 0xBF58476D1CE4E5B9ull;
  for (char c : piece.gameObject().name()) seed = (seed ^ static_cast<unsigned char>(c)) * 0x94D049BB133111EBull;
  engine_.seed(seed);
}

float LookRandom::Range(float min, float max) {
  // Written as a negation so that equal bounds land here too; Range(2, 1) gives 1.5.
  if (!(min < max)) return (min + max) / 2;
  return std::uniform_real_distribution<float>(min, max)(engine_);
}

int LookRandom::Index(int count) {
  if (count < 1) return 0;
  // This distribution includes its upper bound, hence count - 1.
  return std::uniform_int_distribution<int>(0, count - 1)(engine_);
}

}  // namespace game::dressing
