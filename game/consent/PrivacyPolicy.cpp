/*
 * Opens a web page whose address is kept in the settings. OpenPage reads the address, checks it,
 * makes sure there is something to open it with, and only then hands it over; each way out writes
 * a log line, and only a successful hand-over returns true.
 */
#include "game/consent/PrivacyPolicy.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Sdl.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/WebAddress.hpp"
#include "engine/render/RenderSystem.hpp"

namespace game {

void PrivacyPolicy::DefineSettings() {
  engine::Settings::Define(kUrlSetting, kDefaultUrl,
                           "the privacy policy page opened from the privacy button (an http:// or https:// address)");
}

std::string PrivacyPolicy::Address() { return engine::Settings::Get(kUrlSetting, kDefaultUrl); }

namespace {

// No current world, or a world without a render system, counts as having no window.
bool HasWindow() {
  engine::World* world = engine::World::TryCurrent();
  auto* render = world ? world->GetSubsystem<engine::RenderSystem>() : nullptr;
  return render && render->hasWindow();
}

}  // namespace

bool PrivacyPolicy::Open() { return OpenPage(kUrlSetting, "privacy policy"); }

bool PrivacyPolicy::OpenPage(const char* setting, const std::string& what) {
  const std::string address = engine::Settings::Get(setting);
  if (engine::Status checked = engine::CheckWebAddress(address); !checked) {
    engine::Log::Warning("The " + what + " is not opened: the setting \"" + std::string(setting) + "\" " +
                         checked.error() + ".");
    return false;
  }
  // An opener that has been set replaces the system browser and needs no window, so this test
  // applies only when none is set.
  if (!OpenInBrowser && !HasWindow()) {
    engine::Log::Info("No window, so no browser: the " + what + " is at " + address);
    return false;
  }
  engine::Status opened = OpenInBrowser ? OpenInBrowser(address) : engine::Sdl::OpenUrl(address);
  if (!opened) {
    engine::Log::Warning("The " + what + " " + address + " could not be opened: " + opened.error());
    return false;
  }
  engine::Log::Info("The " + what + " is open in the browser: " + address);
  return true;
}

}  // namespace game
