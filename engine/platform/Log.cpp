/*
 * Turns each message into one line and passes it to standard error, then to the log file if one is
 * open, then to the sink. Info, Warning and Error funnel into Write, which works on one
 * process-wide State under its mutex. The functions that swap the file, level or sink take the
 * same mutex, so a line sees one consistent setup.
 */
#include "engine/platform/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace engine::Log {
namespace {

struct State {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  std::FILE* file = nullptr;
  // Shared so a line can call the sink after the lock is released: a sink that
  // logs itself (or a sink swapped from another thread) cannot deadlock us.
  std::shared_ptr<const Sink> sink;
};

State& GetState() {
  static State state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "error";
}

// "2024-05-01T17:03:09Z", always UTC so log files from different players compare.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return std::string(buffer, length);
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  State& state = GetState();
  std::shared_ptr<const Sink> sink;
  {
    std::lock_guard lock(state.mutex);
    // Tested before any output, so a dropped line misses the sink too: with minimum Warning (1),
    // Info (0) stops here.
    if (static_cast<int>(level) < static_cast<int>(state.minimum)) return;

    std::string line;
    // The longest decoration is "[warning] " plus the newline, 11 characters, so 12 spares a
    // second allocation.
    line.reserve(message.size() + 12);
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);

    if (state.file != nullptr) {
      std::string stamped = UtcStamp();
      stamped += ' ';
      stamped += line;
      std::fwrite(stamped.data(), 1, stamped.size(), state.file);
      // Flushed per line so that a crash of the process does not lose lines still in the stdio
      // buffer.
      std::fflush(state.file);
    }
    sink = state.sink;
  }
  if (sink) (*sink)(level, message);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

bool OpenFile(const std::string& path) {
  State& state = GetState();
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (file == nullptr) {
    std::string reason = std::strerror(errno);
    // Must run without the mutex held, since Write locks it and std::mutex is not recursive.
    Warning("Could not open the log file " + path + ": " + reason + "; logging to the console only.");
    return false;
  }
  std::FILE* old = nullptr;
  {
    std::lock_guard lock(state.mutex);
    old = state.file;
    state.file = file;
  }
  // Write touches the file only under the lock, so after the swap no thread still uses the old
  // one.
  if (old != nullptr) std::fclose(old);
  return true;
}

void CloseFile() {
  State& state = GetState();
  std::FILE* old = nullptr;
  {
    std::lock_guard lock(state.mutex);
    old = state.file;
    state.file = nullptr;
  }
  if (old != nullptr) std::fclose(old);
}

void SetMinimumLevel(LogLevel level) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.minimum = level;
}

void SetSink(Sink sink) {
  State& state = GetState();
  std::shared_ptr<const Sink> shared;
  // An empty function leaves the pointer null, which Write tests; calling an empty std::function
  // would throw.
  if (sink) shared = std::make_shared<const Sink>(std::move(sink));
  std::lock_guard lock(state.mutex);
  state.sink = std::move(shared);
}

}  // namespace engine::Log
