// marrowby-save: shows and makes the game's enciphered save files
// (game_progress.dat, hard_game_progress.dat, userPreferences.dat).
//
//   marrowby-save decode FILE [--key K]   prints the file's plain text
//   marrowby-save encode [--key K]        enciphers standard input to standard output
//
// The plain text is written exactly as stored (no newline added) and the enciphered
// form exactly as the game writes it (one line, no newline), so
// `marrowby-save decode f | marrowby-save encode` gives back the same bytes.
// Without --key the game's shipped save key is used.
//
// Exit status: 0 done; 1 the file cannot be read or does not decode (one line on
// standard error); 2 bad usage.
#include "game/progress/DES.hpp"
#include "game/progress/SaveLoadUtility.hpp"

#include "engine/platform/Files.hpp"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: marrowby-save decode FILE [--key K] | marrowby-save encode [--key K] < PLAIN > FILE";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "marrowby-save: " << problem << "\n";
  std::cerr << kUsage << "\n";
  return 2;
}

bool WriteAll(const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> words;
  std::optional<std::string> key;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage << "\n";
      return 0;
    }
    if (arg == "--key") {
      if (i + 1 >= argc) return Usage("--key needs a value");
      key = argv[++i];
    } else if (arg.rfind("--key=", 0) == 0) {
      key = std::string(arg.substr(6));
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Usage("unknown option " + std::string(arg));
    } else {
      words.push_back(arg);
    }
  }
  if (!key) key = game::SaveLoadUtility::DefaultKey();
  if (engine::Status usable = game::DES::CheckKey(*key); !usable) return Usage("bad --key: " + usable.error());

  if (words.empty()) return Usage("");
  if (words[0] == "decode") {
    if (words.size() != 2) return Usage("decode takes exactly one FILE");
    const std::string path(words[1]);
    std::optional<std::string> text = engine::Files::ReadAll(path);
    if (!text) {
      std::cerr << "marrowby-save: " << path << ": "
                << (engine::Files::Exists(path) ? "cannot be read" : "no such file") << "\n";
      return 1;
    }
    engine::Result<std::string> decoded = game::DES::DecryptFromBase64(*text, *key);
    if (!decoded) {
      std::cerr << "marrowby-save: " << path << " does not decode: " << decoded.error() << "\n";
      return 1;
    }
    if (!WriteAll(*decoded)) {
      std::cerr << "marrowby-save: cannot write to standard output\n";
      return 1;
    }
    return 0;
  }
  if (words[0] == "encode") {
    if (words.size() != 1) return Usage("encode reads standard input and takes no FILE");
    std::string plain((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      std::cerr << "marrowby-save: cannot read standard input\n";
      return 1;
    }
    if (!WriteAll(game::DES::EncryptToBase64(plain, *key))) {
      std::cerr << "marrowby-save: cannot write to standard output\n";
      return 1;
    }
    return 0;
  }
  return Usage("unknown command " + std::string(words[0]));
}
