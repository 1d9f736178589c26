#pragma once
// The key-value preferences store (volumes, "shown once" flags). Kept in memory,
// written to "preferences.json" in the data directory by Save() (atomically).
// The file is read on first use; the store then stays bound to that file until
// Reload(), even if the data directory is changed in between.
#include <string>

namespace engine::Preferences {

// A key has the type it was last set with; a Get of another type gives `fallback`.
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
// NaN and infinity cannot be stored (they are logged and ignored).
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store now. Returns false (and logs why) on failure.
bool Save();
// Forgets what is in memory and reads the file of the current data directory
// again; a broken file is logged, kept aside and treated as empty.
void Reload();

}  // namespace engine::Preferences
