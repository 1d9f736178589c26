#pragma once
// Game-wide log: every line goes to standard error and, once a log file is
// opened, to "marrowby.log" in the data directory.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Opens (appends to) the log file. Returns false, with a warning on stderr, when it cannot.
bool OpenFile(const std::string& path);
void CloseFile();

// Lines below this level are dropped (tests turn Info off to keep output short).
void SetMinimumLevel(LogLevel level);
// Mirrors every line to a callback as well (tests use it to read what was logged).
// Pass an empty function to remove it. The sink runs outside the log's lock (so it
// may log itself), on the thread that logged; a line already under way on another
// thread can still reach the old sink just after it was replaced.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
