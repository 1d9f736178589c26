#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/Game.hpp"

// Runs before every other static constructor of the program: --timings counts from here.
__attribute__((constructor(101))) static void NoteStart() { app::NoteProgramStart(); }

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Result<app::Options> options = app::ParseCommandLine(args);
  if (!options) {
    std::fprintf(stderr, "marrowby: %s\nTry 'marrowby --help' for the options.\n", options.error().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::Run(*options);
}
