#include "engine/platform/Preferences.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Text.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine::Preferences {
namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

constexpr const char* kFileName = "preferences.json";

struct State {
  std::mutex mutex;
  bool loaded = false;
  std::string path;  // the file the store was read from and is saved to
  std::map<std::string, Value> values;
};

State& GetState() {
  static State state;
  return state;
}

// Parses one {"type":..,"value":..} entry; false when it does not fit its type.
bool ParseEntry(const json& entry, Value& out) {
  if (!entry.is_object()) return false;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
  const std::string& name = type->get_ref<const std::string&>();
  if (name == "int") {
    if (value->is_number_unsigned()) {
      auto number = value->get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(number);
      return true;
    }
    if (!value->is_number_integer()) return false;
    auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return false;
    }
    out = static_cast<int>(number);
    return true;
  }
  if (name == "float") {
    if (!value->is_number()) return false;
    double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
      return false;
    }
    out = static_cast<float>(number);
    return true;
  }
  if (name == "string") {
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
  }
  return false;
}

// Reads the file into `state`. Called with the lock held.
void LoadLocked(State& state) {
  state.loaded = true;
  state.values.clear();
  state.path = Paths::InData(kFileName);

  std::optional<std::string> text = Files::ReadAll(state.path);
  if (!text) return;  // first start: nothing saved yet

  json document = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    Result<std::string> aside = Files::KeepAside(state.path);
    Log::Warning("The preferences file " + state.path +
                 " is damaged and could not be read; starting with default preferences." +
                 (aside ? " The old file was kept as " + *aside + "." : std::string()));
    return;
  }

  bool anyBad = false;
  for (auto it = document.begin(); it != document.end(); ++it) {
    Value value;
    if (ParseEntry(it.value(), value)) {
      state.values[it.key()] = std::move(value);
    } else {
      anyBad = true;
      Log::Warning("The preferences file " + state.path + " has an unreadable entry " + Text::Quoted(it.key()) +
                   "; it is ignored.");
    }
  }
  if (anyBad) {
    // Keep the original so nothing is lost when the next Save rewrites the file.
    if (Result<std::string> aside = Files::KeepAside(state.path)) {
      Log::Warning("The old preferences file was kept as " + *aside + ".");
    }
  }
}

State& Loaded() {
  State& state = GetState();
  if (!state.loaded) LoadLocked(state);
  return state;
}

template <typename T>
T GetTyped(const std::string& key, T fallback) {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  State& state = Loaded();
  auto it = state.values.find(key);
  if (it == state.values.end()) return fallback;
  // A key has the type it was last set with; asking for another type (GetInt on
  // a float key, say) is treated like a missing key and gives the fallback.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return fallback;
}

void SetTyped(const std::string& key, Value value) {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  Loaded().values[key] = std::move(value);
}

}  // namespace

int GetInt(const std::string& key, int fallback) { return GetTyped<int>(key, fallback); }
float GetFloat(const std::string& key, float fallback) { return GetTyped<float>(key, fallback); }
std::string GetString(const std::string& key, const std::string& fallback) {
  return GetTyped<std::string>(key, fallback);
}

void SetInt(const std::string& key, int value) { SetTyped(key, value); }

void SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity; such a value could not be read back.
  if (!std::isfinite(value)) {
    Log::Warning("Preference \"" + key + "\" cannot hold a value that is not a finite number; ignored.");
    return;
  }
  SetTyped(key, value);
}

void SetString(const std::string& key, const std::string& value) { SetTyped(key, value); }

bool HasKey(const std::string& key) {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  return Loaded().values.count(key) != 0;
}

void DeleteKey(const std::string& key) {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  Loaded().values.erase(key);
}

void DeleteAll() {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  Loaded().values.clear();
}

bool Save() {
  State& base = GetState();
  // The lock is held through the write so two saves cannot land out of order.
  std::lock_guard lock(base.mutex);
  State& state = Loaded();
  json document = json::object();
  for (const auto& [key, value] : state.values) {
    json entry;
    if (const int* i = std::get_if<int>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", *f}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    document[key] = std::move(entry);
  }
  // Bytes that are not UTF-8 are written as U+FFFD rather than failing the save.
  std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
  text += '\n';
  if (Status written = Files::WriteAtomic(state.path, text); !written) {
    Log::Warning("Could not save the preferences to " + state.path + ": " + written.error());
    return false;
  }
  return true;
}

void Reload() {
  State& base = GetState();
  std::lock_guard lock(base.mutex);
  LoadLocked(base);
}

}  // namespace engine::Preferences
