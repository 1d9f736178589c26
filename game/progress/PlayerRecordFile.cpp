/*
 * Moves the player record between memory and its enciphered file. Loading deciphers the text and
 * overlays it on the record; saving stamps the date, turns the record into JSON, enciphers it and
 * replaces the file, either at once or on the writer thread. The path and key are fixed at
 * construction and shared by both directions.
 */
#include "game/progress/PlayerRecordFile.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

#include <ctime>
#include <stdexcept>

namespace game {

PlayerRecordFile::PlayerRecordFile() : path_(SaveLoadUtility::PathOf(kFileName)), key_(SaveLoadUtility::key()) {}

PlayerRecordFile::PlayerRecordFile(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {
  // Enciphering throws on a bad key, so checking here makes the mistake surface at construction
  // and not at the first save.
  if (engine::Status usable = DES::CheckKey(key_); !usable) {
    throw std::invalid_argument("PlayerRecordFile: " + usable.error());
  }
}

LoadOutcome PlayerRecordFile::LoadFromFile(PlayerData& record) const {
  SaveFileText file = SaveLoadUtility::ReadEnciphered(path_, key_);
  if (file.outcome == LoadOutcome::Loaded) {
    engine::Status read = record.Overlay(file.text);
    if (read) return LoadOutcome::Loaded;
    // Text that deciphers but does not fit the record counts as damaged too, and takes the same
    // way out as a file that could not be deciphered.
    file.outcome = LoadOutcome::Damaged;
    file.error = read.error();
  }
  if (file.outcome == LoadOutcome::Damaged) {
    SaveLoadUtility::SetAsideDamaged(path_, "player record", file.error);
  }
  return file.outcome;
}

void PlayerRecordFile::UpdateDateOfPlayerDataSave(PlayerData& record) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[32];
  std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
  record.SaveDate.assign(buffer, length);
}

std::string PlayerRecordFile::GetEncryptedPlayerData(const PlayerData& record) const {
  return DES::EncryptToBase64(record.ToJson(), key_);
}

bool PlayerRecordFile::SaveLocal(const std::string& data) const {
  if (engine::Status written = engine::Files::WriteAtomic(path_, data); !written) {
    engine::Log::Error("Could not save the player record to " + path_ + ": " + written.error());
    return false;
  }
  return true;
}

bool PlayerRecordFile::Save(PlayerData& record) const {
  UpdateDateOfPlayerDataSave(record);
  return SaveLocal(GetEncryptedPlayerData(record));
}

void PlayerRecordFile::SaveLater(PlayerData& record) const {
  UpdateDateOfPlayerDataSave(record);
  // The JSON, key and path are copied into the jobs, so the caller may change the record, or
  // destroy this object, before the write happens.
  engine::Files::WriteAtomicLater(
      path_, [text = record.ToJson(), key = key_] { return DES::EncryptToBase64(text, key); },
      [path = path_](const std::string& reason) {
        engine::Log::Error("Could not save the player record to " + path + ": " + reason);
      });
}

}  // namespace game
