// Fuzz target: the plain text of the player record (userPreferences.dat after
// deciphering), overlaid onto a record as PlayerRecordFile::LoadFromFile does.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "game/progress/PlayerData.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::PlayerData record;
  record.Money = 7;
  record.PlayTime = 120.5f;
  record.SaveDate = "2024-03-05 06:07:08";
  record.completedGamesNumber = 14;
  const game::PlayerData before = record;

  engine::Status read = record.Overlay(fuzz::AsText(data, size));
  if (!read) {
    if (!(record == before)) fuzz::Broken("a refused player record changed the record");
    return 0;
  }
  // What the game writes back reads as the same record.
  game::PlayerData again;
  engine::Status reread = again.Overlay(record.ToJson());
  if (!reread) fuzz::Broken("the player record the game writes does not read back: " + reread.error());
  if (!(again == record)) fuzz::Broken("the player record the game writes reads back differently");
  return 0;
}
