#include "FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Random.hpp"

namespace fuzz {
namespace {

std::string& ScratchDir() {
  static std::string dir;
  return dir;
}

void RemoveScratch() {
  std::error_code ec;
  if (!ScratchDir().empty()) std::filesystem::remove_all(ScratchDir(), ec);
}

// Under $TMPDIR (scripts/fuzz.sh points it at a folder of its own), else in memory
// (/dev/shm) when there is such a folder, so writing an input costs little.
std::string MakeScratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/dev/shm";
  std::error_code ec;
  if (!std::filesystem::is_directory(base, ec)) base = "/tmp";
  std::string pattern = base + "/marrowby-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("marrowby fuzz: cannot make a scratch data folder");
    std::abort();
  }
  return pattern;
}

}  // namespace

void StartQuietly() {
  // A level above Error: no line is written anywhere.
  engine::Log::SetMinimumLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
  ScratchDir() = MakeScratch();
  std::atexit(RemoveScratch);
  engine::Paths::SetDataDir(ScratchDir());
  engine::Random::Seed(1);
}

const std::string& DataDir() { return ScratchDir(); }

std::string WriteData(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) Broken("cannot write " + path);
  return path;
}

void ClearData() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "marrowby fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
