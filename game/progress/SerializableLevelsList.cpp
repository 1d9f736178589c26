/*
 * Converts level progress to and from the JSON text of a progress file. Writing appends the text
 * by hand, while reading parses it and checks each record member by member. Missing members keep
 * their defaults and odd scores are clamped, but the first wrongly typed member rejects the whole
 * text, so a caller gets a full list or an error and not half of one.
 */
#include "game/progress/SerializableLevelsList.hpp"

#include "engine/core/ContentReader.hpp"
#include "engine/platform/Log.hpp"
#include "game/progress/SaveJson.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

using json = nlohmann::json;

using engine::Fail;
using engine::Status;

// Reads member `name` of record `index` into `out` when it is present.
Status ReadBool(const json& record, const char* name, std::size_t index, bool& out) {
  // Only an absent member keeps its default; one that is present but null is not a boolean and
  // fails below.
  auto it = record.find(name);
  if (it == record.end()) return Status::Ok();
  if (!it->is_boolean()) {
    return Fail("record " + std::to_string(index) + ": \"" + name + "\" should be true or false");
  }
  out = it->get<bool>();
  return Status::Ok();
}

// A score outside 0 to 3 cannot come from the game; it is brought into range (and
// logged) rather than costing the player the whole file.
Status ReadScore(const json& record, std::size_t index, int& out) {
  auto it = record.find("score");
  if (it == record.end()) return Status::Ok();
  // True for signed and unsigned integers alike; 2.0 is stored as a floating-point number and is
  // refused.
  if (!it->is_number_integer()) {
    return Fail("record " + std::to_string(index) + ": \"score\" should be a whole number, found " +
                engine::ShownJson(*it));
  }
  const bool negative = it->is_number_integer() && !it->is_number_unsigned() && it->get<std::int64_t>() < 0;
  // The minimum is taken in 64 bits before narrowing to int, so 4294967297 becomes 3 and does not
  // wrap to 1. A score of -1 becomes 0 and 7 becomes 3.
  const int clamped = negative ? 0 : static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 3));
  if (negative || it->get<std::uint64_t>() > 3) {
    engine::Log::Warning("Progress record " + std::to_string(index) + " has the score " + it->dump() +
                         "; it is read as " + std::to_string(clamped) + ".");
  }
  out = clamped;
  return Status::Ok();
}

}  // namespace

// Written out directly (a save builds it on the main thread): the compact JSON that
// nlohmann::ordered_json would dump, the members of each record in this order.
std::string SerializableLevelsList::ToJson() const {
  constexpr std::string_view kTrue = "true", kFalse = "false";
  std::string text;
  // With a one-digit score a record takes at most 75 characters including its comma, and the outer
  // text takes 15, so the string need not grow while it is filled.
  text.reserve(16 + progress.size() * 80);
  text += "{\"progress\":[";
  for (std::size_t i = 0; i < progress.size(); ++i) {
    const LevelProgress& level = progress[i];
    text += i == 0 ? "{\"score\":" : ",{\"score\":";
    text += std::to_string(level.score);
    text += ",\"crownCollected\":";
    text += level.crownCollected ? kTrue : kFalse;
    text += ",\"isUnlocked\":";
    text += level.isUnlocked ? kTrue : kFalse;
    text += ",\"levelVisible\":";
    text += level.levelVisible ? kTrue : kFalse;
    text += '}';
  }
  text += "]}";
  return text;
}

engine::Result<SerializableLevelsList> SerializableLevelsList::FromJson(std::string_view text) {
  SerializableLevelsList list;
  // Also true for an empty text, which therefore never reaches the parser.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; })) {
    return list;
  }
  engine::Result<json> parsed = ParseSaveJson(text);
  if (!parsed) return Fail(parsed.error());
  const json& root = *parsed;
  if (!root.is_object()) return Fail("the text should be a JSON object with a \"progress\" list");
  auto records = root.find("progress");
  if (records == root.end() || records->is_null()) return list;
  if (!records->is_array()) return Fail("\"progress\" should be a list");
  list.progress.reserve(records->size());
  for (std::size_t i = 0; i < records->size(); ++i) {
    const json& record = (*records)[i];
    if (!record.is_object()) return Fail("record " + std::to_string(i) + " should be a JSON object");
    LevelProgress level;
    // Each read runs only if the one before succeeded, so the error reported is that of the first
    // bad member.
    Status read = ReadScore(record, i, level.score);
    if (read) read = ReadBool(record, "crownCollected", i, level.crownCollected);
    if (read) read = ReadBool(record, "isUnlocked", i, level.isUnlocked);
    if (read) read = ReadBool(record, "levelVisible", i, level.levelVisible);
    if (!read) return Fail(read.error());
    list.progress.push_back(level);
  }
  return list;
}

}  // namespace game
