#pragma once
// The record written to a progress file: the progress of every level, in catalogue
// order (world 1's levels, then world 2's, ...). Records are bound to levels by
// position only; no level or world id is stored.
//
// Text form, compact, members in this order:
//   {"progress":[{"score":2,"crownCollected":true,"isUnlocked":true,"levelVisible":true},...]}
#include "engine/platform/Result.hpp"
#include "game/progress/LevelProgress.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SerializableLevelsList {
  std::vector<LevelProgress> progress;

  std::string ToJson() const;

  // Reads the text form. An empty (or blank) text is no record at all: an empty list.
  // A record missing a member leaves it at its default, members we do not know are
  // ignored, a score outside 0 to 3 is brought into range with a warning. Anything else
  // that does not fit (not JSON, wrong types) gives an error that says why.
  static engine::Result<SerializableLevelsList> FromJson(std::string_view text);
};

}  // namespace game
