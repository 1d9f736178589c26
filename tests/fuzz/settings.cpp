// Fuzz target: the text of settings.ini, read as the game reads it at start-up, then
// every key it names and every defined key asked for as text, number and flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.hpp"
#include "engine/platform/Settings.hpp"
#include "game/Registration.hpp"
#include "game/progress/SaveLoadUtility.hpp"

namespace {

// The text before '=' on each line, roughly as the file names its keys.
std::vector<std::string> KeysNamed(std::string_view text) {
  std::vector<std::string> keys;
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    keys.emplace_back(key);
  }
  return keys;
}

void AskFor(const std::string& key) {
  (void)engine::Settings::Get(key);
  (void)engine::Settings::GetInt(key, 3);
  (void)engine::Settings::GetFloat(key, 0.5f);
  (void)engine::Settings::GetBool(key, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  game::DefineSettings();
  // Defined keys of every kind, so the typed getters also meet a default.
  engine::Settings::Define("fuzz.count", "3", "a whole number");
  engine::Settings::Define("fuzz.scale", "0.5", "a number");
  engine::Settings::Define("fuzz.enabled", "yes", "a flag");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  engine::Settings::Clear();
  if (!engine::Settings::Load(fuzz::WriteData("settings.ini", text))) fuzz::Broken("settings.ini was not read");
  for (const std::string& key : KeysNamed(text)) AskFor(key);
  for (const auto& [key, definition] : engine::Settings::Definitions()) AskFor(key);
  (void)game::SaveLoadUtility::ReadKeySetting();
  return 0;
}
