// Every level side by side, in one table: how fast its headless solved run plays inside the
// process (the report's own simulated seconds per wall second) and what the whole process
// costs (`marrowby --headless --level L --solve`, started afresh each time).
//
//   build/bench/process/bench_process [--runs N] [--levels standard:1-1,hard:1-2] [--program PATH]
//                                     [--no-timings]
//
// Each level is run N times (5 unless told), each time with a fresh data folder, and the
// table gives the medians:
//   sim/wall     simulated seconds per wall second of the run's frames (the report's figure)
//   process ms   from just before the process is started until it has exited
//   load ms      from just before the process is started until the program's own code runs
//                (exec, the dynamic loader, the shared libraries' constructors)
//   1st frame ms from the program's own code to the end of its first frame (--timings)
// --no-timings leaves out --timings and the last two columns (a build from before it).
// --cold-start times the player's start instead: the game with no options, to its first frame and
// to the main menu taking taps (see ColdStart).
// Pin it to one core for figures to compare: taskset -c 12 build/bench/process/bench_process
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kAllLevels[] = {"standard:1-1", "standard:1-2", "standard:1-3", "standard:1-4", "standard:1-5",
                                  "standard:1-6", "standard:1-7", "standard:1-8", "standard:1-9", "standard:1-10",
                                  "hard:1-1",     "hard:1-2",     "hard:1-3",     "hard:1-4",     "hard:1-5"};

struct Run {
  nlohmann::json report;    // the program's report line
  nlohmann::json timings;   // its --timings line
  nlohmann::json menu;      // its main-menu line (a start with no level)
  double processMs = 0;     // start to exit
  long long spawnedUs = 0;  // just before the start, on the monotonic clock
};

long long MonotonicUs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

std::string ReadAll(const fs::path& file) {
  std::string text;
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// The first line of `text` that is a JSON object holding `key`.
std::optional<nlohmann::json> LineWith(const std::string& text, const char* key) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '{') continue;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.contains(key)) return j;
  }
  return std::nullopt;
}

// One run of the program with `args` (and its own data folder), its output caught in files of
// `dir`; a level run must end with its report line.
std::optional<Run> RunProgram(const std::string& program, std::vector<std::string> args, const fs::path& dir,
                              bool timed, bool levelRun) {
  fs::create_directories(dir / "data");
  const std::string out = (dir / "out").string(), err = (dir / "err").string(), data = (dir / "data").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  args.insert(args.begin(), program);
  args.insert(args.end(), {"--data-dir", data});
  if (timed) args.push_back("--timings");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run run;
  const auto before = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    std::fprintf(stderr, "bench_process: cannot start %s\n", program.c_str());
    return std::nullopt;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const auto after = Clock::now();
  run.spawnedUs = MonotonicUs(before);
  run.processMs = std::chrono::duration<double, std::milli>(after - before).count();
  const std::string errText = ReadAll(err);
  auto report = LineWith(ReadAll(out), "level");
  auto timings = LineWith(errText, "timings");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (levelRun && !report) || (timed && !timings)) {
    std::fprintf(stderr, "bench_process: %s %s gave no report (exit status %d)\n", program.c_str(),
                 args.size() > 1 ? args[1].c_str() : "", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return std::nullopt;
  }
  if (report) run.report = std::move(*report);
  if (timings) run.timings = std::move((*timings)["timings"]);
  if (auto menu = LineWith(errText, "menu")) run.menu = std::move((*menu)["menu"]);
  return run;
}

// One headless solved run of `level`.
std::optional<Run> RunOnce(const std::string& program, const std::string& level, const fs::path& dir, bool timed) {
  return RunProgram(program, {"--headless", "--level", level, "--solve"}, dir, timed, true);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

int Usage() {
  std::fputs("Usage: bench_process [--runs N] [--levels L1,L2,...] [--program PATH] [--no-timings] [--cold-start]\n",
             stderr);
  return 2;
}

// The player's start: the game launched with no options on a first start (fresh data folder),
// in a window when there is a display (DISPLAY), else headless. Two figures, medians of `runs`:
// from just before the process starts to the end of its first frame (drawn), and to the first
// frame in which the main menu takes taps, less the loading screen's designed second (a window
// waits that second on the clock; headless runs step a fixed 1/60 s a frame, so their second
// takes no wall time and nothing is taken off).
int ColdStart(const std::string& program, int runs, const fs::path& scratch) {
  const bool window = std::getenv("DISPLAY") != nullptr;
  const double designedMs = window ? 1000.0 : 0.0;
  std::vector<double> firstFrame, menu;
  for (int r = 0; r < runs; ++r) {
    const fs::path dir = scratch / ("cold-" + std::to_string(r));
    std::vector<std::string> args = {"--frames", window ? "100" : "80"};
    if (!window) args.insert(args.begin(), "--headless");
    std::optional<Run> run = RunProgram(program, args, dir, true, false);
    fs::remove_all(dir);
    if (!run || !run->menu.is_object()) {
      std::fprintf(stderr, "bench_process: the main menu never took taps\n");
      return 1;
    }
    firstFrame.push_back((run->timings.value("first_frame_us", 0LL) - run->spawnedUs) / 1000.0);
    menu.push_back((run->menu.value("interactive_us", 0LL) - run->spawnedUs) / 1000.0 - designedMs);
  }
  std::printf("cold start (%s), medians of %d runs:\n", window ? "window" : "headless", runs);
  std::printf("  process start to first frame drawn      %8.2f ms\n", Median(firstFrame));
  std::printf("  process start to main menu taking taps  %8.2f ms (less the loading screen's %.0f ms)\n", Median(menu),
              designedMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = MARROWBY_PROGRAM;
  int runs = 5;
  std::vector<std::string> levels(std::begin(kAllLevels), std::end(kAllLevels));
  bool timed = true, coldStart = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-timings") {
      timed = false;
      continue;
    }
    if (arg == "--cold-start") {
      coldStart = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--runs") {
      runs = std::atoi(value.c_str());
      if (runs < 1 || runs > 1000) return Usage();
    } else if (arg == "--levels") {
      levels = Split(value);
    } else if (arg == "--program") {
      program = value;
    } else {
      return Usage();
    }
  }

  const fs::path scratch = fs::temp_directory_path() / ("marrowby-bench-process-" + std::to_string(::getpid()));
  if (coldStart) {
    const int status = ColdStart(program, runs, scratch);
    fs::remove_all(scratch);
    return status;
  }
  std::printf("%-14s %7s %7s %10s %11s %8s %13s\n", "level", "frames", "sim s", "sim/wall", "process ms", "load ms",
              "1st frame ms");
  int failed = 0;
  for (const std::string& level : levels) {
    std::vector<double> speed, process, load, firstFrame;
    nlohmann::json last;
    for (int r = 0; r < runs; ++r) {
      const fs::path dir = scratch / std::to_string(r);
      std::optional<Run> run = RunOnce(program, level, dir, timed);
      fs::remove_all(dir);
      if (!run) break;
      const double sim = run->report.value("sim_seconds", 0.0), wall = run->report.value("wall_seconds", 0.0);
      speed.push_back(wall > 0 ? sim / wall : 0);
      process.push_back(run->processMs);
      if (timed) {
        load.push_back((run->timings.value("program_us", 0LL) - run->spawnedUs) / 1000.0);
        firstFrame.push_back(run->timings.value("program_to_first_frame_ms", 0.0));
      }
      last = std::move(run->report);
    }
    if (speed.size() != static_cast<size_t>(runs)) {
      ++failed;
      continue;
    }
    std::printf("%-14s %7lld %7.2f %10.0f %11.2f", level.c_str(), last.value("frames", 0LL),
                last.value("sim_seconds", 0.0), Median(speed), Median(process));
    if (timed)
      std::printf(" %8.2f %13.2f\n", Median(load), Median(firstFrame));
    else
      std::printf(" %8s %13s\n", "-", "-");
    std::fflush(stdout);
  }
  fs::remove_all(scratch);
  std::printf("medians of %d runs each; sim/wall from the report, the rest measured from outside the process\n", runs);
  return failed ? 1 : 0;
}
