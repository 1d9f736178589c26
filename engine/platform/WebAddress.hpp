#pragma once
// Addresses the game may hand to the system's browser. Only a web page qualifies: an http://
// or https:// address (the scheme in any letter case) with a host, at most kMaxLength bytes,
// without spaces or control characters. Anything else (a file: or javascript: address, a
// command, a line break that would smuggle a second argument) is refused in plain words.
#include <cstddef>
#include <string_view>

#include "engine/platform/Result.hpp"

namespace engine {

inline constexpr std::size_t kMaxWebAddressLength = 2048;

Status CheckWebAddress(std::string_view address);

}  // namespace engine
