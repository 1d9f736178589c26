// Fuzz target: the command line of `marrowby`, the arguments separated by NUL bytes.
// Options that are accepted go on as a run would: the level choice is looked up in the
// shipped catalogues and --solve's script for that level is made and parsed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "app/CommandLine.hpp"
#include "app/LevelRun.hpp"
#include "engine/input/Input.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  const std::string_view text = fuzz::AsText(data, size);
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    std::size_t nul = text.find('\0', start);
    if (nul == std::string_view::npos) nul = text.size();
    args.emplace_back(text.substr(start, nul - start));
    start = nul + 1;
  }

  auto options = app::ParseCommandLine(args);
  if (!options) return 0;
  if (options->help) (void)app::Usage();
  if (!options->level) return 0;
  auto choice = app::ParseLevelChoice(*options->level);
  if (!choice) return 0;
  auto level = app::FindLevel(*choice);
  if (!level || !options->solve) return 0;
  const double seconds = options->maxSeconds.value_or(600);
  try {
    (void)engine::InputScript::Parse(app::SolveScript(**level, static_cast<float>(seconds)), "the solution");
  } catch (const engine::InputScriptError& e) {
    fuzz::Broken(std::string("the solution script of a level does not parse: ") + e.what());
  }
  return 0;
}
