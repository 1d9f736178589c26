#include "game/progress/DES.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::DES;

constexpr const char* kKey = "mq7tz2wk";

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct SizeCase {
  std::string plain;
  std::size_t cipherBytes;
  std::size_t base64Chars;
};

TEST(DESTest, EnvelopeSizeFollowsThePaddingRule) {
  const std::vector<SizeCase> cases = {
      {"", 8, 12},           // the padding block alone
      {"1234567", 8, 12},    // one byte of padding
      {"12345678", 16, 24},  // a whole extra block
      {std::string(17, 'x'), 24, 32},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE("plain of " + std::to_string(c.plain.size()) + " bytes");
    EXPECT_EQ(DES::Encrypt(Bytes(c.plain), Bytes(kKey)).size(), c.cipherBytes);
    const std::string text = DES::EncryptToBase64(c.plain, kKey);
    EXPECT_EQ(text.size(), c.base64Chars);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DES::DecryptFromBase64(text, kKey).value_or(""), c.plain);
  }
  EXPECT_EQ(DES::EncryptToBase64("", kKey).back(), '=');
}

// Known answers under the shipped key, checked against `openssl enc -des-cbc`.
TEST(DESTest, MatchesKnownCipherTextAndIsDeterministic) {
  EXPECT_EQ(DES::EncryptToBase64("", kKey), "K9LrpzgeAEU=");
  EXPECT_EQ(DES::EncryptToBase64("12345678", kKey), "eL0OGp3skSKQxrMUiqFD4w==");
  EXPECT_EQ(DES::EncryptToBase64("12345678", kKey), DES::EncryptToBase64("12345678", kKey));
}

TEST(DESTest, NonAsciiTextComesBackUnchanged) {
  // The source is UTF-8, so the literal holds UTF-8 bytes.
  const std::string text = "{\"SaveDate\":\"Zażółć gęślą jaźń — 飛べ 🎉\"}";
  const std::string enciphered = DES::EncryptToBase64(text, kKey);
  engine::Result<std::string> back = DES::DecryptFromBase64(enciphered, kKey);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, text);
  // The cipher covers the UTF-8 bytes: len(C) = 8 * (len / 8 + 1).
  EXPECT_EQ(DES::Encrypt(Bytes(text), Bytes(kKey)).size(), 8 * (text.size() / 8 + 1));
}

TEST(DESTest, IllFormedUtf8DecodesWithReplacementCharacters) {
  const std::string bytes = "ok\xC3(\xE2\x82\xFF!";
  const std::string enciphered = DES::EncryptToBase64(bytes, kKey);
  engine::Result<std::string> back = DES::DecryptFromBase64(enciphered, kKey);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, "ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD!");
}

// A cipher text whose single block deciphers to `lastBlock` (CBC: the first block
// only depends on the key and IV), to reach the padding check with chosen bytes.
std::vector<std::uint8_t> OneBlockDecipheringTo(const std::string& lastBlock) {
  std::vector<std::uint8_t> cipher = DES::Encrypt(Bytes(lastBlock), Bytes(kKey));
  cipher.resize(8);
  return cipher;
}

struct DecodeErrorCase {
  const char* name;
  std::string base64;
  const char* expectedWords;
};

TEST(DESTest, UnreadableInputGivesAClearError) {
  const std::string wrongKeyFile = DES::EncryptToBase64("{\"progress\":[]}", "otherkey");
  const std::vector<DecodeErrorCase> cases = {
      {"not Base64 at all", "this is not base64!", "not valid Base64"},
      {"Base64 cut short", "K9LrpzgeAE", "not valid Base64"},
      {"empty text", "", "empty"},
      {"7 bytes of cipher", "AAAAAAAAAA==", "not a whole number of 8-byte blocks"},
      {"9 bytes of cipher", "AAAAAAAAAAAA", "not a whole number of 8-byte blocks"},
      {"written under another key", wrongKeyFile, "padding"},
  };
  for (const DecodeErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Result<std::string> result = DES::DecryptFromBase64(c.base64, kKey);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.value_or("").empty());
    EXPECT_NE(result.error().find(c.expectedWords), std::string::npos) << result.error();
  }
}

TEST(DESTest, BadPaddingIsAnError) {
  const std::vector<std::pair<const char*, std::string>> blocks = {
      {"last byte 0", std::string("1234567\0", 8)},
      {"last byte above 8", "1234567\x09"},
      {"count 2 but the byte before differs", "123456x\x02"},
      {"count 8 but one byte differs", "\x08\x08\x08\x07\x08\x08\x08\x08"},
  };
  for (const auto& [name, block] : blocks) {
    SCOPED_TRACE(name);
    engine::Result<std::string> result = DES::Decrypt(OneBlockDecipheringTo(block), Bytes(kKey));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error().find("padding"), std::string::npos) << result.error();
  }
  // The same bytes with good padding pass, so the cases above fail for the padding alone.
  EXPECT_EQ(DES::Decrypt(OneBlockDecipheringTo("123456\x02\x02"), Bytes(kKey)).value_or(""), "123456");
}

TEST(DESTest, WhitespaceBetweenBase64CharactersIsTolerated) {
  // Base64 wrapped at 64 characters (what `openssl enc -base64` writes without -A).
  const std::string text(100, 'r');
  std::string wrapped = DES::EncryptToBase64(text, kKey);
  for (std::size_t at = 64; at < wrapped.size(); at += 65) wrapped.insert(at, "\n");
  wrapped += "\n";
  EXPECT_EQ(DES::DecryptFromBase64(wrapped, kKey).value_or(""), text);
}

TEST(DESTest, KeyMustBeEightAsciiCharactersAndNotWeak) {
  EXPECT_TRUE(DES::CheckKey(kKey));
  EXPECT_FALSE(DES::CheckKey("short"));
  EXPECT_FALSE(DES::CheckKey("ninechars"));
  EXPECT_FALSE(DES::CheckKey("caf\xC3\xA9xyz"));
  EXPECT_FALSE(DES::CheckKey("\x01\x01\x01\x01\x01\x01\x01\x01"));  // a weak DES key
  EXPECT_THROW(DES::EncryptToBase64("text", "short"), std::invalid_argument);
  EXPECT_FALSE(DES::DecryptFromBase64("K9LrpzgeAEU=", "short"));
}

}  // namespace
