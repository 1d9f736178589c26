#pragma once
// Reads a level catalogue from its data file (content/catalogues/standard.json and
// hard.json). The format, every member required unless marked optional:
//
//   {
//     "worldType": "Standard",                     // or "Hard"
//     "templatesPath": "Assets/Resources/Levels",  // optional, authoring only
//     "worlds": [                                  // at least one, in play order
//       {
//         "worldId": 1,                            // = position in the list + 1
//         "scoreToUnlockInNonStandardMode": 0,     // stars to open it; optional in Standard
//         "levels": [                              // at least one, in play order
//           {
//             "levelTemplate": "Levels/Standard/1-1",  // content template, unique in the file
//             "robbersCount": 10,                      // at least 1
//             "scoreForOneStar": 4,                    // 1 <= one <= two <= three <= robbersCount
//             "scoreForTwoStars": 6,
//             "scoreForThreeStars": 8,
//             "pathHint": [[-4.5, 1.0], [0.0, 2.5]]    // hint path, [x, y] points; may be empty
//           }
//         ]
//       }
//     ]
//   }
//
// The loader is strict: an unknown member, a missing one, a wrong type or a value out
// of range is an error naming the file, the place ("worlds[0].levels[2].robbersCount")
// and what was expected. The order of worlds and levels binds the progress files, so
// it must not change between versions that share a progress file.
#include "engine/platform/Result.hpp"
#include "game/progress/WorldType.hpp"
#include "game/progress/WorldsList.hpp"

#include <string>
#include <string_view>

namespace game {

class CatalogueLoader {
 public:
  CatalogueLoader() = delete;

  // The catalogue file shipped for `type` in the content folder.
  static std::string ShippedPath(WorldType type);

  // Reads the file at `path`: the catalogue, or why it cannot be read.
  static engine::Result<WorldsList> Load(const std::string& path);
  // The same for a text already read; `source` names it in errors.
  static engine::Result<WorldsList> Parse(std::string_view text, const std::string& source);
};

}  // namespace game
