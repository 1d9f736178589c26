/*
 * Builds the quoted form of a text in one pass over its bytes. Quoted copies or escapes each byte
 * and, from 0x80 up, asks Utf8Length whether a whole character starts there; what has no readable
 * form goes through Hex. The functions share no state.
 */
#include "engine/platform/Text.hpp"

namespace engine::Text {

namespace {

// The length of the UTF-8 sequence that starts `text`, or 0 when it starts with no valid one.
std::size_t Utf8Length(std::string_view text) {
  // Bytes are compared as unsigned, since a signed char would make 0xC2 negative. Byte 0 must
  // exist; Quoted's loop condition sees to that.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned long code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // Overlong forms, UTF-16 surrogates and code points beyond Unicode are no characters.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

void Hex(std::string& out, unsigned char c) {
  static const char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0x0F];
}

}  // namespace

std::string Quoted(std::string_view text, char quote, std::size_t most) {
  std::string out(1, quote);
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < text.size() && shown < most) {
    const auto c = static_cast<unsigned char>(text[i]);
    // An escape or a multi-byte character counts once.
    ++shown;
    if (c == static_cast<unsigned char>(quote) || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      Hex(out, c);
    } else if (c >= 0x80) {
      if (std::size_t length = Utf8Length(text.substr(i))) {
        out.append(text.substr(i, length));
        i += length;
        continue;
      }
      // Only this byte is escaped; the scan resumes at the next one.
      Hex(out, c);
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  // Text of exactly `most` characters gets no dots.
  if (i < text.size()) out += "...";
  out += quote;
  return out;
}

}  // namespace engine::Text
