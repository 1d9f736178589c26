// Fuzz target: the text of a template file, and of a scene file, read by the strict
// template loader with every component of the game registered, so the settings of real
// components are read and checked. Nested templates come from the shipped content.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Random.hpp"
#include "game/Registration.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  game::RegisterComponents();
  if (!engine::Project::Load()) fuzz::Broken("the shipped project.json does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Random::Seed(1);  // every input meets the same random source
  for (bool scene : {false, true}) {
    try {
      (void)engine::Template::Parse(fuzz::AsText(data, size), "Fuzz",
                                    scene ? "scenes/Fuzz.json" : "templates/Fuzz.json", scene);
    } catch (const engine::ContentError&) {
      // A content fault, reported as the loader promises.
    }
  }
  return 0;
}
