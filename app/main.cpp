#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/Game.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "marrowby: %s\nTry 'marrowby --help' for the options.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::Run(parsed.options);
}
