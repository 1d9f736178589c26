#pragma once
// Fixture of the progress tests: a fresh data folder, captured log lines (from the
// platform tests' fixture) and the test catalogues.
#include "tests/platform/PlatformTest.hpp"

#include "game/progress/CatalogueLoader.hpp"
#include "game/progress/WorldsList.hpp"

#include <string>

namespace marrowby_test {

class ProgressTest : public PlatformTest {
 protected:
  // A catalogue from tests/fixtures/catalogues; fails the test when it does not load.
  static game::WorldsList Catalogue(const std::string& name) {
    auto list = game::CatalogueLoader::Load(std::string(MARROWBY_TEST_CONTENT_DIR) + "/catalogues/" + name);
    EXPECT_TRUE(list.ok()) << list.error();
    return list ? std::move(*list) : game::WorldsList{};
  }

  static game::LevelData& Level(game::WorldsList& list, int world, int level) {
    return list.worlds.at(static_cast<std::size_t>(world)).levels.at(static_cast<std::size_t>(level));
  }

  // Names in the data folder that start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& name : Listing(dir_)) {
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
};

}  // namespace marrowby_test
