// Outside text in messages: quoted, escaped and cut, so a damaged file cannot break the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Text.hpp"

namespace {

using engine::Text::Quoted;

TEST(TextQuoted, EscapesWhatIsNotPrintableAndCutsWhatIsLong) {
  struct Case {
    // A std::string rather than a C string, because one case holds a NUL in the middle:
    // "nul\0here" needs its length of 8 given or it would end after "nul".
    std::string text;
    std::string shown;
  };
  // Exactly the default limit: 80 characters are shown whole, while one more gives the first 80
  // and three dots.
  const std::string x80(80, 'x');
  // Two bytes per character, so 160 bytes still fit the limit of 80; counting bytes would cut
  // after 40 letters.
  std::string e80;
  for (int i = 0; i < 80; ++i) e80 += "\xC3\xA9";  // é
  const Case cases[] = {
      {"volume = 3", "\"volume = 3\""},
      {"", "\"\""},
      {"a\tb\r\nc", "\"a\\tb\\r\\nc\""},
      {"clear\x1b[2J\x7f", "\"clear\\x1b[2J\\x7f\""},
      {std::string("nul\0here", 8), "\"nul\\x00here\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80", "\"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80\""},
      {"bad \xff \xC3 \xC0\xAF \xED\xA0\x80", "\"bad \\xff \\xc3 \\xc0\\xaf \\xed\\xa0\\x80\""},
      {x80, "\"" + x80 + "\""},
      {x80 + "y", "\"" + x80 + "...\""},
      {std::string(4096, 'z'), "\"" + std::string(80, 'z') + "...\""},
      {e80 + "e", "\"" + e80 + "...\""},  // characters are counted, and never cut in two
      {std::string(100, '\x01'), "\"" +
                                     [] {
                                       // The limit applies before escaping: 100 control bytes give
                                       // 80 escapes of four characters each, 320 in all, then the
                                       // dots.
                                       std::string s;
                                       for (int i = 0; i < 80; ++i) s += "\\x01";
                                       return s;
                                     }() +
                                     "...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.shown) << c.text;
}

TEST(TextQuoted, TakesTheQuoteAndTheLengthAskedFor) {
  // The quote in use is the one escaped; the double quotes in the next case pass unchanged.
  EXPECT_EQ(Quoted("it's", '\''), "'it\\'s'");
  EXPECT_EQ(Quoted("say \"hi\"", '\''), "'say \"hi\"'");
  EXPECT_EQ(Quoted("abcdef", '"', 3), "\"abc...\"");
}

}  // namespace
