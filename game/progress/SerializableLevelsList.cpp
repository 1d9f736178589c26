#include "game/progress/SerializableLevelsList.hpp"

#include "engine/core/ContentReader.hpp"
#include "engine/platform/Log.hpp"
#include "game/progress/SaveJson.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

using engine::Fail;
using engine::Status;

// Reads member `name` of record `index` into `out` when it is present.
Status ReadBool(const json& record, const char* name, std::size_t index, bool& out) {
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
  if (!it->is_number_integer()) {
    return Fail("record " + std::to_string(index) + ": \"score\" should be a whole number, found " +
                engine::ShownJson(*it));
  }
  const bool negative = it->is_number_integer() && !it->is_number_unsigned() && it->get<std::int64_t>() < 0;
  const int clamped = negative ? 0 : static_cast<int>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 3));
  if (negative || it->get<std::uint64_t>() > 3) {
    engine::Log::Warning("Progress record " + std::to_string(index) + " has the score " + it->dump() +
                         "; it is read as " + std::to_string(clamped) + ".");
  }
  out = clamped;
  return Status::Ok();
}

}  // namespace

std::string SerializableLevelsList::ToJson() const {
  ordered_json records = ordered_json::array();
  for (const LevelProgress& level : progress) {
    ordered_json record = ordered_json::object();
    record["score"] = level.score;
    record["crownCollected"] = level.crownCollected;
    record["isUnlocked"] = level.isUnlocked;
    record["levelVisible"] = level.levelVisible;
    records.push_back(std::move(record));
  }
  ordered_json root = ordered_json::object();
  root["progress"] = std::move(records);
  return root.dump();
}

engine::Result<SerializableLevelsList> SerializableLevelsList::FromJson(std::string_view text) {
  SerializableLevelsList list;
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
