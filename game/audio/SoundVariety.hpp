#pragma once
// Random picks for sounds only (which scream, which splat). They come from a generator of
// their own, seeded from the run's seed, so that choosing a sound never draws from the game's
// random source: a seeded run plays the same with or without sound, and a level's pieces fly
// the same way however many robbers screamed before.
namespace game {

// Uniform in [0, count); 0 when count < 1. Starts over from the run's seed whenever the
// game's random source is seeded anew.
int PickSoundVariant(int count);

}  // namespace game
