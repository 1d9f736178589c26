#pragma once
// The game's settings file, "settings.ini" in the data directory: lines of
// "key = value"; '#' or ';' starts a comment (at the start of a line, or after a
// space, so "colour = #ff8800" keeps its value). Keys that are missing take their
// documented defaults, registered by the code that owns them with Define().
// Keys in the file that nobody defined are kept (and reported once as info).
#include <map>
#include <string>

namespace engine::Settings {

// Registers a key with its default value and a one-line description.
void Define(const std::string& key, const std::string& defaultValue, const std::string& description);
// The value set for this run, or from the file, or the registered default, or
// `fallback` for an unregistered key. The typed getters log a warning (once per
// key and value) for text that does not parse and use the default instead; bools
// accept true/false, 1/0, yes/no, on/off in any case.
std::string Get(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
bool GetBool(const std::string& key, bool fallback = false);
// Overrides a value for this run (command line, tests). Not written to the file.
void Set(const std::string& key, const std::string& value);
// Reads the settings file at `path`, replacing what an earlier Load read. A
// missing file is not an error (every key then takes its default). Malformed lines
// are logged with their line number and skipped. Returns false when the file exists
// but cannot be read.
bool Load(const std::string& path);
// Forgets every loaded and overridden value (definitions stay).
void Clear();
// Every defined key with its default and description, for --help and documentation.
const std::map<std::string, std::pair<std::string, std::string>>& Definitions();

}  // namespace engine::Settings
