// A test fixture that runs each test in a fresh folder of its own as the current directory, with
// AppDir and Settings as they are at process start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/app_dir.h"
#include "settings/settings.h"

namespace vantile {

class TempDirTest : public testing::Test {
 protected:
  void SetUp() override {
    start_dir_ = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() /
          ("vantile-settings-" + std::to_string(getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dir = std::filesystem::canonical(dir);  // as the current directory reports it
    std::filesystem::current_path(dir);
    AppDir.clear();
    Settings = TSettings{};
  }
  void TearDown() override {
    std::filesystem::current_path(start_dir_);
    std::filesystem::remove_all(dir);
    AppDir.clear();
    Settings = TSettings{};
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  int EntriesInDir() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
  }

  std::filesystem::path dir;

 private:
  std::filesystem::path start_dir_;
};

}  // namespace vantile
