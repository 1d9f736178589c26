#pragma once
// A fresh data folder and settings (PlatformTest), a content folder of the test's own string
// tables, a world for the localisation service, and the language switches reset.
#include <filesystem>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/LanguageController.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace marrowby_test {

class LocalisationTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    content_ = dir_ + "/content";
    std::filesystem::create_directories(content_ + "/Languages");
    engine::Paths::SetContentDir(content_);
    engine::Resources::ClearCache();
    game::GameLanguage::SetCommandLineChoice("");
    game::GameLanguage::_isTestLanguage = false;
    game::LanguageController::ResetForNewRun();
    game::LanguageController::LanguageChanged.Clear();
    game::GameLanguage::DefineSettings();
  }
  void TearDown() override {
    game::LanguageController::ResetForNewRun();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    PlatformTest::TearDown();
  }

  // Content/Languages/Strings_<language>.ini
  void WriteTable(const std::string& language, const std::string& text) {
    WriteFile(content_ + "/Languages/Strings_" + language + ".ini", text);
  }
  std::string TablePath(const std::string& language) const {
    return content_ + "/Languages/Strings_" + language + ".ini";
  }

  // The service, made for a device set to `language` (a name or locale).
  game::LanguageController* ControllerFor(const std::string& language) {
    engine::Settings::Set(game::GameLanguage::kLanguageSetting, language);
    return game::LanguageController::instance();
  }

  std::string content_;
  engine::World world_;
};

}  // namespace marrowby_test
