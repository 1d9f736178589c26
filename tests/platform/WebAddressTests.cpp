// Which addresses the game hands to the system's browser: web pages only, nothing that a
// browser launcher could take for a file, a script, a command or a second argument.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/WebAddress.hpp"

namespace {

TEST(WebAddress, OnlyAnHttpOrHttpsPageWithAHostAndNoSpaceOrControlCharacterPasses) {
  struct Case {
    std::string address;
    const char* refusal;  // a part of the reason, or null when it passes
  };
  const Case cases[] = {
      {"https://quorlin.com/privacy-policy/marrowby", nullptr},
      {"http://example.org", nullptr},
      {"HTTPS://Example.org/Privacy?lang=pl#top", nullptr},
      {"https://example.org/polityka-prywatno\xC5\x9B\xC4\x87", nullptr},  // UTF-8 in the path
      {"https://" + std::string(2048 - 8, 'a'), nullptr},
      {"https://" + std::string(2048 - 7, 'a'), "longer than 2048"},
      {"", "must start with http:// or https://"},
      {"quorlin.com/privacy", "must start with http:// or https://"},
      {"file:///etc/passwd", "must start with http:// or https://"},
      {"javascript:alert(1)", "must start with http:// or https://"},
      {"ftp://example.org/", "must start with http:// or https://"},
      {"--help https://example.org", "must start with http:// or https://"},
      {" https://example.org", "must start with http:// or https://"},
      {"https:/example.org", "must start with http:// or https://"},
      {"https://", "names no host"},
      {"https:///etc/passwd", "names no host"},
      {"https://?q=1", "names no host"},
      {"https://example.org/a b", "space or a control character"},
      {"https://example.org/\n--new-window file:///", "space or a control character"},
      {"https://example.org/\r", "space or a control character"},
      {"https://example.org/\t", "space or a control character"},
      {std::string("https://example.org/\0x", 21), "space or a control character"},
      {"https://example.org/\x1b[2J", "space or a control character"},
      {"https://example.org/\x7f", "space or a control character"},
      {"https://example.org/\xC2\x85next", "space or a control character"},  // NEL, a C1 control
  };
  for (const Case& c : cases) {
    engine::Status checked = engine::CheckWebAddress(c.address);
    if (!c.refusal) {
      EXPECT_TRUE(checked.ok()) << c.address << ": " << checked.error();
      continue;
    }
    ASSERT_FALSE(checked.ok()) << c.address;
    EXPECT_NE(checked.error().find(c.refusal), std::string::npos) << c.address << ": " << checked.error();
    EXPECT_EQ(checked.error().find('\n'), std::string::npos) << "the reason is one line: " << checked.error();
  }
}

}  // namespace
