#pragma once
// Tests of whole game runs: each test gets a fresh folder of its own (named after the suite and
// the process) for the run's data and files, and the log kept to errors while it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Log.hpp"

namespace marrowby_test {

class RunFolderTest : public ::testing::Test {
 protected:
  explicit RunFolderTest(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("marrowby-" + name + "-" + std::to_string(::getpid()))) {}

  void SetUp() override {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  }
  void TearDown() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
};

}  // namespace marrowby_test
