// The save envelope is plain DES-CBC + PKCS#7 + Base64, so OpenSSL reads and writes
// it too: a file made by `openssl enc` decodes with marrowby-save, and the other way.
#include "ProgressTest.hpp"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>

namespace {

using OpenSslTest = marrowby_test::ProgressTest;

// Runs a shell command; its exit status, or -1 when it could not run.
int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Quote(const std::string& path) { return "'" + path + "'"; }

TEST_F(OpenSslTest, FilesMadeByEitherSideReadOnTheOther) {
  if (Shell("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed; skipping";
  const std::string key = "mq7tz2wk";
  // OpenSSL 3 keeps single DES in its legacy provider.
  const std::string openssl =
      "openssl enc -des-cbc -K " + Hex(key) + " -iv " + Hex(key) + " -base64 -A -provider legacy -provider default";
  const std::string tool = Quote(MARROWBY_SAVE_TOOL);
  const std::string plain =
      "{\"progress\":[{\"score\":2,\"crownCollected\":true,\"isUnlocked\":true,"
      "\"levelVisible\":true}],\"note\":\"Zażółć 🎉\"}";
  WriteFile(Path("plain.json"), plain);

  ASSERT_EQ(Shell(openssl + " -in " + Quote(Path("plain.json")) + " -out " + Quote(Path("by_openssl.dat"))), 0)
      << "openssl could not encipher (is its legacy provider there?)";
  ASSERT_EQ(Shell(tool + " decode " + Quote(Path("by_openssl.dat")) + " > " + Quote(Path("decoded.json"))), 0);
  EXPECT_EQ(ReadFile(Path("decoded.json")), plain);

  ASSERT_EQ(Shell(tool + " encode < " + Quote(Path("plain.json")) + " > " + Quote(Path("by_tool.dat"))), 0);
  ASSERT_EQ(Shell(openssl + " -d -in " + Quote(Path("by_tool.dat")) + " -out " + Quote(Path("back.json"))), 0);
  EXPECT_EQ(ReadFile(Path("back.json")), plain);
  // Same key and IV, so both sides write the very same bytes.
  EXPECT_EQ(ReadFile(Path("by_tool.dat")), ReadFile(Path("by_openssl.dat")));
}

TEST_F(OpenSslTest, ToolReportsBadFilesAndBadUsage) {
  const std::string tool = Quote(MARROWBY_SAVE_TOOL);
  WriteFile(Path("broken.dat"), "AAAAAAAAAA==");
  EXPECT_EQ(Shell(tool + " decode " + Quote(Path("broken.dat")) + " 2> " + Quote(Path("err.txt"))), 1);
  const std::string err = ReadFile(Path("err.txt"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("broken.dat"), std::string::npos) << err;
  EXPECT_EQ(Shell(tool + " decode " + Quote(Path("missing.dat")) + " 2>/dev/null"), 1);

  EXPECT_EQ(Shell(tool + " 2>/dev/null"), 2);
  EXPECT_EQ(Shell(tool + " decode 2>/dev/null"), 2);
  EXPECT_EQ(Shell(tool + " frobnicate 2>/dev/null"), 2);
  EXPECT_EQ(Shell(tool + " encode --key short </dev/null 2>/dev/null"), 2);

  // --key: a file written under another key reads back only under that key.
  ASSERT_EQ(Shell("printf 'rope' | " + tool + " encode --key k3yk3yk3 > " + Quote(Path("other.dat"))), 0);
  EXPECT_EQ(Shell(tool + " decode " + Quote(Path("other.dat")) + " 2>/dev/null"), 1);
  EXPECT_EQ(Shell(tool + " decode --key=k3yk3yk3 " + Quote(Path("other.dat")) + " > " + Quote(Path("o.txt"))), 0);
  EXPECT_EQ(ReadFile(Path("o.txt")), "rope");
}

}  // namespace
