// Fuzz target: the text of preferences.json, read as the game reads it on first use;
// every key it names asked for with each type; then the store saved and read again,
// which must read back without a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "engine/platform/Preferences.hpp"

namespace {

// Files set aside as damaged in the scratch data folder.
int SetAside() {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::DataDir(), ec))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  fuzz::ClearData();
  fuzz::WriteData("preferences.json", text);
  engine::Preferences::Reload();

  nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_object()) {
    for (const auto& [key, value] : document.items()) {
      (void)engine::Preferences::HasKey(key);
      (void)engine::Preferences::GetInt(key, 1);
      (void)engine::Preferences::GetFloat(key, 1.5f);
      (void)engine::Preferences::GetString(key, "x");
    }
  }

  // What the game saves reads back whole.
  const int before = SetAside();
  if (!engine::Preferences::Save()) fuzz::Broken("the preferences could not be saved");
  engine::Preferences::Reload();
  if (SetAside() != before) fuzz::Broken("the preferences the game saved do not read back");
  fuzz::ClearData();
  return 0;
}
