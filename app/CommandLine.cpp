/*
 * Reads the command line by way of one table, in which a row holds an option's name, the name of
 * its value, its help text and a function that checks the value and stores it. ParseCommandLine
 * finds the row for an argument, works out where its value comes from and calls that function on
 * an Options of its own. The first failure ends the parse and its text goes back to the caller.
 * Rules that join several options are checked once all arguments are in. Usage prints the same
 * rows, so a new row is both parsed and documented.
 */
#include "app/CommandLine.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "game/localisation/GameLanguage.hpp"

namespace app {

namespace {

struct OptionSpec {
  const char* name;
  const char* valueName;  // null: a flag without a value
  const char* help;
  // Gets an empty string when the option is a flag. ParseCommandLine passes a failure's text on
  // unchanged, so the text has to name the option itself.
  std::function<engine::Status(Options&, const std::string&)> apply;
};

// The number, or what was expected ("a whole number from 0 to 9").
engine::Result<long long> ParseWhole(const std::string& text, long long min, long long max) {
  // Without this check strtoll would read "" as 0 and stop at the terminator, so "--frames=" would
  // pass as 0.
  if (text.empty()) return engine::Fail("a whole number");
  // strtoll sets errno when a number overflows but does not clear it on success, so an old error
  // would spoil a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // For a range of 0 to 9, "7x" stops at the x, "12" is above max, and a number too long for long
  // long sets errno. All three get the same message.
  if (errno != 0 || *end != '\0' || v < min || v > max)
    return engine::Fail("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

// The smallest and largest window side --window takes.
constexpr long long kMinWindowSide = 64;
constexpr long long kMaxWindowSide = 8192;

// The table is built on the first call and lives until the program ends, so the row pointer that
// ParseCommandLine keeps stays valid. Row order is the order of the help text.
const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", nullptr, "show this help and exit",
       [](Options& o, const std::string&) -> engine::Status {
         o.help = true;
         return engine::Status::Ok();
       }},
      {"--headless", nullptr, "run without a window or sound, with a fixed frame time of 1/60 s",
       [](Options& o, const std::string&) -> engine::Status {
         o.headless = true;
         return engine::Status::Ok();
       }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) -> engine::Status {
         // Zero is a real request: RunFrames compares the count before it steps, so "--frames 0"
         // runs no frame.
         auto n = ParseWhole(v, 0, 1LL << 40);
         if (!n) return engine::Fail("--frames takes " + n.error() + ", not '" + v + "'");
         o.frames = *n;
         return engine::Status::Ok();
       }},
      {"--data-dir", "DIR", "keep saved games, settings and the log in DIR",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--data-dir takes a folder name");
         o.dataDir = v;
         return engine::Status::Ok();
       }},
      {"--seed", "N", "seed the random source with N (the same seed plays the same)",
       [](Options& o, const std::string& v) -> engine::Status {
         auto n = ParseWhole(v, 0, (1LL << 62));
         if (!n) return engine::Fail("--seed takes " + n.error() + ", not '" + v + "'");
         // The range starts at 0, so the cast to unsigned cannot turn a negative number into a
         // huge seed.
         o.seed = static_cast<std::uint64_t>(*n);
         return engine::Status::Ok();
       }},
      {"--content-dir", "DIR", "read the game's content from DIR",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--content-dir takes a folder name");
         o.contentDir = v;
         return engine::Status::Ok();
       }},
      {"--screenshot", "FILE",
       "write a PNG picture of the last frame to FILE (also headless; a headless level run takes it once the "
       "end-of-run animations are over)",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--screenshot takes a file name");
         o.screenshot = v;
         return engine::Status::Ok();
       }},
      {"--level", "MODE:W-L", "play world W, level L of the Standard or Hard catalogue (e.g. standard:1-3)",
       [](Options& o, const std::string& v) -> engine::Status {
         // Only an empty text is refused here. The form is checked by ParseLevelChoice when Run
         // chooses the level.
         if (v.empty()) return engine::Fail("--level takes a level such as standard:1-3");
         o.level = v;
         return engine::Status::Ok();
       }},
      {"--solve", nullptr, "play the level's recorded solution: drag the rope along it, then hold",
       [](Options& o, const std::string&) -> engine::Status {
         o.solve = true;
         return engine::Status::Ok();
       }},
      {"--input", "FILE", "play a pointer script (press X Y, move X Y, release, wait S, hold S, tap Hud/Restart)",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--input takes a file name");
         o.input = v;
         return engine::Status::Ok();
       }},
      {"--max-seconds", "S", "end a level run after S seconds of game time",
       [](Options& o, const std::string& v) -> engine::Status {
         char* end = nullptr;
         errno = 0;
         double d = std::strtod(v.c_str(), &end);
         // !(d > 0) also turns away "nan", since comparisons with NaN are false, and d > 1e6 turns
         // away "inf". A plain d <= 0 would let NaN through as a time bound.
         if (v.empty() || errno != 0 || *end != '\0' || !(d > 0) || d > 1e6)
           return engine::Fail("--max-seconds takes a number of seconds above 0, not '" + v + "'");
         o.maxSeconds = d;
         return engine::Status::Ok();
       }},
      {"--trace", "FILE", "write the level, the pointer, the rope and the robbers of every frame to FILE",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--trace takes a file name");
         o.trace = v;
         return engine::Status::Ok();
       }},
      {"--timings", nullptr,
       "write to standard error when the program started, when its first frame ended and when the run ended",
       [](Options& o, const std::string&) -> engine::Status {
         o.timings = true;
         return engine::Status::Ok();
       }},
      {"--window", "WxH", "open a window W x H in size (headless: pictures W x H pixels); 540x960 by default",
       [](Options& o, const std::string& v) -> engine::Status {
         // The split is at the first x: "720x960" gives "720" and "960", while "720x960x2" leaves
         // "960x2", which ParseWhole refuses. Without an x the height is empty and fails too.
         const auto x = v.find('x');
         const std::string w = x == std::string::npos ? v : v.substr(0, x);
         const std::string h = x == std::string::npos ? "" : v.substr(x + 1);
         auto width = ParseWhole(w, kMinWindowSide, kMaxWindowSide);
         auto height = ParseWhole(h, kMinWindowSide, kMaxWindowSide);
         // Both sides must have parsed before they are read below. Their own errors give way to
         // one message that shows the whole form.
         if (x == std::string::npos || !width || !height)
           return engine::Fail("--window takes a size such as 720x960 (each side " + std::to_string(kMinWindowSide) +
                               " to " + std::to_string(kMaxWindowSide) + "), not '" + v + "'");
         o.window = {static_cast<int>(*width), static_cast<int>(*height)};
         return engine::Status::Ok();
       }},
      {"--language", "NAME",
       "show the texts in NAME: English, Chinese, German, Portuguese, Spanish, Japanese, Russian, Polish or "
       "French (any letter case), or a locale such as ja or pt_BR; comes before the setting game.language and the "
       "desktop's locale",
       [](Options& o, const std::string& v) -> engine::Status {
         // The parsed language serves only as a check. The text itself is kept, and
         // OpenDataAndSettings hands it to GameLanguage.
         if (auto language = game::ParseLanguageChoice(v); !language)
           return engine::Fail("--language takes one of " + game::AvailableLanguageNames() +
                               " (or a locale of one such as ja), not '" + v + "'");
         o.language = v;
         return engine::Status::Ok();
       }},
      {"--scene", "NAME", "open the scene NAME first",
       [](Options& o, const std::string& v) -> engine::Status {
         if (v.empty()) return engine::Fail("--scene takes a scene name");
         o.scene = v;
         return engine::Status::Ok();
       }},
  };
  return specs;
}

}  // namespace

// Expects args without the program's name, which would be refused as an unexpected argument. A
// repeated option overwrites the earlier value, so the last one wins. --help does not end the
// parse: a wrong argument after it still fails.
engine::Result<Options> ParseCommandLine(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--data-dir=a=b" gives the folder "a=b". inlineValue is kept
    // apart from the value because "--data-dir=" has an empty value and must not take the next
    // argument instead.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (auto& s : Specs())
      if (arg == s.name) spec = &s;
    // The message quotes args[i], since arg may have lost its "=value" part by now.
    if (!spec)
      return engine::Fail(arg.rfind("-", 0) == 0 ? "unknown option '" + args[i] + "'"
                                                 : "unexpected argument '" + args[i] + "'");
    if (spec->valueName) {
      if (!inlineValue) {
        if (i + 1 >= args.size())
          return engine::Fail(std::string(spec->name) + " needs a value (" + spec->name + " " + spec->valueName + ")");
        // Moving i on keeps the value from being read as an option in the next round. It is taken
        // whatever it looks like, so "--frames -5" reaches ParseWhole and gets the range message.
        value = args[++i];
      }
    } else if (inlineValue) {
      // "--headless=0" is an error; ignoring the value would switch on what the user meant to
      // switch off.
      return engine::Fail(std::string(spec->name) + " takes no value");
    }
    if (engine::Status applied = spec->apply(options, value); !applied) return engine::Fail(applied.error());
  }
  // These checks wait until the loop is over so that the order of the options does not matter:
  // --solve may come before its --level.
  if (options.solve && options.input)
    return engine::Fail("--solve and --input both drive the pointer; give one of them");
  // A pointer script without a level plays over the first scene (the consent question, the
  // panels); a solution and a time bound belong to a level.
  if ((options.solve || options.maxSeconds) && !options.level)
    return engine::Fail("--solve and --max-seconds need a --level to play");
  return options;
}

std::string Usage() {
  std::string s =
      "Usage: marrowby [options]\n"
      "Marrowby: drag a rope from the start to the finish, then send the robbers down it.\n\n"
      "Options:\n";
  for (auto& spec : Specs()) {
    std::string left = std::string("  ") + spec.name + (spec.valueName ? std::string(" ") + spec.valueName : "");
    // The help texts start at column 22: "  --seed N" is 10 characters long and gets 12 spaces. A
    // longer left part keeps its full length and gets two spaces, as resize would cut it.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "  ";
    s += left + spec.help + "\n";
  }
  // These numbers are the ones Run returns: 1 from WriteReport, 2 from Refuse and 3 from
  // kLevelNotLoaded. Change them together.
  s += "\nExit status:\n"
       "  0  the game ended, or a level run ended (completed, lost or unfinished)\n"
       "  1  the picture asked for with --screenshot could not be written\n"
       "  2  the command line, the level asked for or the pointer script is wrong\n"
       "  3  the level could not be loaded (its content is missing, broken or out of bounds)\n";
  return s;
}

}  // namespace app
