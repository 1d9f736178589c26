#pragma once
// The recipes: one function per sound, by resource name.
#include <map>
#include <string_view>

#include "tools/synth/Dsp.hpp"

namespace synth {

using Recipe = Buf (*)(Rng&);

// Sound effects (Sounds.cpp).
const std::map<std::string_view, Recipe>& EffectRecipes();
// Music loops and the win and lose jingles (Music.cpp).
const std::map<std::string_view, Recipe>& MusicRecipes();

}  // namespace synth
