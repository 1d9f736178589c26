#pragma once
// The player record's file, "userPreferences.dat" in the data directory, in the same
// envelope as the progress files and under the same save key. This is the file logic
// of the UserPreferences service; the service owns the PlayerData and calls these.
#include "game/progress/PlayerData.hpp"
#include "game/progress/SaveLoadUtility.hpp"

#include <string>

namespace game {

class PlayerRecordFile {
 public:
  static constexpr const char* kFileName = "userPreferences.dat";

  // The record file in the data directory, under SaveLoadUtility::key().
  PlayerRecordFile();
  // Any path and key (tools and tests); throws std::invalid_argument for an unusable key.
  PlayerRecordFile(std::string path, std::string key);

  const std::string& Path() const { return path_; }

  // Overlays the file onto `record` (see PlayerData::Overlay). No file: the record keeps
  // its values. A file that cannot be deciphered or parsed is logged and set aside, and
  // the record keeps the values it had (the defaults on a first start).
  LoadOutcome LoadFromFile(PlayerData& record) const;

  // Stamps SaveDate and writes the record (atomically). A failure is logged and
  // returns false; the old file stays as it was.
  bool Save(PlayerData& record) const;
  // The same, written on the background writer thread (engine::Files::WriteAtomicLater): the
  // record is stamped and taken now, enciphered and written there; a failure is logged there.
  void SaveLater(PlayerData& record) const;

  // SaveDate = the current local date and time, "YYYY-MM-DD HH:MM:SS".
  static void UpdateDateOfPlayerDataSave(PlayerData& record);
  // The record's JSON enciphered under this file's key: the file's whole content.
  std::string GetEncryptedPlayerData(const PlayerData& record) const;
  // Writes `data` (already enciphered) as the whole file; false (logged) on failure.
  bool SaveLocal(const std::string& data) const;

 private:
  std::string path_;
  std::string key_;
};

}  // namespace game
