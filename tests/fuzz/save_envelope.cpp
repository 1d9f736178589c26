// Fuzz target: a save file's whole text (one line of Base64) deciphered under the shipped
// key as the game reads game_progress.dat and userPreferences.dat, then read as a progress
// record and as a player record.
//
// Random bytes almost never decipher to anything, so half of the mutations decipher the
// input, change the plain text and encipher it again: the fuzzer explores what lies behind
// the envelope as well as the envelope itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.hpp"
#include "ProgressOverlay.hpp"
#include "game/progress/DES.hpp"
#include "game/progress/PlayerData.hpp"
#include "game/progress/SaveLoadUtility.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

const std::string& Key() {
  static const std::string key = game::SaveLoadUtility::DefaultKey();
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  Key();
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  if (seed % 2 == 0) {
    auto plain = game::DES::DecryptFromBase64(fuzz::AsText(data, size), Key());
    // Base64 of n plain bytes padded to whole blocks: room for about 3/4 of maxSize.
    const std::size_t room = maxSize / 4 * 3 > 16 ? maxSize / 4 * 3 - 16 : 0;
    if (plain && room > 0) {
      std::string text = std::move(*plain);
      const std::size_t length = std::min(text.size(), room);
      text.resize(room);
      const std::size_t mutated = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), length, room);
      text.resize(mutated);
      const std::string sealed = game::DES::EncryptToBase64(text, Key());
      if (sealed.size() <= maxSize) {
        std::memcpy(data, sealed.data(), sealed.size());
        return sealed.size();
      }
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto plain = game::DES::DecryptFromBase64(fuzz::AsText(data, size), Key());
  if (!plain) return 0;
  if (game::DES::ToValidUtf8(*plain) != *plain) fuzz::Broken("a deciphered text is not valid UTF-8");
  // Sealing the text again gives a file that reads back as the same text.
  auto again = game::DES::DecryptFromBase64(game::DES::EncryptToBase64(*plain, Key()), Key());
  if (!again || *again != *plain) fuzz::Broken("a deciphered text does not survive enciphering again");

  fuzz::OverlayProgress(*plain);
  game::PlayerData record;
  (void)record.Overlay(*plain);
  return 0;
}
