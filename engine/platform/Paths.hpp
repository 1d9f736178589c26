#pragma once
// Where the game keeps its files.
#include <string>

namespace engine::Paths {

// The name of the application's own data folder (a single folder name, no slashes). The
// application gives it once at start-up, before the first DataDir(); an empty `name` drops it.
void SetAppFolder(const std::string& name);

// The persistent data directory: the one set by SetDataDir (from --data-dir), or
// $XDG_DATA_HOME/<app folder>, or ~/.local/share/<app folder>, or ./<app folder>-data when
// neither variable is set. Created on first use.
// The returned reference stays valid until the next SetDataDir or SetAppFolder; copy it to keep it.
const std::string& DataDir();
// An empty `dir` drops the choice: the next DataDir() looks at the environment again.
void SetDataDir(const std::string& dir);
// DataDir() + "/" + name.
std::string InData(const std::string& name);

// The content folder (templates, scenes, sprites, sounds, tables): the one set by
// SetContentDir, or $MARROWBY_CONTENT, or the folder the build baked in.
const std::string& ContentDir();
// An empty `dir` drops the choice, as for SetDataDir.
void SetContentDir(const std::string& dir);

}  // namespace engine::Paths
