#include "engine/platform/Random.hpp"

#include <limits>

namespace engine::Random {
namespace {

// Any fixed number will do; it spells "Marrowb" in ASCII.
constexpr std::uint64_t kDefaultSeed = 0x4D6172726F7762ULL;
// Mixed into the seed for the side stream, so its numbers are not the main stream's.
constexpr std::uint64_t kSideStream = 0x53696465ULL;

struct State {
  std::uint64_t seed = kDefaultSeed;
  std::mt19937_64 engine{kDefaultSeed};
  std::mt19937_64 side{kDefaultSeed ^ kSideStream};
};

State& GetState() {
  static State state;
  return state;
}

// The standard distributions differ between standard libraries (libstdc++ on the
// desktop, libc++ on Android), so the mapping from raw numbers is done here and a
// seed gives the same run everywhere.
constexpr int kFloatBits = 24;  // a float's mantissa, so every step is exact

float RangeOf(std::mt19937_64& engine, float min, float max) {
  // Steps of 1/(2^24 - 1) reach both ends exactly.
  std::uint64_t bits = engine() >> (64 - kFloatBits);
  float t = static_cast<float>(bits) / static_cast<float>((1u << kFloatBits) - 1u);
  // Blended rather than min + (max - min) * t, which overflows for huge ranges.
  float value = min * (1.0f - t) + max * t;
  // Rounding must not step outside the range.
  if (min <= max) return value < min ? min : (value > max ? max : value);
  return value > min ? min : (value < max ? max : value);
}

int RangeOf(std::mt19937_64& engine, int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
  // Draws above the last whole multiple of `span` are redrawn so no value is favoured.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t draw = 0;
  do {
    draw = engine();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace

void Seed(std::uint64_t seed) {
  State& state = GetState();
  state.seed = seed;
  state.engine.seed(seed);
  state.side.seed(seed ^ kSideStream);
}

std::uint64_t CurrentSeed() { return GetState().seed; }

float Value() {
  std::uint64_t bits = GetState().engine() >> (64 - kFloatBits);
  return static_cast<float>(bits) * (1.0f / static_cast<float>(1u << kFloatBits));
}

float Range(float min, float max) { return RangeOf(GetState().engine, min, max); }

int Range(int min, int maxExclusive) { return RangeOf(GetState().engine, min, maxExclusive); }

std::mt19937_64& Engine() { return GetState().engine; }

namespace Side {
float Range(float min, float max) { return RangeOf(GetState().side, min, max); }
int Range(int min, int maxExclusive) { return RangeOf(GetState().side, min, maxExclusive); }
}  // namespace Side

}  // namespace engine::Random
