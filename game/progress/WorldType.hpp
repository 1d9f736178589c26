#pragma once
// The two game modes. Each has its own level catalogue and its own progress file.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class WorldType : int { Standard = 0, Hard = 1 };

// The enumerator's name ("Standard", "Hard"), as used in the "{0}_PanelShown" preference
// key and in catalogue files; a value outside the enumeration gives its number.
inline std::string WorldTypeName(WorldType type) {
  switch (type) {
    case WorldType::Standard:
      return "Standard";
    case WorldType::Hard:
      return "Hard";
  }
  return std::to_string(static_cast<int>(type));
}

// The mode named exactly "Standard" or "Hard"; nullopt for anything else.
inline std::optional<WorldType> ParseWorldType(std::string_view name) {
  if (name == "Standard") return WorldType::Standard;
  if (name == "Hard") return WorldType::Hard;
  return std::nullopt;
}

}  // namespace game
