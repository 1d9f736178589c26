#include "game/progress/PlayerData.hpp"

#include "game/progress/SaveJson.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace game {
namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// The double whose shortest decimal form is that of `value` as a float, so 0.1f is
// written "0.1" rather than "0.10000000149011612" and reads back as the same float.
// Reading goes through a double, so two kinds of float are written exactly, in the long
// form, instead: the very few whose shortest decimal, as a double, rounds to the
// neighbouring float (7.038531e-26), and the largest float, whose shortest decimal
// (3.4028235e+38) lies beyond it and would be refused as out of range.
double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no form for these
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = value;
  if (ec == std::errc()) std::from_chars(buffer, end, widened);
  if (std::fabs(widened) > std::numeric_limits<float>::max() || static_cast<float>(widened) != value) widened = value;
  return widened;
}

using engine::Fail;
using engine::Status;

Status ReadInt(const json& root, const char* name, int& out) {
  auto it = root.find(name);
  if (it == root.end()) return Status::Ok();
  if (!it->is_number_integer()) return Fail(std::string("\"") + name + "\" should be a whole number");
  const bool fits = it->is_number_unsigned()
                        ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              it->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return Fail(std::string("\"") + name + "\" is out of range");
  out = it->get<int>();
  return Status::Ok();
}

Status ReadBool(const json& root, const char* name, bool& out) {
  auto it = root.find(name);
  if (it == root.end()) return Status::Ok();
  if (!it->is_boolean()) return Fail(std::string("\"") + name + "\" should be true or false");
  out = it->get<bool>();
  return Status::Ok();
}

Status ReadFloat(const json& root, const char* name, float& out) {
  auto it = root.find(name);
  if (it == root.end()) return Status::Ok();
  if (!it->is_number()) return Fail(std::string("\"") + name + "\" should be a number");
  const double value = it->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return Fail(std::string("\"") + name + "\" is out of range");
  }
  out = static_cast<float>(value);
  return Status::Ok();
}

Status ReadString(const json& root, const char* name, std::string& out) {
  auto it = root.find(name);
  if (it == root.end()) return Status::Ok();
  if (!it->is_string()) return Fail(std::string("\"") + name + "\" should be a text");
  out = it->get<std::string>();
  return Status::Ok();
}

}  // namespace

std::string PlayerData::ToJson() const {
  ordered_json root = ordered_json::object();
  root["Money"] = Money;
  root["PlayTime"] = FloatForJson(PlayTime);
  root["SaveDate"] = SaveDate;
  root["RODOAccepted"] = RODOAccepted;
  root["gameRated"] = gameRated;
  root["completedGamesNumber"] = completedGamesNumber;
  root["restartsGamesCount"] = restartsGamesCount;
  root["displayedInterstitialAds"] = displayedInterstitialAds;
  root["displayedRewardedAds"] = displayedRewardedAds;
  // A SaveDate that is not valid UTF-8 (it comes from the C library's clock text)
  // is written with replacement characters instead of failing the save.
  return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

Status PlayerData::Overlay(std::string_view text) {
  engine::Result<json> parsed = ParseSaveJson(text);
  if (!parsed) return Fail(parsed.error());
  const json& root = *parsed;
  if (!root.is_object()) return Fail("the text should be a JSON object");
  PlayerData next = *this;
  // Member by member; the first that does not fit stops the reading.
  Status read = ReadInt(root, "Money", next.Money);
  if (read) read = ReadFloat(root, "PlayTime", next.PlayTime);
  if (read) read = ReadString(root, "SaveDate", next.SaveDate);
  if (read) read = ReadBool(root, "RODOAccepted", next.RODOAccepted);
  if (read) read = ReadBool(root, "gameRated", next.gameRated);
  if (read) read = ReadInt(root, "completedGamesNumber", next.completedGamesNumber);
  if (read) read = ReadInt(root, "restartsGamesCount", next.restartsGamesCount);
  if (read) read = ReadInt(root, "displayedInterstitialAds", next.displayedInterstitialAds);
  if (read) read = ReadInt(root, "displayedRewardedAds", next.displayedRewardedAds);
  if (!read) return read;
  *this = std::move(next);
  return Status::Ok();
}

}  // namespace game
