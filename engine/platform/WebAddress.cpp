/*
 * Decides whether a string passes as a web page address and, if not, says why. CheckWebAddress
 * tests length, scheme, forbidden characters and host in that order, and the first test that fails
 * chooses the message. The messages show the address through Text::Quoted, so a refused line break
 * does not reach them raw.
 */
#include "engine/platform/WebAddress.hpp"

#include <string>

#include "engine/platform/Text.hpp"

namespace engine {

namespace {

// Only `text` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Control characters of ASCII and DEL, and the C1 controls as UTF-8 (C2 80 .. C2 9F).
bool HasControlOrSpace(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7f) return true;
    // C2 also starts printable characters: C2 A9 passes, C2 85 does not.
    if (c == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return true;
    }
  }
  return false;
}

}  // namespace

Status CheckWebAddress(std::string_view address) {
  const std::string shown = Text::Quoted(address);
  if (address.size() > kMaxWebAddressLength)
    return Fail(shown + " is longer than " + std::to_string(kMaxWebAddressLength) + " characters");
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(address, "https://"))
    schemeLength = 8;
  else if (StartsWithNoCase(address, "http://"))
    schemeLength = 7;
  else
    return Fail(shown + " is not a web page address (it must start with http:// or https://)");
  if (HasControlOrSpace(address)) return Fail(shown + " holds a space or a control character");
  const std::string_view rest = address.substr(schemeLength);
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return Fail(shown + " names no host after the " + std::string(address.substr(0, schemeLength)));
  return {};
}

}  // namespace engine
