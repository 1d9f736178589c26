#include "game/audio/SoundVariety.hpp"

#include <cstdint>
#include <random>

#include "engine/platform/Random.hpp"

namespace game {

namespace {
// Mixed into the run's seed so the sounds' numbers are not the game's own first draws.
constexpr std::uint64_t kSoundStream = 0x536F756E64735EULL;

struct Variety {
  std::uint64_t seed = 0;
  bool seeded = false;
  std::mt19937_64 engine;
};

Variety& State() {
  static Variety variety;
  return variety;
}
}  // namespace

int PickSoundVariant(int count) {
  if (count < 1) return 0;
  Variety& v = State();
  const std::uint64_t seed = engine::Random::CurrentSeed();
  if (!v.seeded || v.seed != seed) {
    v.engine.seed(seed ^ kSoundStream);
    v.seed = seed;
    v.seeded = true;
  }
  // A plain modulo of 64 random bits: the bias for a handful of clips is far below hearing.
  return static_cast<int>(v.engine() % static_cast<std::uint64_t>(count));
}

}  // namespace game
