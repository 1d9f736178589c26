#pragma once
// The JSON inside a save file (a progress file, the player record). Every fault the JSON
// library can find in the text, a syntax error or a number too large to hold (1e999),
// comes back as the reason the file is damaged; none escapes as an exception.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "engine/platform/Result.hpp"

namespace game {

engine::Result<nlohmann::json> ParseSaveJson(std::string_view text);

}  // namespace game
