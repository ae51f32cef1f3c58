// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/app_dir.h"

#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "settings/ini_file.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh folder as the current directory, AppDir empty as at process start.
class AppDirTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.MakeCurrent();
    AppDir.clear();
  }
  // AppDir is a global, so a value left here would reach whatever test runs next in the process.
  void TearDown() override { AppDir.clear(); }

  ScratchDir dir;
};

TEST_F(AppDirTest, FileNamesJoinAppDirAndTheFixedNameAsTheyAre) {
  const struct {
    fs::path AppDir;
    const char* Settings;
    const char* Intro;
    const char* Play;
    const char* Recovery;
  } cases[] = {
      {"/home/ann/art", "/home/ann/art/VANTILE1.INI", "/home/ann/art/intro",
       "/home/ann/art/~vantile.tmp", "/home/ann/art/~vantile.recover"},
      {"/", "//VANTILE1.INI", "//intro", "//~vantile.tmp", "//~vantile.recover"},
      {"/odd dir/", "/odd dir//VANTILE1.INI", "/odd dir//intro", "/odd dir//~vantile.tmp",
       "/odd dir//~vantile.recover"},
  };
  for (const auto& c : cases) {
    AppDir = c.AppDir;
    // Compared as native strings because fs::path equality ignores a doubled separator. The names
    // are joined with a "/" even after a directory that ends in one, where the path operator /
    // would add none.
    EXPECT_EQ(SettingsFileName().native(), c.Settings);
    EXPECT_EQ(IntroFileName().native(), c.Intro);
    EXPECT_EQ(PlayFileName().native(), c.Play);
    EXPECT_EQ(RecoveryFileName().native(), c.Recovery);
  }
}

TEST_F(AppDirTest, IsTheCurrentDirectoryWhenTakenAndStaysThere) {
  fs::create_directory(dir / "sub");
  TakeAppDir();
  // Moving away after TakeAppDir shows that AppDir is a copy taken at the call, not looked up
  // again on use.
  fs::current_path(dir / "sub");
  EXPECT_EQ(AppDir, dir.Path());
  EXPECT_EQ(SettingsFileName(), dir / "VANTILE1.INI");

  fs::current_path("/");
  // A second call replaces the directory taken before.
  TakeAppDir();
  EXPECT_EQ(AppDir.native(), "/");
  EXPECT_EQ(SettingsFileName().native(), "//VANTILE1.INI");
}

// What a root start directory gives: the doubled separator still names the file.
TEST_F(AppDirTest, ADoubledSeparatorNamesTheSameFile) {
  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nDelay=7\r\n");
  const IniFile file("/" + (dir / "VANTILE1.INI").string());
  // A file that is not found reads as empty and would give the default "1000", so "7" proves that
  // the name was resolved.
  EXPECT_EQ(file.Read().ReadString("Vantile 1.0 Setup", "Delay", "1000"), "7");
}

TEST_F(AppDirTest, AVanishedCurrentDirectoryIsAnError) {
  AppDir = "/before";
  fs::create_directory(dir / "gone");
  fs::current_path(dir / "gone");
  // An empty directory can be removed while it is current; asking for the current path fails from
  // then on.
  fs::remove(dir / "gone");
  EXPECT_THROW(TakeAppDir(), AppError);
  // The failed call must leave the earlier value in place.
  EXPECT_EQ(AppDir, "/before");
}

}  // namespace
}  // namespace vantile
