/*
 * Answers typed lookups of named settings from three layers of text: overrides from Set, the
 * values of the last file taken in by Load, and defaults from Define. Text is stored as it is and
 * parsed again at each GetInt, GetFloat or GetBool, which is where a bad value is noticed. One
 * mutex guards the shared state, and warnings are gathered under it and logged after it is
 * released. Define should run before Load, or Load reports the keys as unknown.
 */
#include "engine/platform/Settings.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace engine::Settings {
namespace {

struct State {
  std::mutex mutex;
  // Each key maps to its default text first and its description second.
  std::map<std::string, std::pair<std::string, std::string>> definitions;
  // Replaced as a whole by a successful Load, while overrides are left alone and so outlive a
  // reload.
  std::map<std::string, std::string> fromFile;
  std::map<std::string, std::string> overrides;
  std::set<std::string> reportedUnknown;   // "unknown setting" is said once per key
  std::set<std::string> reportedBadValue;  // "key\nvalue" pairs already warned about
};

State& GetState() {
  static State state;
  return state;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A comment is a whole line starting with '#' or ';', or a '#'/';' after a
// space ("volume = 3   # loud"), so values such as "#ff8800" or a web address
// with a '#' in it survive.
std::string_view StripComment(std::string_view line) {
  std::string_view trimmed = Trim(line);
  // The empty view makes Load skip the line just as it skips a blank one.
  if (!trimmed.empty() && (trimmed.front() == '#' || trimmed.front() == ';')) return {};
  for (std::size_t i = 1; i < line.size(); ++i) {
    if ((line[i] == '#' || line[i] == ';') && IsSpace(line[i - 1])) return line.substr(0, i);
  }
  return line;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars takes no '+', but people write one; "+-1" stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up all the text: "12abc" stops after 12 and is rejected, and "3000000000"
  // fails as out of range for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  // from_chars takes no '+', but people write one; "+-1" stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", so those have to be turned away separately.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string lower(Trim(text));
  // Lowers only ASCII letters, so the result does not depend on the locale: 'Y' (89) becomes 'y'
  // (121).
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  return std::nullopt;
}

// Where a key's text comes from, in order: this run's override, the file, the default.
struct Lookup {
  std::optional<std::string> value;  // from override or file
  std::optional<std::string> defaultValue;
};

// An override hides the file's value completely. If the override then fails to parse, GetParsed
// goes on to the default and not to the value in the file.
Lookup Find(State& state, const std::string& key) {
  Lookup lookup;
  if (auto it = state.overrides.find(key); it != state.overrides.end()) {
    lookup.value = it->second;
  } else if (auto it = state.fromFile.find(key); it != state.fromFile.end()) {
    lookup.value = it->second;
  }
  if (auto it = state.definitions.find(key); it != state.definitions.end()) {
    lookup.defaultValue = it->second.first;
  }
  return lookup;
}

// Tries the override or file text, then the defined default, and returns the caller's fallback
// only when neither gives a value. With "abc" in the file, a default of "5" and a fallback of 1,
// GetInt warns and returns 5.
template <typename T, typename Parser>
T GetParsed(const std::string& key, T fallback, Parser parse, const char* kind) {
  State& state = GetState();
  // Filled under the lock and logged after it, so the non-recursive mutex is not held during a
  // call into the log.
  std::vector<std::string> warnings;
  T result = fallback;
  {
    std::lock_guard lock(state.mutex);
    Lookup lookup = Find(state, key);
    auto warnOnce = [&](const std::string& value, const std::string& text) {
      // insert reports false for a pair seen before, so repeated reads stay quiet, but a different
      // bad value for the same key warns again. The kind is not part of the pair: text already
      // reported as a bad number is not reported again as a bad bool.
      if (state.reportedBadValue.insert(key + '\n' + value).second) warnings.push_back(text);
    };
    bool done = false;
    if (lookup.value) {
      if (auto parsed = parse(*lookup.value)) {
        result = *parsed;
        done = true;
      } else {
        warnOnce(*lookup.value, "Setting \"" + key + "\" = " + Text::Quoted(*lookup.value) + " is not " + kind +
                                    (lookup.defaultValue ? "; using the default \"" + *lookup.defaultValue + "\"."
                                                         : std::string("; ignored.")));
      }
    }
    if (!done && lookup.defaultValue) {
      if (auto parsed = parse(*lookup.defaultValue)) {
        result = *parsed;
      } else {
        warnOnce(*lookup.defaultValue,
                 "The default of setting \"" + key + "\" (\"" + *lookup.defaultValue + "\") is not " + kind + ".");
      }
    }
  }
  for (const std::string& text : warnings) Log::Warning(text);
  return result;
}

}  // namespace

void Define(const std::string& key, const std::string& defaultValue, const std::string& description) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  // Defining a key again replaces both its default and its description.
  state.definitions[key] = {defaultValue, description};
}

std::string Get(const std::string& key, const std::string& fallback) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Lookup lookup = Find(state, key);
  // An empty text still counts as a value: a line "name =" in the file gives "" here, not the
  // default.
  if (lookup.value) return *lookup.value;
  if (lookup.defaultValue) return *lookup.defaultValue;
  return fallback;
}

int GetInt(const std::string& key, int fallback) {
  return GetParsed<int>(key, fallback, ParseInt, "a whole number from -2147483648 to 2147483647");
}

float GetFloat(const std::string& key, float fallback) {
  return GetParsed<float>(key, fallback, ParseFloat, "a number");
}

bool GetBool(const std::string& key, bool fallback) {
  return GetParsed<bool>(key, fallback, ParseBool, "true or false");
}

void Set(const std::string& key, const std::string& value) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.overrides[key] = value;
}

bool Load(const std::string& path) {
  std::optional<std::string> text = Files::ReadAll(path);
  if (!text) {
    if (!Files::Exists(path)) {
      State& state = GetState();
      std::lock_guard lock(state.mutex);
      // Drops what an earlier Load read, so values do not linger after their file is gone.
      state.fromFile.clear();
      return true;  // no file: every setting takes its default
    }
    Log::Warning("Could not read the settings file " + path + "; using the default settings.");
    return false;
  }

  // Parsed into locals without the lock and moved into the state at the end, so readers see either
  // the old set or the new one, never a half-read file.
  std::map<std::string, std::string> values;
  std::map<std::string, int> lineOf;
  std::vector<std::pair<LogLevel, std::string>> messages;

  std::string_view rest = *text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // editors on Windows add this
  int lineNumber = 0;
  while (!rest.empty()) {
    std::size_t newline = rest.find('\n');
    std::string_view raw = rest.substr(0, newline);
    // The npos case needs its own branch: npos + 1 wraps to 0, which would remove nothing and loop
    // forever on a last line without a newline.
    rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    ++lineNumber;

    // Trim also removes the '\r' left by Windows line endings.
    std::string_view line = Trim(StripComment(raw));
    if (line.empty()) continue;
    const std::string where = path + " line " + std::to_string(lineNumber);
    // Only the first '=' splits the line, so "a = b=c" gives key "a" the value "b=c".
    std::size_t equals = line.find('=');
    std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
    if (equals == std::string_view::npos || key.empty()) {
      messages.emplace_back(LogLevel::Warning,
                            where + ": " + Text::Quoted(line) + " is not of the form \"key = value\"; line skipped.");
      continue;
    }
    std::string name(key);
    if (auto seen = lineOf.find(name); seen != lineOf.end()) {
      messages.emplace_back(LogLevel::Warning, where + ": " + Text::Quoted(name) + " was already set on line " +
                                                   std::to_string(seen->second) + "; this later value is used.");
    }
    values[name] = std::string(Trim(line.substr(equals + 1)));
    lineOf[name] = lineNumber;
  }

  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    for (const auto& [name, line] : lineOf) {
      // The definition check comes first, so a defined key is not put in reportedUnknown. Unknown
      // keys are still stored, and Get returns them.
      if (state.definitions.count(name) == 0 && state.reportedUnknown.insert(name).second) {
        messages.emplace_back(LogLevel::Info, path + " line " + std::to_string(line) + ": unknown setting " +
                                                  Text::Quoted(name) + " (kept).");
      }
    }
    state.fromFile = std::move(values);
  }
  for (const auto& [level, message] : messages) Log::Write(level, message);
  return true;
}

// Keeps the definitions, so defaults still work afterwards. Emptying the two reported sets lets
// the same warnings appear again.
void Clear() {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.fromFile.clear();
  state.overrides.clear();
  state.reportedUnknown.clear();
  state.reportedBadValue.clear();
}

// Refers to the live map rather than a copy, so later Define calls show through it.
const std::map<std::string, std::pair<std::string, std::string>>& Definitions() { return GetState().definitions; }

}  // namespace engine::Settings
