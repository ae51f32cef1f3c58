// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh empty folder for one test (or one benchmark run), removed when the object goes, and the
// whole-file reads and writes the tests do in it.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vantile {

class ScratchDir {
 public:
  // Named after the running test: vantile-Suite.Test-pid in the temporary folder. The pid keeps
  // the runs of other builds, which ctest may start at the same time, apart.
  ScratchDir() : ScratchDir(RunningTestName()) {}
  // Named vantile-name-pid in parent: for programs that run no test, and for tests that need a
  // short path.
  explicit ScratchDir(std::string_view name,
                      const std::filesystem::path& parent = std::filesystem::temp_directory_path())
      : path_(parent / ("vantile-" + std::string(name) + "-" + std::to_string(ProcessId()))) {
    std::filesystem::remove_all(path_);  // what a killed run left
    std::filesystem::create_directories(path_);
#ifndef _WIN32
    path_ = std::filesystem::canonical(path_);  // as the current directory reports it
#endif
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (previous_current_) std::filesystem::current_path(*previous_current_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // The folder becomes the current directory until the object goes, when the one before comes
  // back (first, so that Windows lets the folder be removed).
  void MakeCurrent() {
    if (!previous_current_) previous_current_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }

  // How many files and folders it holds, not counting theirs.
  int Entries() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(path_),
                                          std::filesystem::directory_iterator()));
  }

 private:
  static std::string RunningTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("no-test");
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests: Prefix/Suite.Name/0
    return name;
  }
  static long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
  }

  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_current_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace vantile
