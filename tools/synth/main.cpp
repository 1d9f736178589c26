// marrowby-synth: writes every sound of the game as a 16-bit mono 48 kHz WAV.
//
//   marrowby-synth --out DIR [--only NAME]... [--stamp FILE] [--list]
//
// DIR is the sounds folder: NAME is written as DIR/NAME.wav.
// The build runs it into <build>/generated-content/sounds, where the game finds
// its sounds. Output is the same on every run (fixed seeds).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/Cues.hpp"
#include "tools/synth/Sounds.hpp"

namespace fs = std::filesystem;
using namespace synth;

namespace {

// Looks in the effects table first, then in the music table, so an effect would win if both held
// the same name. An unknown name gives nullptr, which Make doesn't test for: it relies on
// CheckTables having passed.
Recipe FindRecipe(std::string_view name) {
  for (const auto* table : {&EffectRecipes(), &MusicRecipes()})
    if (auto it = table->find(name); it != table->end()) return it->second;
  return nullptr;
}

// Every cue has a recipe and every recipe a cue.
bool CheckTables() {
  // Collects the verdict instead of returning at the first mismatch, so one run reports every
  // problem in both directions.
  bool ok = true;
  std::set<std::string_view> cues;
  for (const Cue& c : kCues) {
    if (!cues.insert(c.name).second) {
      std::fprintf(stderr, "marrowby-synth: cue %.*s is listed twice\n", int(c.name.size()), c.name.data());
      ok = false;
    }
    if (!FindRecipe(c.name)) {
      std::fprintf(stderr, "marrowby-synth: no recipe for %.*s\n", int(c.name.size()), c.name.data());
      ok = false;
    }
  }
  for (const auto* table : {&EffectRecipes(), &MusicRecipes()})
    for (auto& [name, recipe] : *table)
      if (!cues.contains(name)) {
        std::fprintf(stderr, "marrowby-synth: recipe %.*s is not in the cue list\n", int(name.size()), name.data());
        ok = false;
      }
  return ok;
}

Buf Make(const Cue& cue) {
  // Seeding from the name makes a sound independent of thread and order, so --only produces the
  // same samples as a full run. Renaming a cue changes its random details.
  Rng rng(Hash(cue.name));
  Buf b = FindRecipe(cue.name)(rng);
  // Loops are not trimmed, since cutting their ends would alter the loop length and the seam.
  // Loudness is set last, on the samples that remain.
  if (cue.loop) {
    RemoveMean(b);
  } else {
    CentreDc(b);
    Trim(b);
  }
  SetLoudness(b, cue.loudDb);
  return b;
}

bool WriteWav(const fs::path& path, const Buf& samples, std::string& error) {
  std::vector<std::int16_t> pcm(samples.size());
  Rng dither(0x5eedu);
  for (size_t i = 0; i < samples.size(); ++i) {
    double tpdf = (dither.Uni() - dither.Uni()) / 32768.0;  // triangular dither of one step
    // The top limit is one step below 1.0 because 32768 doesn't fit in 16 signed bits: full scale
    // becomes 32767, while -1.0 becomes -32768.
    double v = std::clamp(static_cast<double>(samples[i]) + tpdf, -1.0, 32767.0 / 32768.0);
    pcm[i] = static_cast<std::int16_t>(std::lround(v * 32768.0));
  }
  std::error_code ec;
  // The error code isn't examined here; if the folder is missing, opening the file below fails and
  // reports it.
  fs::create_directories(path.parent_path(), ec);
  // The data goes to a neighbouring temporary file first, so a failed write leaves any earlier WAV
  // under the final name untouched.
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + tmp.string();
      return false;
    }
    // WAV numbers are little-endian; shifting out the bytes gives that order on any host.
    auto u32 = [&](std::uint32_t v) {
      const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
      f.write(reinterpret_cast<const char*>(b), 4);
    };
    auto u16 = [&](std::uint16_t v) {
      const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
      f.write(reinterpret_cast<const char*>(b), 2);
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples. 1000 samples give 2000 bytes and a value of 2036.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
    // Single writes aren't checked; a failed stream stays failed, so this one test after flushing
    // catches them all. The block then closes the file before the rename.
    if (!f.flush()) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: marrowby-synth --out DIR [--only NAME]... [--stamp FILE] | --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, stamp;
  // The transparent comparison lets contains take a cue's string_view directly.
  std::set<std::string, std::less<>> only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last without its value matches no branch and ends in Usage.
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only.insert(argv[++i]);
    else if (a == "--stamp" && i + 1 < argc)
      stamp = argv[++i];
    else if (a == "--list")
      list = true;
    else
      return Usage();
  }
  // Runs before anything is listed or made, because Make calls the recipe it finds
  // unconditionally.
  if (!CheckTables()) return 1;
  if (list) {
    for (const Cue& c : kCues)
      std::printf("%-28.*s %-16.*s%s\n", int(c.name.size()), c.name.data(), int(c.group.size()), c.group.data(),
                  c.loop ? " loop" : "");
    return 0;
  }
  if (out.empty()) return Usage();
  for (auto& name : only)
    if (!FindRecipe(name)) {
      std::fprintf(stderr, "marrowby-synth: no sound named %s\n", name.c_str());
      return 1;
    }

  auto began = std::chrono::steady_clock::now();
  std::vector<const Cue*> todo;
  for (const Cue& c : kCues)
    if (only.empty() || only.contains(c.name)) todo.push_back(&c);
  // Sized before the threads start; each worker writes only to its own indices, so no lock is
  // needed.
  std::vector<std::string> errors(todo.size());
  std::vector<double> seconds(todo.size(), 0.0);
  // Sounds are independent: make them side by side.
  unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&, w] {
      // Workers stride through the list: with 8 of them, worker 2 takes items 2, 10, 18 and so on.
      for (size_t i = w; i < todo.size(); i += workers) {
        const Cue& c = *todo[i];
        // An exception leaving a thread function would terminate the whole program, so it becomes
        // an error text for this sound.
        try {
          Buf b = Make(c);
          seconds[i] = static_cast<double>(b.size()) / kRate;
          fs::path path = fs::path(out) / (std::string(c.name) + ".wav");
          WriteWav(path, b, errors[i]);
        } catch (const std::exception& e) {
          errors[i] = std::string(c.name) + ": " + e.what();
        }
      }
    });
  for (auto& t : pool) t.join();
  int failed = 0;
  double total = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    total += seconds[i];
    if (!errors[i].empty()) {
      std::fprintf(stderr, "marrowby-synth: %s\n", errors[i].c_str());
      ++failed;
    }
  }
  // Leaves before the stamp is written, so a run with a failed sound doesn't update it.
  if (failed) return 1;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
  std::printf("marrowby-synth: %zu sounds, %.1f s of sound, in %lld ms\n", todo.size(), total,
              static_cast<long long>(ms));
  if (!stamp.empty()) std::ofstream(stamp) << "sounds made\n";
  return 0;
}
