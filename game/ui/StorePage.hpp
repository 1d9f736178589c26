#pragma once
// The game's page in the store, where a player rates it: its address is the setting
// "store.rateUrl", opened in the system's browser. Only a web page address (http:// or
// https://) is ever opened; any other is refused with a warning, and a run without a window
// (headless) logs the address instead of starting a browser.
#include <string>

namespace game {

class StorePage {
 public:
  StorePage() = delete;

  static constexpr const char* kUrlSetting = "store.rateUrl";
  static constexpr const char* kDefaultUrl = "https://play.google.com/store/apps/details?id=com.quorlin.marrowby";
  static void DefineSettings();
  static std::string Address();
  // Whether the page was handed to the browser (tests put a browser of their own in
  // PrivacyPolicy::OpenInBrowser, which opens every web page of the game).
  static bool Open();
};

}  // namespace game
