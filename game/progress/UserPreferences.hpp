#pragma once
// The player record's owner: one per run, kept across scene loads. It loads the record
// when it is created, counts play time in game seconds, and writes the record whenever
// another part of the game changes a counter or flag and calls Save().
#include <string>

#include "engine/core/Routine.hpp"
#include "game/progress/PlayerData.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/services/Singleton.hpp"

namespace game {

class UserPreferences : public Singleton<UserPreferences> {
 public:
  ::game::PlayerData PlayerData;
  int playTimeSaveInterval = 10;

  void Awake() override;
  void OnDestroy() override;

  // Stamps the save date and writes the record (atomically). False (logged) on failure.
  bool Save();
  // The same on the background writer: the frame does not wait for the disk (a failure is
  // logged there).
  void SaveLater();

 protected:
  void UpdateDateOfPlayerDataSave();
  bool SaveLocal(const std::string& data);

 private:
  std::string GetEncryptedPlayerData() const;
  void LoadFromFile();
  void LoadPlayerData() { LoadFromFile(); }
  void SetupPlayTimeSequence();
  engine::Routine PlayTimeSequence();

  PlayerRecordFile file_;
};

}  // namespace game
