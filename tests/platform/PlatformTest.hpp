#pragma once
// Shared test fixture: a fresh temporary data folder per test, the preferences and
// settings reset, and every log line captured.
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/platform/Settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marrowby_test {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "marrowby-platform-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Paths::SetDataDir(dir_);
    engine::Preferences::Reload();
    engine::Settings::Clear();
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      std::lock_guard lock(logMutex_);
      logged_.emplace_back(level, std::string(message));
    });
  }

  void TearDown() override {
    engine::Log::SetSink({});
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::Paths::SetDataDir("");
    engine::Files::FinishWrites();  // nothing left to the background lands after the folder is gone
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Saves left to the background writer are finished first, as the game's own reads do.
  static std::string ReadFile(const std::string& path) {
    engine::Files::FinishWrites();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Names in a folder, sorted.
  static std::vector<std::string> Listing(const std::string& dir) {
    engine::Files::FinishWrites();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Was a line of `level` logged that contains every one of `parts`?
  bool Logged(engine::LogLevel level, std::initializer_list<std::string_view> parts) const {
    std::lock_guard lock(logMutex_);
    for (const auto& [lineLevel, text] : logged_) {
      if (lineLevel != level) continue;
      bool all = true;
      for (std::string_view part : parts) all = all && text.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  int CountLogged(engine::LogLevel level) const {
    std::lock_guard lock(logMutex_);
    int count = 0;
    for (const auto& line : logged_) count += line.first == level ? 1 : 0;
    return count;
  }

  std::vector<std::string> LoggedLines() const {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> lines;
    for (const auto& line : logged_) lines.push_back(line.second);
    return lines;
  }

  std::string LogText() const {
    std::lock_guard lock(logMutex_);
    std::string text;
    for (const auto& line : logged_) text += line.second + "\n";
    return text;
  }

  std::string dir_;

 private:
  mutable std::mutex logMutex_;
  std::vector<std::pair<engine::LogLevel, std::string>> logged_;
};

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace marrowby_test
