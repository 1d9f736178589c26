#pragma once
// What every fuzz target shares: a quiet log, a scratch data folder of its own (the
// player's real one is never touched), and the bytes of an input as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: the log writes nothing, the data folder is a fresh temporary one
// (removed at exit) and the random source has a fixed seed.
void StartQuietly();

// The scratch data folder of this process.
const std::string& DataDir();
// Writes `bytes` as the file `name` in the scratch data folder (not atomically: a fuzz
// input needs no crash safety) and returns its path.
std::string WriteData(const std::string& name, std::string_view bytes);
// Empties the scratch data folder (files a target wrote or set aside).
void ClearData();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A fault the loader should have reported as an error: aborts so libFuzzer keeps the input.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzz
