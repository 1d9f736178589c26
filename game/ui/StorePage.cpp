#include "game/ui/StorePage.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Sdl.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/WebAddress.hpp"
#include "engine/render/RenderSystem.hpp"

namespace game {

void StorePage::DefineSettings() {
  engine::Settings::Define(kUrlSetting, kDefaultUrl,
                           "the game's store page, opened by the rate buttons (an http:// or https:// address)");
}

std::string StorePage::Address() { return engine::Settings::Get(kUrlSetting, kDefaultUrl); }

bool StorePage::Open() {
  const std::string address = Address();
  if (engine::Status checked = engine::CheckWebAddress(address); !checked) {
    engine::Log::Warning("The store page is not opened: the setting \"" + std::string(kUrlSetting) + "\" " +
                         checked.error() + ".");
    return false;
  }
  engine::World* world = engine::World::TryCurrent();
  auto* render = world ? world->GetSubsystem<engine::RenderSystem>() : nullptr;
  if (!OpenInBrowser && !(render && render->hasWindow())) {
    engine::Log::Info("No window, so no browser: the store page is at " + address);
    return false;
  }
  engine::Status opened = OpenInBrowser ? OpenInBrowser(address) : engine::Sdl::OpenUrl(address);
  if (!opened) {
    engine::Log::Warning("The store page " + address + " could not be opened: " + opened.error());
    return false;
  }
  engine::Log::Info("The store page is open in the browser: " + address);
  return true;
}

}  // namespace game
