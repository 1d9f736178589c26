#pragma once
// A world's pictures for one family of dressed pieces (the walls, the spikes, the start
// platform ...): a data file under content/DataFiles/Dressing/, read once through the content
// reader and then shared. The format, every member required unless marked optional:
//
//   {
//     "SpritesSet": [                                  // at least one set
//       {
//         "spriteType": "SQUAREPLATFORM",              // a SpriteType member name
//         "spriteSet": ["obstacle_box", "obstacle_box_factory"],  // index = world number - 1
//         "tints": ["#b8c6ff", "#ffffff"]              // optional, one colour per picture
//       }
//     ]
//   }
//
// A picture of a world multiplies with its tint (the rooftop walls are neutral stone under a
// blue night tint; the later worlds are drawn in their own colours under white). Without
// "tints" a dressed renderer keeps its colour. Faults (an unknown member or kind, a sprite
// that does not exist, tints that do not pair with the pictures) name the file and the place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Result.hpp"
#include "game/hazards/dressing/SpriteType.hpp"

namespace game {

class PlatformSpritesSet {
 public:
  // The pictures of one kind of piece, one per world.
  struct SpriteSet {
    std::vector<engine::SpriteRef> spriteSet;  // index = world number - 1
    SpriteType spriteType = SpriteType::DEFAULT;
    std::vector<engine::Color> tints;  // empty, or one per picture
  };

  std::vector<SpriteSet> SpritesSet;

  // The picture of the first set of `platformType`, at index `worldID` (world number - 1);
  // empty when there is no such set or it has no picture for that world.
  engine::SpriteRef GetSpriteForWorld(int worldID, SpriteType platformType) const;
  // The tint that goes with that picture, when the set gives tints.
  std::optional<engine::Color> GetTintForWorld(int worldID, SpriteType platformType) const;

  // Reads the text of a set file; `source` names it in errors.
  static engine::Result<PlatformSpritesSet> Parse(std::string_view text, const std::string& source);
  // The set in the text resource `name` ("DataFiles/Dressing/Obstacles.json"), read once and
  // kept; null when it cannot be read, with the reason logged the first time.
  static const PlatformSpritesSet* Load(const std::string& name);
  // True the first time a piece of `type` finds no picture for `worldID` in the set `name`
  // (so that such a miss is told once); forgotten with the cache.
  static bool FirstMiss(const std::string& name, int worldID, SpriteType type);
  // Forgets the sets read and the misses told (tests that write fixtures, a content folder
  // change).
  static void ClearCache();

 private:
  const SpriteSet* Find(int worldID, SpriteType platformType) const;
};

}  // namespace game
