#pragma once
// What the dressing components share: the world of the level being played, the dressing of
// one sprite renderer from a picture set, and random numbers of their own.
//
// A piece whose set has no picture for the world (no set of its kind, a world beyond the
// set's list, a set file that cannot be read) keeps the picture and colour its template gave
// it, the rooftop look; the first such piece of each set, kind and world logs a warning, so a
// world left half drawn shows in the log once and not for every wall.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "game/hazards/dressing/SpriteType.hpp"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PlatformSpritesSet;
class ScriptableLevelData;

namespace dressing {

// World number - 1 of the level in `level` (the game's current level when null); 0 (the first
// world) when there is no level or its world number is below 1.
int WorldIndexOf(ScriptableLevelData* level);

// Gives `renderer` the picture of `type` for world `worldID` from the set file `setName`
// (and its tint, when the set gives tints). False when there is nothing to give; the renderer
// is then left as it was and a warning naming `who` is logged once per set, kind and world.
bool Dress(engine::SpriteRenderer& renderer, const std::string& setName, int worldID, SpriteType type,
           std::string_view who);

// Random numbers for the look only: seeded from the run's seed and the piece's place, so that
// dressing draws nothing from the game's random source (a seeded run plays as without it) and
// a level shows the same details every time it is played with one seed.
class LookRandom {
 public:
  explicit LookRandom(const engine::Transform& piece);
  // Uniform in [min, max]; the middle when the range is empty or reversed.
  float Range(float min, float max);
  // Uniform in [0, count); 0 when count < 1.
  int Index(int count);

 private:
  std::mt19937_64 engine_;
};

}  // namespace dressing
}  // namespace game
