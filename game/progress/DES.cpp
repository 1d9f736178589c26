/*
 * Enciphers and deciphers byte strings with DES in CBC mode through nettle, with Base64 wrappers
 * for text. Every path checks the key first: Encrypt throws for an unusable one, while Decrypt
 * returns a failed Result, as it does for damaged data. Decrypt undoes the steps of Encrypt in
 * reverse, so key use, chaining and padding must change in both together. Deciphered bytes pass
 * through ToValidUtf8 before they are returned as a string.
 */
#include "game/progress/DES.hpp"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

using engine::Fail;

// The buffers below are sized with the class constants but filled by nettle, so the two sets of
// sizes must agree.
static_assert(DES::kKeySize == DES_KEY_SIZE && DES::kBlockSize == DES_BLOCK_SIZE);

// nettle's CBC helpers take the block function as `nettle_cipher_func`, whose first
// parameter is `const void*`; these adapters have exactly that type.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

engine::Status CheckKeyBytes(std::span<const std::uint8_t> key) {
  // Comes first because des_set_key takes no length and reads 8 bytes from the pointer.
  if (key.size() != DES::kKeySize) {
    return Fail("the key must be exactly 8 characters long, not " + std::to_string(key.size()));
  }
  if (std::any_of(key.begin(), key.end(), [](std::uint8_t b) { return b >= 0x80; })) {
    return Fail("the key must be made of ASCII characters only");
  }
  // A scratch context, used only for the verdict: des_set_key returns 0 for a weak key. Callers
  // set the key again in a context of their own.
  des_ctx context;
  if (des_set_key(&context, key.data()) == 0) return Fail("the key is a weak DES key");
  return engine::Status::Ok();
}

// Sets up the key schedule of a key already checked; throws for an unusable key,
// which only a caller that skipped CheckKey can pass.
void SetKeyOrThrow(des_ctx& context, std::span<const std::uint8_t> key) {
  if (engine::Status usable = CheckKeyBytes(key); !usable) {
    throw std::invalid_argument("DES: " + usable.error());
  }
  des_set_key(&context, key.data());
}

}  // namespace

engine::Status DES::CheckKey(std::string_view key) { return CheckKeyBytes(Bytes(key)); }

std::vector<std::uint8_t> DES::Encrypt(std::span<const std::uint8_t> messageBytes,
                                       std::span<const std::uint8_t> passwordBytes) {
  des_ctx context;
  SetKeyOrThrow(context, passwordBytes);

  // PKCS#7: n = 8 - len % 8 bytes of value n, a whole block when len is a multiple of 8.
  const std::size_t pad = kBlockSize - messageBytes.size() % kBlockSize;
  std::vector<std::uint8_t> buffer(messageBytes.begin(), messageBytes.end());
  // A 13-byte message gets three bytes of value 3 and becomes 16 long; a 16-byte one gets eight
  // bytes of value 8 and becomes 24. There is always at least one padding byte, which Decrypt
  // relies on.
  buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));

  std::uint8_t iv[kBlockSize];
  std::copy(passwordBytes.begin(), passwordBytes.end(), iv);
  // Works in place, with the buffer as both source and destination. Its length must be a multiple
  // of 8, which the padding has ensured.
  cbc_encrypt(&context, EncryptBlocks, kBlockSize, iv, buffer.size(), buffer.data(), buffer.data());
  return buffer;
}

engine::Result<std::string> DES::Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                                         std::span<const std::uint8_t> passwordBytes) {
  if (engine::Status usable = CheckKeyBytes(passwordBytes); !usable) {
    return Fail("cannot decipher: " + usable.error());
  }
  // Zero is a multiple of 8 and would pass the next test, but plain.back() below needs at least
  // one byte.
  if (encryptedMessageBytes.empty()) {
    return Fail("the enciphered data is empty (it should hold at least one 8-byte block)");
  }
  if (encryptedMessageBytes.size() % kBlockSize != 0) {
    return Fail("the enciphered data is " + std::to_string(encryptedMessageBytes.size()) +
                " bytes long, which is not a whole number of 8-byte blocks");
  }
  des_ctx context;
  des_set_key(&context, passwordBytes.data());
  std::uint8_t iv[kBlockSize];
  std::copy(passwordBytes.begin(), passwordBytes.end(), iv);
  std::vector<std::uint8_t> plain(encryptedMessageBytes.size());
  cbc_decrypt(&context, DecryptBlocks, kBlockSize, iv, plain.size(), plain.data(), encryptedMessageBytes.data());

  // The last byte tells how many to remove. Its range is tested before the bytes are compared, so
  // `plain.end() - pad` cannot reach before the start: the data is at least 8 long and pad at most
  // 8.
  const std::size_t pad = plain.back();
  const bool padValid = pad >= 1 && pad <= kBlockSize &&
                        std::all_of(plain.end() - static_cast<std::ptrdiff_t>(pad), plain.end(),
                                    [pad](std::uint8_t b) { return b == pad; });
  if (!padValid) {
    return Fail("the padding of the last block is not valid (wrong key, or the data is damaged)");
  }
  // Sixteen bytes ending in 3, 3, 3 leave 13. A single block of eight 8s leaves an empty message,
  // which is a valid result.
  plain.resize(plain.size() - pad);
  // Bytes that are not UTF-8 are replaced here, so a binary message may come back different from
  // what was enciphered.
  return ToValidUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

std::string DES::EncryptToBase64(std::string_view message, std::string_view key) {
  std::vector<std::uint8_t> cipher = Encrypt(Bytes(message), Bytes(key));
  // Base64 writes 4 characters for each started group of 3 bytes, so 8 cipher bytes need 12
  // characters.
  std::string text(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
  base64_encode_raw(text.data(), cipher.size(), cipher.data());
  return text;
}

engine::Result<std::string> DES::DecryptFromBase64(std::string_view base64, std::string_view key) {
  base64_decode_ctx context;
  base64_decode_init(&context);
  // The extra byte keeps the buffer from being empty when the text is.
  std::vector<std::uint8_t> cipher(BASE64_DECODE_LENGTH(base64.size()) + 1);
  std::size_t length = cipher.size();
  // The update call accepts a text that stops inside a group; the final call is what refuses it,
  // as with "YWJ", where bits are left over.
  const bool decoded = base64_decode_update(&context, &length, cipher.data(), base64.size(), base64.data()) == 1 &&
                       base64_decode_final(&context) == 1;
  if (!decoded) return Fail("the text is not valid Base64");
  // Drops the unused room. Empty text decodes to zero bytes, which Decrypt then refuses.
  cipher.resize(length);
  return Decrypt(cipher, Bytes(key));
}

std::string DES::ToValidUtf8(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  // Only a first guess: a stray byte grows to the three bytes of the replacement character.
  out.reserve(bytes.size());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Length of the sequence and the allowed range of its second byte (which
    // rules out overlong forms, surrogates and code points above U+10FFFF).
    std::size_t length = 0;
    // The usual range of a continuation byte; four lead bytes narrow it. After E0 the second byte
    // must be at least A0, so E0 80 is refused as overlong.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead == 0xE0) {
      length = 3;
      low = 0xA0;
    } else if (lead >= 0xE1 && lead <= 0xEC)
      length = 3;
    else if (lead == 0xED) {
      length = 3;
      high = 0x9F;
    } else if (lead >= 0xEE && lead <= 0xEF)
      length = 3;
    else if (lead == 0xF0) {
      length = 4;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3)
      length = 4;
    else if (lead == 0xF4) {
      length = 4;
      high = 0x8F;
    }
    // The byte cannot start a sequence: 80 to C1, or F5 to FF. It is replaced alone and reading
    // goes on at the next byte.
    if (length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t good = 1;  // bytes of the sequence that fit so far
    while (good < length && i + good < n) {
      const auto b = static_cast<std::uint8_t>(bytes[i + good]);
      // The narrowed range holds for the second byte only; the later ones use the full 80 to BF.
      const std::uint8_t lo = good == 1 ? low : 0x80;
      const std::uint8_t hi = good == 1 ? high : 0xBF;
      if (b < lo || b > hi) break;
      ++good;
    }
    if (good == length) {
      out.append(bytes.substr(i, length));
    } else {
      out += kReplacement;
    }
    // Skips only the bytes that fitted, so the one that broke the sequence is read afresh. E2 82
    // 41 stops with good = 2, giving one replacement character and then "A". As good is at least
    // 1, the loop always advances.
    i += good;
  }
  return out;
}

}  // namespace game
