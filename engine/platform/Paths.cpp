#include "engine/platform/Paths.hpp"

#include "engine/platform/Log.hpp"
#include "engine/platform/Result.hpp"

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#ifndef MARROWBY_CONTENT_DIR
#define MARROWBY_CONTENT_DIR "content"
#endif

namespace engine::Paths {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex mutex;
  std::string appFolder;
  std::string dataOverride;
  std::string dataDir;  // resolved; empty until first use
  std::string contentOverride;
  std::string contentDir;
};

State& GetState() {
  static State state;
  return state;
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// An absolute, tidy form without a trailing slash, so InData never doubles one.
std::string Tidy(const std::string& dir) {
  std::error_code ec;
  fs::path path = fs::absolute(fs::path(dir), ec);
  if (ec) path = fs::path(dir);
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string HomeDir() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  // No $HOME (started by a service manager): ask the password database.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

std::string ResolveDataDir(const std::string& chosen, const std::string& appFolder, std::string& warning) {
  if (!chosen.empty()) return Tidy(chosen);
  if (appFolder.empty()) {
    assert(false && "Paths::SetAppFolder names the data folder before DataDir() is used");
    warning = "The program gave no name for its data folder; keeping its data in ./data.";
    return Tidy("data");
  }
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return Tidy(xdg + "/" + appFolder);
  std::string home = HomeDir();
  if (!home.empty()) return Tidy(home + "/.local/share/" + appFolder);
  warning = "Neither XDG_DATA_HOME nor HOME is set; keeping game data in ./" + appFolder + "-data.";
  return Tidy(appFolder + "-data");
}

// Ok when the folder is there; otherwise the warning to log.
Status CreateDataDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && fs::is_directory(dir, ec)) return Status::Ok();
  std::string reason = ec ? ec.message() : std::string("a file of that name is in the way");
  return Fail("Could not create the data folder " + dir + ": " + reason +
              ". Progress and preferences will not be saved.");
}

}  // namespace

const std::string& DataDir() {
  State& state = GetState();
  std::string warning;
  {
    std::lock_guard lock(state.mutex);
    if (!state.dataDir.empty()) return state.dataDir;
    state.dataDir = ResolveDataDir(state.dataOverride, state.appFolder, warning);
    if (Status created = CreateDataDir(state.dataDir); !created) {
      warning += (warning.empty() ? "" : " ") + created.error();
    }
  }
  // Logged outside the lock so a log sink may ask for paths itself.
  if (!warning.empty()) Log::Warning(warning);
  return state.dataDir;
}

void SetAppFolder(const std::string& name) {
  assert(name.find('/') == std::string::npos && "one folder name, not a path");
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.appFolder = name;
  state.dataDir.clear();  // resolved again (and created) on next use
}

void SetDataDir(const std::string& dir) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.dataOverride = dir;
  state.dataDir.clear();  // resolved again (and created) on next use
}

std::string InData(const std::string& name) { return DataDir() + "/" + name; }

const std::string& ContentDir() {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  if (state.contentDir.empty()) {
    if (!state.contentOverride.empty()) {
      state.contentDir = Tidy(state.contentOverride);
    } else if (std::string env = EnvOrEmpty("MARROWBY_CONTENT"); !env.empty()) {
      state.contentDir = Tidy(env);
    } else {
      state.contentDir = Tidy(MARROWBY_CONTENT_DIR);
    }
  }
  return state.contentDir;
}

void SetContentDir(const std::string& dir) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.contentOverride = dir;
  state.contentDir.clear();
}

}  // namespace engine::Paths
