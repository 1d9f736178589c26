/*
 * Parses save text and turns the JSON library's exceptions into error results with a readable
 * reason.
 */
#include "game/progress/SaveJson.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

engine::Result<nlohmann::json> ParseSaveJson(std::string_view text) {
  using json = nlohmann::json;
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The specific handlers must come before json::exception, their base class, which would
    // otherwise catch these errors first.
    return engine::Fail("the text is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const json::out_of_range&) {
    return engine::Fail("the text is not valid JSON: it holds a number too large to read");
  } catch (const json::exception&) {
    return engine::Fail("the text is not valid JSON");
  }
}

}  // namespace game
