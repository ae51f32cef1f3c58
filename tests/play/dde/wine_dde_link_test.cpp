// SPDX-License-Identifier: GPL-3.0-or-later
// WineDdeLink with a stand-in for wine: how vantile-dde's answers map onto Open and Poke, what it
// is given, how long a hanging run may hold a Play up, and the client's name of the play file.
#include "play/dde/wine_dde_link.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class WineDdeLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("FAKE_WINE_DIR", dir.Path().c_str(), 1);
    // The environment belongs to the whole process, so what an earlier test set is cleared here.
    unsetenv("FAKE_WINEPATH");
    unsetenv("FAKE_WINE_HELPER");
    unsetenv("FAKE_ANSI_OUTPUT");
    unsetenv("FAKE_ANSI_STATUS");
    options.DdeProgram = "/opt/art/vantile-dde.exe";
    options.Wine = FAKE_WINE;
    options.Winepath = FAKE_WINE;
  }
  void TearDown() override {
    // Helpers outlive their run on purpose, so they are ended here; without a helpers file the
    // loop does not run.
    std::ifstream helpers(dir / "helpers");
    for (pid_t helper; helpers >> helper;) kill(helper, SIGKILL);
  }

  static void Mode(const char* mode) { setenv("FAKE_WINE_MODE", mode, 1); }
  // Whether the stand-in's last run is still running (an ended one not yet reaped does not count).
  bool StillRunning() const {
    // std::stoi throws unless the pid file holds a number, so a run must have started before this
    // is asked.
    const std::string stat =
        ReadBytes("/proc/" + std::to_string(std::stoi(ReadBytes(dir / "pid"))) + "/stat");
    // The program's name stands in parentheses and may hold blanks or parentheses itself, so the
    // state is found from the last one: in "42 (sh) Z 1" that is at 6 and the state Z at 8. Empty
    // text gives npos and counts as ended.
    const size_t name_end = stat.rfind(')');
    return name_end != std::string::npos && stat.size() > name_end + 2 && stat[name_end + 2] != 'Z';
  }

  ScratchDir dir;
  WineDdeOptions options;
};

TEST_F(WineDdeLinkTest, TheRunsAnswersMapOntoOpenAndPoke) {
  const struct {
    const char* Mode;
    bool Opened;
    bool Poked;
  } cases[] = {
      {"poked", true, true},
      {"not-poked", true, false},
      {"not-opened", false, false},
  };
  for (const auto& c : cases) {
    Mode(c.Mode);
    WineDdeLink link(options);
    link.SetNames("mIRC", "command");
    EXPECT_EQ(link.Open(), c.Opened) << c.Mode;
    // One argument to a line: the program, the service and the topic; they are passed even when
    // the conversation then fails to open.
    EXPECT_EQ(ReadBytes(dir / "args"), "/opt/art/vantile-dde.exe\nmIRC\ncommand\n") << c.Mode;
    EXPECT_EQ(link.Poke(" ", "/play /art/~vantile.tmp 1000"), c.Poked) << c.Mode;
    if (c.Opened) {
      // The item on the first line, then the text's bytes as they are.
      EXPECT_EQ(ReadBytes(dir / "input"), " \n/play /art/~vantile.tmp 1000") << c.Mode;
    }
    link.Close();
  }
}

TEST_F(WineDdeLinkTest, TheTextPassesByteForByte) {
  Mode("poked");
  std::string text;
  // The text holds a line feed too (byte 10), so only the first one in the input can end the item.
  for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
  WineDdeLink link(options);
  link.SetNames("", "command");
  ASSERT_TRUE(link.Open());
  // An empty service is passed as an empty argument, which keeps the topic in its place.
  EXPECT_EQ(ReadBytes(dir / "args"), "/opt/art/vantile-dde.exe\n\ncommand\n");
  EXPECT_TRUE(link.Poke(" ", text));
  EXPECT_EQ(ReadBytes(dir / "input"), " \n" + text);
}

TEST_F(WineDdeLinkTest, CloseWithoutAPokeEndsTheRunWithNoText) {
  Mode("poked");
  WineDdeLink link(options);
  link.SetNames("mIRC", "command");
  ASSERT_TRUE(link.Open());
  link.Close();
  // Not even the item's line is there: item and text are both sent by Poke, nothing by Open.
  EXPECT_EQ(ReadBytes(dir / "input"), "");
  EXPECT_FALSE(StillRunning());
  EXPECT_FALSE(link.Poke(" ", "/play x 1")) << "nothing is open after Close";
}

TEST_F(WineDdeLinkTest, SetNamesEndsAnOpenRun) {
  Mode("poked");
  WineDdeLink link(options);
  link.SetNames("mIRC", "command");
  ASSERT_TRUE(link.Open());
  link.SetNames("mIRC", "command");
  EXPECT_FALSE(StillRunning());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

TEST_F(WineDdeLinkTest, AHangingRunHoldsThePlayOnlyUpToItsLimit) {
  options.OpenLimit = 300ms;
  options.PokeLimit = 300ms;
  for (const char* mode : {"hang-open", "hang-poke"}) {
    Mode(mode);
    WineDdeLink link(options);
    link.SetNames("mIRC", "command");
    const auto start = Clock::now();
    // With hang-open the && stops before Poke; with hang-poke Open succeeds and Poke is what runs
    // out of time.
    const bool done = link.Open() && link.Poke(" ", "/play x 1");
    EXPECT_FALSE(done) << mode;
    // The two limits add up to 600 ms; 3 s leaves room for a slow machine.
    EXPECT_LT(Clock::now() - start, 3s) << mode;
    EXPECT_FALSE(StillRunning()) << mode << ": the run is ended";
  }
  Mode("hang-name");
  options.NameLimit = 300ms;
  WineDdeLink link(options);
  const auto start = Clock::now();
  // A winepath that gives no answer costs only the translation: the Linux name comes back
  // unchanged.
  EXPECT_EQ(link.ClientFileName("/home/ana/art/~vantile.tmp"), "/home/ana/art/~vantile.tmp");
  EXPECT_LT(Clock::now() - start, 3s);
  EXPECT_FALSE(StillRunning()) << "winepath is ended";
}

// Wine's server outlives the program and may hold its output open: each run ends with its
// process. The limits lie far past the test's time-out, which waiting for the end of the output
// would run into.
TEST_F(WineDdeLinkTest, AHelperHoldingTheOutputOpenDoesNotHoldThePlayUp) {
  options.OpenLimit = 10min;
  options.PokeLimit = 10min;
  options.NameLimit = 10min;
  setenv("FAKE_WINE_HELPER", "1", 1);
  setenv("FAKE_WINEPATH", "Z:\\home\\ana\\art", 1);
  Mode("poked");
  WineDdeLink link(options);
  link.SetNames("mIRC", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", "/play x 1"));
  EXPECT_EQ(ReadBytes(dir / "input"), " \n/play x 1");
  EXPECT_EQ(link.ClientFileName("/home/ana/art/~vantile.tmp"), "Z:\\home\\ana\\art\\~vantile.tmp");
  EXPECT_FALSE(StillRunning());
  std::ifstream helpers(dir / "helpers");
  int count = 0;
  for (pid_t helper; helpers >> helper;) {
    // Signal 0 is not delivered; kill merely reports whether the process exists.
    EXPECT_EQ(kill(helper, 0), 0) << "the helper outlived its run, as Wine's server does";
    ++count;
  }
  // One helper from the wine run that Open started, one from the winepath run; the ASCII name
  // needs no third run.
  EXPECT_EQ(count, 2);
}

TEST_F(WineDdeLinkTest, ARunThatEndsBeforeTakingTheTextIsAFailedPoke) {
  Mode("gone");
  WineDdeLink link(options);
  link.SetNames("mIRC", "command");
  // Open still succeeds, as the run ends after it has reported the conversation. Waiting for its
  // end makes sure that the poke meets a closed pipe and not a reader about to leave.
  ASSERT_TRUE(link.Open());
  while (StillRunning()) usleep(10000);
  // Writing into the closed pipe must not end this program.
  EXPECT_FALSE(link.Poke(" ", std::string(200000, 'x')));
}

TEST_F(WineDdeLinkTest, NoWineFailsToOpen) {
  options.Wine = (dir / "no-such-wine").string();
  WineDdeLink link(options);
  link.SetNames("mIRC", "command");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

TEST_F(WineDdeLinkTest, NoWinepathGivesThePlainName) {
  for (const std::string& winepath :
       {(dir / "no-such-winepath").string(), std::string("no-such-winepath")}) {
    options.Winepath = winepath;
    WineDdeLink link(options);
    EXPECT_EQ(link.ClientFileName("/home/ana/art/~vantile.tmp"), "/home/ana/art/~vantile.tmp")
        << winepath;
  }
}

TEST_F(WineDdeLinkTest, TheClientSeesThePlayFileInItsWinePathFolder) {
  const struct {
    const char* Winepath;  // what winepath prints for the folder; nullptr: it fails
    const char* File;
    const char* Folder;  // what winepath was asked for
    const char* ClientName;
  } cases[] = {
      {"Z:\\home\\ana\\art", "/home/ana/art/~vantile.tmp", "/home/ana/art",
       "Z:\\home\\ana\\art\\~vantile.tmp"},
      // A blank stays as it is; nothing is quoted.
      {"Z:\\home\\ana\\my art", "/home/ana/my art/~vantile.tmp", "/home/ana/my art",
       "Z:\\home\\ana\\my art\\~vantile.tmp"},
      // The root folder gives a doubled separator, as AppDir C:\ does on Windows.
      {"Z:\\", "//~vantile.tmp", "/", "Z:\\\\~vantile.tmp"},
      {nullptr, "/home/ana/art/~vantile.tmp", "/home/ana/art", "/home/ana/art/~vantile.tmp"},
  };
  for (const auto& c : cases) {
    if (c.Winepath) {
      setenv("FAKE_WINEPATH", c.Winepath, 1);
    } else {
      unsetenv("FAKE_WINEPATH");
    }
    WineDdeLink link(options);
    EXPECT_EQ(link.ClientFileName(c.File), c.ClientName) << c.File;
    // winepath is asked for the folder alone, and the link appends a backslash and the file name:
    // "/home/ana/art" becomes "Z:\home\ana\art" and then "Z:\home\ana\art\~vantile.tmp".
    EXPECT_EQ(ReadBytes(dir / "args"), std::string("-w\n") + c.Folder + "\n") << c.File;
  }
}

// A name that is not ASCII goes to the client in its ANSI code page, as vantile-dde.exe spells it
// under Wine; when it cannot, the Play is told why and which folder it was.
TEST_F(WineDdeLinkTest, ANameThatIsNotAsciiIsSpelledInTheClientsCodePage) {
  const std::string folder = "/home/ana/art/caf\xC3\xA9";
  const std::string utf8_name = "Z:\\home\\ana\\art\\caf\xC3\xA9\\~vantile.tmp";
  const std::string unspelled_message =
      "Play command not sent: the name of the folder " + folder +
      " holds \xC3\xA9, which has no spelling in code page 1251, the one in which the client "
      "under Wine reads the play command, so it could not open the play file.\nStart Vantile in a "
      "folder whose name holds only characters of code page 1251.";
  const std::string no_answer_message =
      "Play command not sent: the name of the folder " + folder +
      " could not be spelled in the code page of the client under Wine: vantile-dde.exe did not "
      "answer.";
  // Status 0 gives the spelled name as output. Status 4 gives the code page on the first line and
  // the character without a spelling on the second; when that line is empty the message says "a
  // character". Status 1 and a run that hangs get the same message.
  const struct {
    const char* Status;  // of vantile-dde.exe --ansi
    const char* Output;
    std::optional<std::string> ClientName;
    std::string Message;
  } cases[] = {
      {"0", "Z:\\home\\ana\\art\\caf\xE9\\~vantile.tmp",
       "Z:\\home\\ana\\art\\caf\xE9\\~vantile.tmp", ""},
      {"4", "1251\n\xC3\xA9\n", std::nullopt, unspelled_message},
      {"4", "1251\n\n", std::nullopt,
       "Play command not sent: the name of the folder " + folder +
           " holds a character, which has no spelling in code page 1251, the one in which the "
           "client under Wine reads the play command, so it could not open the play file.\nStart "
           "Vantile in a folder whose name holds only characters of code page 1251."},
      {"1", "", std::nullopt, no_answer_message},
      {"hang", "", std::nullopt, no_answer_message},
  };
  options.NameLimit = 1s;
  setenv("FAKE_WINEPATH", "Z:\\home\\ana\\art\\caf\xC3\xA9", 1);
  for (const auto& c : cases) {
    setenv("FAKE_ANSI_STATUS", c.Status, 1);
    setenv("FAKE_ANSI_OUTPUT", c.Output, 1);
    WineDdeLink link(options);
    // A failure here gives no name at all, unlike a failing winepath, where the Linux name is
    // used; the message has to say why.
    EXPECT_EQ(link.ClientFileName(folder + "/~vantile.tmp"), c.ClientName) << c.Status;
    EXPECT_EQ(link.FailureMessage(), c.Message) << c.Status;
    EXPECT_EQ(ReadBytes(dir / "args"), "/opt/art/vantile-dde.exe\n--ansi\n") << c.Status;
    // The name is not among the arguments; the program gets it as input in UTF-8, with the two
    // bytes C3 A9 where the answer has the single byte E9.
    EXPECT_EQ(ReadBytes(dir / "ansi-input"), utf8_name) << c.Status;
    EXPECT_FALSE(StillRunning()) << c.Status;
  }
}

TEST_F(WineDdeLinkTest, AnAsciiNameNeedsNoSpelling) {
  setenv("FAKE_WINEPATH", "Z:\\home\\ana\\art", 1);
  // Would make the spelling fail, so the name below can come back only if that program was not
  // asked.
  setenv("FAKE_ANSI_STATUS", "4", 1);
  WineDdeLink link(options);
  EXPECT_EQ(link.ClientFileName("/home/ana/art/~vantile.tmp"), "Z:\\home\\ana\\art\\~vantile.tmp");
  EXPECT_EQ(link.FailureMessage(), "");
  EXPECT_EQ(ReadBytes(dir / "args"), "-w\n/home/ana/art\n") << "only winepath ran";
}

TEST_F(WineDdeLinkTest, TheInstalledBridgeNeedsWineAndTheProgramBesideUs) {
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "vantile-dde.exe";
  const char* old_path = getenv("PATH");
  // Copied into a string at once, since the setenv below may make the pointer from getenv invalid.
  const std::string saved_path = old_path ? old_path : "";
  fs::create_directories(dir / "bin");
  WriteBytes(dir / "bin" / "wine", "#!/bin/sh\n");
  fs::permissions(dir / "bin" / "wine", fs::perms::owner_all);

  // A file left by an earlier run would spoil the first check; removing one that is not there is
  // no error.
  fs::remove(beside);
  setenv("PATH", (dir / "bin").c_str(), 1);
  EXPECT_EQ(DdeProgramBesideExecutable(), fs::path());
  // wine is on the PATH by now, so the missing program alone makes the bridge absent.
  EXPECT_FALSE(InstalledWineDde());

  WriteBytes(beside, "MZ");
  EXPECT_EQ(DdeProgramBesideExecutable(), beside);
  const std::optional<WineDdeOptions> installed = InstalledWineDde();
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->DdeProgram, beside);
  EXPECT_EQ(installed->Wine, "wine");

  // The scratch folder itself holds bin but no wine, while the program is still beside us.
  setenv("PATH", dir.Path().c_str(), 1);
  EXPECT_FALSE(InstalledWineDde()) << "no wine on the PATH";
  // The PATH is shared with other tests in this process, so it is put back.
  setenv("PATH", saved_path.c_str(), 1);
  fs::remove(beside);
}

}  // namespace
}  // namespace vantile
