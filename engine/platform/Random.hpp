#pragma once
// The one random source of the game. A run seeded with the same number plays the same.
#include <cstdint>
#include <random>

namespace engine::Random {

void Seed(std::uint64_t seed);
std::uint64_t CurrentSeed();
// Uniform float in [0, 1).
float Value();
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform int in [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
std::mt19937_64& Engine();

// A second stream, seeded by every Seed() from the same number, for picks that must not change
// play (which sound plays, where a loop starts). Drawing from it leaves the stream above alone,
// so a seeded run plays the same however many of these picks it makes.
namespace Side {
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform int in [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
}  // namespace Side

}  // namespace engine::Random
