// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/fifo_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// The tests check which FIFO path is chosen for WeeChat and irssi from a UserDirs value and from
// what lies on disk under a scratch home. The fields of dirs are set first, because Fifo asks
// WeechatRuntimeDir(dirs) where to put its file; FindWeechatFifo then searches with the same dirs.
// No FIFO is opened, so names, kinds, times and living pids decide.
class FifoPathsTest : public testing::Test {
 protected:
  void SetUp() override { dirs.Home = home.Path().string(); }

  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "";
  }
  // A FIFO in WeeChat's runtime folder, changed at the given second.
  fs::path Fifo(const std::string& name, int second) {
    const fs::path dir = WeechatRuntimeDir(dirs);
    fs::create_directories(dir);
    const fs::path path = dir / name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The time is set by hand because FIFOs made in quick succession could get equal times. Only
    // the order counts, as file_time_type has an epoch of its own.
    fs::last_write_time(path, fs::file_time_type(std::chrono::seconds(1700000000 + second)));
    return path;
  }
  // The pid of a program that ran and ended.
  static pid_t DeadPid() {
    // The pid is of use only after Wait, when the program has ended.
    ChildProcess child({"true"});
    EXPECT_TRUE(child.Wait(std::chrono::seconds(10)));
    return child.Pid();
  }

  ScratchDir home;
  UserDirs dirs;
};

TEST_F(FifoPathsTest, WeechatRuntimeFolderRules) {
  const std::string h = home.Path().string();
  struct Case {
    UserDirs Dirs;
    bool LegacyConf;
    bool XdgConf;
    std::string Expected;
  };
  // WEECHAT_HOME comes first: "~" becomes the home folder, and of four folders joined by colons
  // the last is taken. Without it, ~/.weechat is used only if its weechat.conf exists and the XDG
  // config folder has none; otherwise the runtime folder is preferred to the cache folder, and
  // ~/.cache is the last resort.
  const Case cases[] = {
      {{h, "/opt/wee", "/run/user/7", "", ""}, true, false, "/opt/wee"},
      {{h, "~/wee", "", "", ""}, false, false, h + "/wee"},
      {{h, "/c:/d:/cache:/run/wee", "/run/user/7", "", ""}, false, false, "/run/wee"},
      {{h, "", "/run/user/7", "", ""}, true, false, h + "/.weechat"},
      {{h, "", "/run/user/7", "", ""}, true, true, "/run/user/7/weechat"},
      {{h, "", "/run/user/7", "/cache", ""}, false, false, "/run/user/7/weechat"},
      {{h, "", "", "/cache", ""}, false, false, "/cache/weechat"},
      {{h, "", "", "", ""}, false, false, h + "/.cache/weechat"},
      {{h, "", "", "", h + "/conf"}, true, true, h + "/.cache/weechat"},
      {{h, "", "", "", h + "/conf"}, true, false, h + "/.weechat"},
  };
  for (const Case& c : cases) {
    // All rows share one home. If conf were left over from the row before, the last row would find
    // an XDG weechat.conf and give .cache/weechat instead of .weechat.
    fs::remove_all(home / ".weechat");
    fs::remove_all(home / ".config");
    fs::remove_all(home / "conf");
    if (c.LegacyConf) Touch(home / ".weechat" / "weechat.conf");
    if (c.XdgConf) {
      Touch((c.Dirs.XdgConfigHome.empty() ? home / ".config" : fs::path(c.Dirs.XdgConfigHome)) /
            "weechat" / "weechat.conf");
    }
    EXPECT_EQ(WeechatRuntimeDir(c.Dirs), fs::path(c.Expected))
        << "WEECHAT_HOME=" << c.Dirs.WeechatHome << " legacy=" << c.LegacyConf;
  }
}

TEST_F(FifoPathsTest, TheNewestFifoOfALiveWeechatWins) {
  dirs.WeechatHome = (home / "wee").string();
  EXPECT_EQ(FindWeechatFifo(dirs), std::nullopt);  // no folder
  fs::create_directories(home / "wee");
  EXPECT_EQ(FindWeechatFifo(dirs), std::nullopt);  // no FIFO

  // The test and its parent both live throughout the test, so their pids stand for two running
  // WeeChats.
  const std::string me = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());
  const std::string dead = std::to_string(DeadPid());
  const fs::path older_dead = Fifo("weechat_fifo_" + dead, 1);
  EXPECT_EQ(FindWeechatFifo(dirs), older_dead);  // only a stale one: it fails when opened
  const fs::path live = Fifo("weechat_fifo_" + parent, 2);
  EXPECT_EQ(FindWeechatFifo(dirs), live);
  // Second 9 is later than the live FIFO's 2, yet the live one wins: a living pid counts before
  // the time.
  Fifo("weechat_fifo_" + std::to_string(DeadPid()), 9);  // newer, but its WeeChat is gone
  EXPECT_EQ(FindWeechatFifo(dirs), live);
  const fs::path newer_live = Fifo("weechat_fifo_" + me, 3);
  EXPECT_EQ(FindWeechatFifo(dirs), newer_live);
  // Names and kinds that are not WeeChat FIFOs.
  Touch(home / "wee" / "weechat_fifo_1" / "x");  // pid 1 lives, but this is a folder
  // Second 20 is later than every valid FIFO, so it cannot be age that rules these names out.
  Fifo("weechat_fifo_x12", 20);
  Fifo("weechat_fifo_", 20);
  Fifo("other_fifo_" + me, 20);
  EXPECT_EQ(FindWeechatFifo(dirs), newer_live);
}

TEST_F(FifoPathsTest, OlderWeechatFifoWithoutAPid) {
  dirs.WeechatHome = (home / "wee").string();
  const fs::path old = Fifo("weechat_fifo", 1);
  EXPECT_EQ(FindWeechatFifo(dirs), old);
}

TEST_F(FifoPathsTest, IrssiFifoInTheRuntimeFolderElseHome) {
  dirs.XdgRuntimeDir = "/run/user/7";
  EXPECT_EQ(IrssiFifoPath(dirs), fs::path("/run/user/7/vantile-irssi.fifo"));
  // An empty runtime folder counts as unset, and the name in the home folder gets a leading dot.
  // No FIFO exists in either case: the path is worked out, not searched for.
  dirs.XdgRuntimeDir.clear();
  EXPECT_EQ(IrssiFifoPath(dirs), home / ".vantile-irssi.fifo");
}

}  // namespace
}  // namespace vantile
