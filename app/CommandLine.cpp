#include "app/CommandLine.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>

namespace app {

namespace {

struct OptionSpec {
  const char* name;
  const char* valueName;  // null: a flag without a value
  const char* help;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error, or ""
};

std::string ParseWhole(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return "a whole number";
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max)
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  out = v;
  return "";
}

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", nullptr, "show this help and exit",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--headless", nullptr, "run without a window or sound, with a fixed frame time of 1/60 s",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) {
         long long n = 0;
         std::string want = ParseWhole(v, 0, 1LL << 40, n);
         if (!want.empty()) return "--frames takes " + want + ", not '" + v + "'";
         o.frames = n;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep saved games, settings and the log in DIR",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir takes a folder name");
         o.dataDir = v;
         return std::string();
       }},
      {"--seed", "N", "seed the random source with N (the same seed plays the same)",
       [](Options& o, const std::string& v) {
         long long n = 0;
         std::string want = ParseWhole(v, 0, (1LL << 62), n);
         if (!want.empty()) return "--seed takes " + want + ", not '" + v + "'";
         o.seed = static_cast<std::uint64_t>(n);
         return std::string();
       }},
      {"--content-dir", "DIR", "read the game's content from DIR",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--content-dir takes a folder name");
         o.contentDir = v;
         return std::string();
       }},
      {"--screenshot", "FILE", "write a PNG picture of the last frame to FILE (also headless)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot takes a file name");
         o.screenshot = v;
         return std::string();
       }},
      {"--level", "MODE:W-L", "play world W, level L of the Standard or Hard catalogue (e.g. standard:1-3)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--level takes a level such as standard:1-3");
         o.level = v;
         return std::string();
       }},
      {"--solve", nullptr, "play the level's recorded solution: drag the rope along it, then hold",
       [](Options& o, const std::string&) {
         o.solve = true;
         return std::string();
       }},
      {"--input", "FILE", "play a pointer script (press X Y, move X Y, release, wait S, hold S)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--input takes a file name");
         o.input = v;
         return std::string();
       }},
      {"--max-seconds", "S", "end a level run after S seconds of game time",
       [](Options& o, const std::string& v) {
         char* end = nullptr;
         errno = 0;
         double d = std::strtod(v.c_str(), &end);
         if (v.empty() || errno != 0 || *end != '\0' || !(d > 0) || d > 1e6)
           return "--max-seconds takes a number of seconds above 0, not '" + v + "'";
         o.maxSeconds = d;
         return std::string();
       }},
      {"--scene", "NAME", "open the scene NAME first",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--scene takes a scene name");
         o.scene = v;
         return std::string();
       }},
  };
  return specs;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (auto& s : Specs())
      if (arg == s.name) spec = &s;
    if (!spec) {
      r.error = arg.rfind("-", 0) == 0 ? "unknown option '" + args[i] + "'" : "unexpected argument '" + args[i] + "'";
      return r;
    }
    if (spec->valueName) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          r.error = std::string(spec->name) + " needs a value (" + spec->name + " " + spec->valueName + ")";
          return r;
        }
        value = args[++i];
      }
    } else if (inlineValue) {
      r.error = std::string(spec->name) + " takes no value";
      return r;
    }
    r.error = spec->apply(r.options, value);
    if (!r.ok()) return r;
  }
  if (r.options.solve && r.options.input) {
    r.error = "--solve and --input both drive the pointer; give one of them";
    return r;
  }
  if ((r.options.solve || r.options.input || r.options.maxSeconds) && !r.options.level) {
    r.error = "--solve, --input and --max-seconds need a --level to play";
    return r;
  }
  return r;
}

std::string Usage() {
  std::string s =
      "Usage: marrowby [options]\n"
      "Marrowby: drag a rope from the start to the finish, then send the robbers down it.\n\n"
      "Options:\n";
  for (auto& spec : Specs()) {
    std::string left = std::string("  ") + spec.name + (spec.valueName ? std::string(" ") + spec.valueName : "");
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "  ";
    s += left + spec.help + "\n";
  }
  return s;
}

}  // namespace app
