#pragma once
// Saves, loads and deletes the game's enciphered files in the persistent data
// directory: the two level-progress files and the player record. Every file holds
// one line of Base64 (see DES.hpp); every write goes through engine::Files::WriteAtomic
// (temporary file, flush, rename), so a crash leaves the old file or the new one.
//
// The save key is the setting "save.key" (settings.ini). Its default is the key the
// game ships with; a file can only be read back under the key it was written with.
// The key is read once, on first use, and stays fixed for the rest of the run.
#include "engine/platform/Result.hpp"
#include "game/progress/DES.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// How loading a save file went.
enum class LoadOutcome {
  Loaded,   // the file was there and read
  Missing,  // no file: a first start
  Damaged,  // the file was there but could not be read; it was set aside
};

// The text of one save file, or why there is none.
struct SaveFileText {
  LoadOutcome outcome = LoadOutcome::Missing;
  std::string text;   // the plain text when Loaded
  std::string error;  // the reason when Damaged
};

class SaveLoadUtility {
 public:
  SaveLoadUtility() = delete;

  static constexpr const char* kKeySetting = "save.key";

  // Registers "save.key" with its shipped default. Happens on its own when the game
  // library is linked in; start-up may call it again (harmless) before reading
  // settings.ini so the key is known to --help and to the settings checks.
  static void DefineSettings();
  // The save key of this run (read from the setting on first use, then fixed).
  static const std::string& key();
  // The key the game ships with (the setting's default).
  static std::string DefaultKey();
  // Reads the setting now: its value when it is a usable key, otherwise (logged as an
  // error) the shipped key. key() calls this once.
  static std::string ReadKeySetting();

  // Data directory + "/" + fileName. File names are plain names chosen by the game
  // ("game_progress.dat"); anything with a path separator is refused by the calls below.
  static std::string PathOf(std::string_view fileName);

  // Enciphers `data` under key() and writes it as the whole file. On failure the error
  // says why; the old file is untouched.
  static engine::Status SaveData(const std::string& fileName, const std::string& data);
  // The same, enciphered and written on the background writer thread (Files::WriteAtomicLater):
  // the caller does not wait for the disk. A bad file name is the error at once; a failed
  // write calls `failed` on that thread with the reason.
  static engine::Status SaveDataLater(const std::string& fileName, std::string data,
                                      std::function<void(const std::string& reason)> failed);
  // The plain text of the file: "" when it does not exist, an error when it cannot be
  // read or deciphered (the file is not changed).
  static engine::Result<std::string> LoadData(const std::string& fileName);
  // Deletes the file when it exists; Ok when it is gone afterwards.
  static engine::Status DeleteFile(const std::string& fileName);

  // The same on a full path with an explicit key (the player record uses these).
  static engine::Status WriteEnciphered(const std::string& path, std::string_view text, std::string_view key);
  static SaveFileText ReadEnciphered(const std::string& path, std::string_view key);

  // A save file that exists but cannot be used: logs it in plain words and moves the
  // file aside (engine::Files::KeepAside) so the next save starts clean and the old
  // bytes are not lost. `what` names the file for the player ("progress file").
  static void SetAsideDamaged(const std::string& path, std::string_view what, std::string_view reason);
};

}  // namespace game
