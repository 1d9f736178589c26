/*
 * Reads, writes, deletes and sets aside enciphered files in the data directory, all under one key
 * taken from the settings. The calls that take a file name check it first, turn it into a path and
 * pass it on; the calls that take a path skip that check. Reading sorts the result into loaded,
 * damaged or neither, and callers decide from that outcome what to do with the file.
 */
#include "game/progress/SaveLoadUtility.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Settings.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace game {
namespace {

// The one place the shipped key is written down.
void Define() {
  engine::Settings::Define(SaveLoadUtility::kKeySetting, "mq7tz2wk",
                           "Key of the enciphered save files (exactly 8 ASCII characters); "
                           "files written under one key cannot be read under another");
}

// Defines the setting during static initialisation. The order of that between source files is not
// fixed, so the functions that read the setting call Define again themselves, and it must stay
// harmless to repeat.
[[maybe_unused]] const bool kDefinedAtStartUp = (Define(), true);

// Ok when `fileName` is a plain file name; otherwise why it is refused.
engine::Status CheckFileName(std::string_view fileName) {
  if (fileName.empty()) return engine::Fail("no file name given");
  // A slash could lead out of the data directory, so "saves/a.dat" is refused; a zero byte would
  // cut the name short once it is passed on as a C string.
  if (fileName == "." || fileName == ".." || fileName.find('/') != std::string_view::npos ||
      fileName.find('\0') != std::string_view::npos) {
    return engine::Fail("\"" + std::string(fileName) + "\" is not a plain file name");
  }
  return engine::Status::Ok();
}

}  // namespace

void SaveLoadUtility::DefineSettings() { Define(); }

std::string SaveLoadUtility::DefaultKey() {
  Define();
  // Reads the default from the definition, not the current value, so an unusable override cannot
  // come back as the fallback.
  return engine::Settings::Definitions().at(kKeySetting).first;
}

std::string SaveLoadUtility::ReadKeySetting() {
  Define();
  std::string value = engine::Settings::Get(kKeySetting);
  // The reason is logged without the key. Falling back here is what lets callers of key() encipher
  // without a check of their own.
  if (engine::Status usable = DES::CheckKey(value); !usable) {
    engine::Log::Error(std::string("The setting ") + kKeySetting + " cannot be used as the save key (" +
                       usable.error() + "); the shipped key is used instead.");
    return DefaultKey();
  }
  return value;
}

const std::string& SaveLoadUtility::key() {
  // Read once, on the first call, and kept for the rest of the run. A later change of the setting
  // has no effect until a restart, so one run does not mix files under two keys.
  static const std::string value = ReadKeySetting();
  return value;
}

std::string SaveLoadUtility::PathOf(std::string_view fileName) {
  return engine::Paths::DataDir() + "/" + std::string(fileName);
}

engine::Status SaveLoadUtility::WriteEnciphered(const std::string& path, std::string_view text, std::string_view key) {
  return engine::Files::WriteAtomic(path, DES::EncryptToBase64(text, key));
}

SaveFileText SaveLoadUtility::ReadEnciphered(const std::string& path, std::string_view key) {
  SaveFileText result;
  // A missing file is not damage: the result goes back with its default outcome and no error.
  if (!engine::Files::Exists(path)) return result;
  // Assumed damaged from here on, so each early return and the exception path report it; only a
  // complete decipher changes the outcome to Loaded.
  result.outcome = LoadOutcome::Damaged;
  try {
    std::optional<std::string> bytes = engine::Files::ReadAll(path);
    if (!bytes) {
      result.error = "the file cannot be read";
      return result;
    }
    engine::Result<std::string> decoded = DES::DecryptFromBase64(*bytes, key);
    if (!decoded) {
      result.error = decoded.error();
      return result;
    }
    result.text = std::move(decoded).value();
    result.outcome = LoadOutcome::Loaded;
  } catch (const std::exception&) {
    // Reading it failed some other way (a file too large to hold in memory, say).
    result.text.clear();
    result.error = "the file cannot be read";
  }
  return result;
}

engine::Status SaveLoadUtility::SaveData(const std::string& fileName, const std::string& data) {
  if (engine::Status plain = CheckFileName(fileName); !plain) return plain;
  return WriteEnciphered(PathOf(fileName), data, key());
}

engine::Status SaveLoadUtility::SaveDataLater(const std::string& fileName, std::string data,
                                              std::function<void(const std::string& reason)> failed) {
  // A refused name is reported through the return value, and `failed` is not called for it.
  if (engine::Status plain = CheckFileName(fileName); !plain) return plain;
  // The key is fetched on the calling thread and copied, and the text is moved into the job, so
  // the job depends on nothing of the caller's. Ok means only that the write was handed over; a
  // later failure reaches `failed`.
  engine::Files::WriteAtomicLater(
      PathOf(fileName), [data = std::move(data), key = key()] { return DES::EncryptToBase64(data, key); },
      std::move(failed));
  return engine::Status::Ok();
}

engine::Result<std::string> SaveLoadUtility::LoadData(const std::string& fileName) {
  if (engine::Status plain = CheckFileName(fileName); !plain) return engine::Fail(plain.error());
  SaveFileText file = ReadEnciphered(PathOf(fileName), key());
  // Only damage becomes an error. A missing file succeeds with the result's untouched text, so
  // callers cannot tell it from a file that holds that same text.
  if (file.outcome == LoadOutcome::Damaged) return engine::Fail(std::move(file.error));
  return std::move(file.text);
}

engine::Status SaveLoadUtility::DeleteFile(const std::string& fileName) {
  if (engine::Status plain = CheckFileName(fileName); !plain) return plain;
  const std::string path = PathOf(fileName);
  engine::Files::FinishWrites(path);  // a save still under way must not bring it back
  std::error_code ec;
  std::filesystem::remove(path, ec);  // a missing file is not an error
  if (ec) return engine::Fail("cannot delete " + path + ": " + ec.message());
  return engine::Status::Ok();
}

void SaveLoadUtility::SetAsideDamaged(const std::string& path, std::string_view what, std::string_view reason) {
  std::string message =
      "The " + std::string(what) + " " + path + " is damaged and cannot be read (" + std::string(reason) + ").";
  // On success the result holds the name the file was kept under, which goes into the log so that
  // it can be found again. If the move fails, the damaged file stays at its path.
  if (engine::Result<std::string> aside = engine::Files::KeepAside(path)) {
    message += " It was kept as " + *aside + ", and the game goes on as on a first start.";
  } else {
    message +=
        " It could not be moved aside either; the game goes on as on a first start "
        "and the next save replaces it.";
  }
  engine::Log::Error(message);
}

}  // namespace game
