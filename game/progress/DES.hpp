#pragma once
// The envelope of every save file: the record's text as UTF-8, single DES in CBC
// mode with PKCS#7 padding, the 8-byte key also used as the initialisation vector,
// and the cipher bytes written as one line of standard Base64 ("+", "/", "=").
//
// The cipher, CBC chaining and Base64 come from nettle; only the padding and the
// checks on what comes back are ours.
//
// Errors: reading never throws. A text that is not Base64, cipher bytes whose
// length is not a whole number of 8-byte blocks, a bad key or a last block whose
// padding is not PKCS#7 give an error that says what was wrong in plain words.
// Enciphering can only fail on a bad key, which is a mistake of the caller: it
// throws std::invalid_argument. Callers pass a key checked with CheckKey
// (SaveLoadUtility::key() always is).
#include "engine/platform/Result.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DES {
 public:
  DES() = delete;

  static constexpr std::size_t kKeySize = 8;
  static constexpr std::size_t kBlockSize = 8;

  // Ok when `key` can serve as the save key: exactly 8 ASCII characters that do not
  // make a weak DES key; otherwise why not (the key itself is never quoted).
  static engine::Status CheckKey(std::string_view key);

  // UTF-8 bytes of `message`, enciphered under `key`, as Base64 on one line.
  static std::string EncryptToBase64(std::string_view message, std::string_view key);
  // Base64-decodes `base64` (line breaks and spaces between the characters are
  // tolerated), deciphers it under `key` and returns the text.
  static engine::Result<std::string> DecryptFromBase64(std::string_view base64, std::string_view key);

  // DES-CBC with PKCS#7 padding, key = IV = `passwordBytes` (8 bytes). The result is
  // always 8 * (len / 8 + 1) bytes long.
  static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> messageBytes,
                                           std::span<const std::uint8_t> passwordBytes);
  // Deciphers, checks and strips the padding, and decodes the bytes as UTF-8:
  // ill-formed UTF-8 becomes U+FFFD replacement characters, without an error.
  static engine::Result<std::string> Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                                             std::span<const std::uint8_t> passwordBytes);

  // Replaces every ill-formed UTF-8 sequence in `bytes` by U+FFFD (one per maximal
  // ill-formed subpart, as the Unicode standard recommends).
  static std::string ToValidUtf8(std::string_view bytes);
};

}  // namespace game
