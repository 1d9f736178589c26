#pragma once
// The command line of `marrowby`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Result.hpp"

namespace app {

// A window size in window units (headless: the size of screenshots).
struct WindowSize {
  int width = 540;
  int height = 960;
};

struct Options {
  bool help = false;
  bool headless = false;               // null backends, fixed frame time of 1/60 s
  std::optional<long long> frames;     // stop after this many frames
  std::optional<std::string> dataDir;  // instead of the XDG data home
  std::optional<std::uint64_t> seed;   // the one random source
  std::optional<std::string> contentDir;
  std::optional<std::string> scene;       // first scene instead of the configured one
  std::optional<std::string> screenshot;  // PNG of the last frame, written at the end
  std::optional<std::string> level;       // "standard:W-L" or "hard:W-L"
  bool solve = false;                     // play the level's recorded solution
  std::optional<std::string> input;       // a pointer script to play
  std::optional<double> maxSeconds;       // stop a level run after this much game time
  std::optional<std::string> trace;       // write the run as JSON lines to this file
  bool timings = false;                   // write when start-up, the first frame and the run ended
  WindowSize window;                      // the portrait 540 x 960 unless --window says otherwise
  std::optional<std::string> language;    // the texts' language (a name or locale), over settings.ini
};

// The options, or what is wrong with the command line in plain words.
engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
