/*
 * Holds the player record in memory and passes it to the record file for loading and saving. Awake
 * loads the record before it starts the play-time coroutine, so counted time adds to the stored
 * total.
 */
#include "game/progress/UserPreferences.hpp"

#include "engine/core/World.hpp"

namespace game {

void UserPreferences::Awake() {
  world().DontDestroyOnLoad(&gameObject());
  LoadFromFile();
  SetupPlayTimeSequence();
}

void UserPreferences::OnDestroy() { Singleton<UserPreferences>::OnDestroy(); }

void UserPreferences::LoadFromFile() {
  file_ = PlayerRecordFile();
  file_.LoadFromFile(PlayerData);
}

void UserPreferences::SetupPlayTimeSequence() { StartCoroutine(PlayTimeSequence()); }

// Whole steps of game time; the file learns of them with the next save.
engine::Routine UserPreferences::PlayTimeSequence() {
  // A zero or negative interval turns play-time counting off.
  if (playTimeSaveInterval <= 0) co_return;
  for (;;) {
    co_await engine::WaitForSeconds(static_cast<float>(playTimeSaveInterval));
    // Added only after a full wait: with an interval of 10, 25 seconds count as 20.
    PlayerData.PlayTime += static_cast<float>(playTimeSaveInterval);
  }
}

bool UserPreferences::Save() {
  // Must come before the text is built, or the file would carry the previous date.
  UpdateDateOfPlayerDataSave();
  return SaveLocal(GetEncryptedPlayerData());
}

void UserPreferences::SaveLater() { file_.SaveLater(PlayerData); }

void UserPreferences::UpdateDateOfPlayerDataSave() { PlayerRecordFile::UpdateDateOfPlayerDataSave(PlayerData); }

std::string UserPreferences::GetEncryptedPlayerData() const { return file_.GetEncryptedPlayerData(PlayerData); }

bool UserPreferences::SaveLocal(const std::string& data) { return file_.SaveLocal(data); }

}  // namespace game
