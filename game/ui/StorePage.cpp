/*
 * Keeps the store page's address in a setting and opens it through PrivacyPolicy::OpenPage, which
 * gets the setting's key, not the address Address returns.
 */
#include "game/ui/StorePage.hpp"

#include "engine/platform/Settings.hpp"
#include "game/consent/PrivacyPolicy.hpp"

namespace game {

void StorePage::DefineSettings() {
  engine::Settings::Define(kUrlSetting, kDefaultUrl,
                           "the game's store page, opened by the rate buttons of the rate-app popup and the options "
                           "(an http:// or https:// address)");
}

std::string StorePage::Address() { return engine::Settings::Get(kUrlSetting, kDefaultUrl); }

bool StorePage::Open() { return PrivacyPolicy::OpenPage(kUrlSetting, "store page"); }

}  // namespace game
