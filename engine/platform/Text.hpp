#pragma once
// Outside text shown in a message: a line of settings.ini, a key of a player's file, a line of
// a pointer script. Whatever the file holds, the message stays one readable line of bounded
// length, and the quotes show where the text begins and ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Text {

// `text` between `quote`s: control characters written as \n, \r, \t or \xNN, the quote and
// the backslash as \" (or \') and \\, bytes that are not UTF-8 as \xNN; and past `most`
// characters cut, with "..." before the closing quote:
//   a line holding  volume<ESC>[2J<TAB>3  is shown as  "volume\x1b[2J\t3"
//   a line of 4000 x's is shown as  "xxx...x..."  (80 x's, then ...)
std::string Quoted(std::string_view text, char quote = '"', std::size_t most = 80);

}  // namespace engine::Text
