#pragma once
// The privacy policy page: its address is the setting "privacy.policyUrl", and it opens in
// the system's browser. Only a web page address (http:// or https://, see CheckWebAddress)
// is ever opened; any other is refused with a warning. A run without a window (headless)
// never starts a browser: it logs the address instead.
#include <functional>
#include <string>

#include "engine/platform/Result.hpp"

namespace game {

class PrivacyPolicy {
 public:
  PrivacyPolicy() = delete;

  static constexpr const char* kUrlSetting = "privacy.policyUrl";
  static constexpr const char* kDefaultUrl = "https://quorlin.com/privacy-policy/marrowby";
  static void DefineSettings();

  // The address from the settings.
  static std::string Address();

  // Opens the page; true when it was handed to the browser.
  static bool Open();
  // Any web page whose address is a setting, checked and opened the same way; `what` names
  // it in the log ("store page").
  static bool OpenPage(const char* setting, const std::string& what);

  // What opens a checked address; unset: the system browser through SDL when the game has a
  // window, nothing (a log line) without one. Tests set their own.
  using Opener = std::function<engine::Status(const std::string& address)>;
  static inline Opener OpenInBrowser;
};

}  // namespace game
