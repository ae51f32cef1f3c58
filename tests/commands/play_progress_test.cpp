// SPDX-License-Identifier: GPL-3.0-or-later
// A play's progress on a clock of the test's own: from the script's reports, else reckoned from
// the delay; the report file; and the Stop command through a scripted link.
#include "commands/play_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/play_messages.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Stage = PlayReport::Stage;

TEST(PlayReportTest, ReadsOnlyTheScriptsLine) {
  const struct {
    std::string Text;
    std::optional<PlayReport> Report;
  } cases[] = {
      {"playing 3 50\n", PlayReport{Stage::Playing, 3, 50}},
      {"playing 3 50", PlayReport{Stage::Playing, 3, 50}},
      {"done 50 50\n", PlayReport{Stage::Done, 50, 50}},
      {"stopped 0 7\n", PlayReport{Stage::Stopped, 0, 7}},
      {"refused 0 12\n", PlayReport{Stage::Refused, 0, 12}},
      {"done 0 0\n", PlayReport{Stage::Done, 0, 0}},
      // The empty file put there before the play, and what a half-written or foreign file holds.
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"playing", std::nullopt},
      {"playing 3", std::nullopt},
      {"playing 3 ", std::nullopt},
      {"playing 3  50", std::nullopt},
      {"playing 3 50 7", std::nullopt},
      {"playing 3 50\n\n", std::nullopt},
      {"playing 3 50\r\n", std::nullopt},
      {"Playing 3 50", std::nullopt},
      {"paused 3 50", std::nullopt},
      {"playing -1 50", std::nullopt},
      {"playing +1 50", std::nullopt},
      {"playing 51 50", std::nullopt},
      {"playing x 50", std::nullopt},
      {"playing 99999999999 99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePlayReport(c.Text), c.Report) << '"' << c.Text << '"';
}

TEST(PlayReportTest, TheInvitationIsAnEmptyFileBesideThePlayFile) {
  const ScratchDir folder;
  const fs::path play_file = folder / "~vantile.tmp";
  EXPECT_EQ(PlayReportName(play_file), folder / "~vantile.tmp.progress");
  EXPECT_EQ(ReadPlayReport(play_file), std::nullopt);  // none yet

  // An earlier play's last report goes, and a link planted there is replaced, not followed.
  std::ofstream(PlayReportName(play_file)) << "done 8 8\n";
  EXPECT_EQ(ReadPlayReport(play_file), (PlayReport{Stage::Done, 8, 8}));
  ASSERT_TRUE(InvitePlayReport(play_file));
  EXPECT_EQ(fs::file_size(PlayReportName(play_file)), 0u);
  EXPECT_EQ(ReadPlayReport(play_file), std::nullopt);

  const fs::path victim = folder / "victim";
  std::ofstream(victim) << "precious";
  fs::remove(PlayReportName(play_file));
  fs::create_symlink(victim, PlayReportName(play_file));
  ASSERT_TRUE(InvitePlayReport(play_file));
  EXPECT_FALSE(fs::is_symlink(PlayReportName(play_file)));
  EXPECT_EQ(fs::file_size(victim), 8u);

  EXPECT_FALSE(InvitePlayReport(folder / "no such folder" / "~vantile.tmp"));
}

class PlayProgressTest : public testing::Test {
 protected:
  const PlayClock::time_point start{};  // no time passes but what the test adds
  PlayProgress progress;
};

// Without a report the script is taken at its word: the first row at once, one a delay after,
// and the play over when the reckoning of the first version ends it.
TEST_F(PlayProgressTest, WithoutAReportTheRowsFollowTheDelay) {
  EXPECT_FALSE(progress.Running(start));
  progress.Started(start, 50, "300");
  const struct {
    PlayClock::duration After;
    int Row;
  } rows[] = {{0ms, 1},   {299ms, 1},    {300ms, 2},   {899ms, 3},
              {900ms, 4}, {14700ms, 50}, {15000ms, 50}};
  for (const auto& r : rows) {
    EXPECT_TRUE(progress.Running(start + r.After));
    EXPECT_EQ(progress.Row(start + r.After), r.Row) << (r.After / 1ms) << " ms";
  }
  EXPECT_EQ(progress.Text(start + 900ms), "Playing row 4 of 50");
  const PlayClock::time_point end = start + 50 * 300ms + PlayRun::Margin;
  EXPECT_TRUE(progress.Running(end - 1ms));
  EXPECT_FALSE(progress.Running(end));

  // A delay that is no number plays a row a second, as the scripts read it.
  progress.Started(start, 5, "abc");
  EXPECT_EQ(progress.Row(start + 2500ms), 3);
}

TEST_F(PlayProgressTest, TheScriptsReportTellsTheRowAndTheEnd) {
  progress.Started(start, 50, "300");
  progress.Reported(start + 10ms, PlayReport{Stage::Playing, 1, 50});
  // A client throttled or slow to start is behind the reckoning: the report holds.
  progress.Reported(start + 2s, PlayReport{Stage::Playing, 3, 50});
  EXPECT_EQ(progress.Row(start + 2s), 3);
  EXPECT_EQ(progress.Text(start + 2s), "Playing row 3 of 50");
  // Still running after the reckoned end, as long as the reports come.
  progress.Reported(start + 20s, PlayReport{Stage::Playing, 49, 50});
  EXPECT_TRUE(progress.Running(start + 20s));
  EXPECT_EQ(progress.Row(start + 20s), 49);
  progress.Reported(start + 20300ms, PlayReport{Stage::Done, 50, 50});
  EXPECT_FALSE(progress.Running(start + 20300ms));
}

TEST_F(PlayProgressTest, TheScriptEndsThePlayItStoppedOrRefused) {
  for (const Stage stage : {Stage::Stopped, Stage::Refused, Stage::Done}) {
    progress.Started(start, 50, "300");
    progress.Reported(start + 1s, PlayReport{stage, stage == Stage::Done ? 50 : 0, 50});
    EXPECT_FALSE(progress.Running(start + 1s)) << static_cast<int>(stage);
    EXPECT_EQ(progress.Refused(), stage == Stage::Refused) << static_cast<int>(stage);
  }
  // A script refuses a play in a window that is no channel before it counts the file's rows.
  progress.Started(start, 50, "300");
  EXPECT_FALSE(progress.Refused());
  progress.Reported(start + 10ms, PlayReport{Stage::Refused, 0, 0});
  EXPECT_FALSE(progress.Running(start + 10ms));
  EXPECT_TRUE(progress.Refused());
  progress.Started(start + 1s, 50, "300");
  EXPECT_FALSE(progress.Refused());  // the next play starts without it

  EXPECT_EQ(PlayRefusedText("irssi"), "irssi did not play the picture; its window says why.");
  EXPECT_EQ(PlayRefusedText(""), "The client did not play the picture; its window says why.");
}

// A report of another number of rows is left from an earlier play; the new play is reckoned
// until its own script reports.
TEST_F(PlayProgressTest, AnotherPlaysReportCountsForNothing) {
  progress.Started(start, 50, "300");
  progress.Reported(start + 10ms, PlayReport{Stage::Done, 8, 8});
  EXPECT_TRUE(progress.Running(start + 10ms));
  EXPECT_EQ(progress.Row(start + 700ms), 3);
  progress.Reported(start + 800ms, std::nullopt);  // and a report that went counts for nothing
  EXPECT_EQ(progress.Row(start + 800ms), 3);
}

// A client killed in the middle of a play reports no more: a pause and the silence later the
// play is taken to have ended with it.
TEST_F(PlayProgressTest, AScriptThatFallsSilentEndsThePlay) {
  progress.Started(start, 50, "300");
  progress.Reported(start, PlayReport{Stage::Playing, 1, 50});
  progress.Reported(start + 300ms, PlayReport{Stage::Playing, 2, 50});
  // The same report read again is no news.
  for (auto at = 400ms; at < 6s; at += 100ms) {
    progress.Reported(start + at, PlayReport{Stage::Playing, 2, 50});
  }
  const PlayClock::time_point silent = start + 300ms + 300ms + PlayProgress::Silence;
  EXPECT_TRUE(progress.Running(silent - 1ms));
  EXPECT_FALSE(progress.Running(silent));
}

TEST_F(PlayProgressTest, StopEndsThePlayAndTheNextStartsAfresh) {
  progress.Started(start, 50, "300");
  progress.Reported(start, PlayReport{Stage::Playing, 1, 50});
  progress.Stopped();
  EXPECT_FALSE(progress.Running(start));
  progress.Reported(start + 10ms, PlayReport{Stage::Playing, 2, 50});  // too late: still over
  EXPECT_FALSE(progress.Running(start + 10ms));

  progress.Started(start + 1s, 10, "100");
  EXPECT_TRUE(progress.Running(start + 1s));
  EXPECT_EQ(progress.Row(start + 1s), 1);  // the last play's report is gone with it
}

class StopLink : public ClientLink {
 public:
  void SetNames(const std::string& service, const std::string& topic) override {
    Journal.push_back("names " + service + "|" + topic);
  }
  bool Open() override {
    Journal.push_back("open");
    return OpenOk;
  }
  bool Poke(const std::string& item, const std::string& text) override {
    Journal.push_back("poke [" + item + "] " + text);
    return PokeOk;
  }
  void Close() override { Journal.push_back("close"); }
  std::string ClientName() const override { return "WeeChat"; }
  std::string FailureMessage() const override { return Failure; }

  bool OpenOk = true;
  bool PokeOk = true;
  std::string Failure;
  std::vector<std::string> Journal;
};

TEST(SendPlayStopTest, TellsTheClientOfThePlayToStop) {
  StopLink link;
  RecordingPrompter prompter;
  EXPECT_TRUE(SendPlayStop(link, "weechat", prompter));
  EXPECT_EQ(link.Journal, (std::vector<std::string>{"names weechat|command", "open",
                                                    "poke [ ] /play stop", "close"}));
  EXPECT_TRUE(prompter.Boxes.empty());
}

TEST(SendPlayStopTest, SaysWhenTheStopWasNotSent) {
  const struct {
    bool OpenOk;
    bool PokeOk;
    std::string Failure;
    std::string Box;
    std::vector<std::string> Journal;
  } cases[] = {
      {false,
       true,
       "WeeChat not reached: no FIFO found at /run/fifo.",
       "WeeChat not reached: no FIFO found at /run/fifo.",
       {"names weechat|command", "open"}},
      {false, true, "", StopNotSentText("WeeChat"), {"names weechat|command", "open"}},
      {true,
       false,
       "",
       StopNotSentText("WeeChat"),
       {"names weechat|command", "open", "poke [ ] /play stop", "close"}},
  };
  for (const auto& c : cases) {
    StopLink link;
    link.OpenOk = c.OpenOk;
    link.PokeOk = c.PokeOk;
    link.Failure = c.Failure;
    RecordingPrompter prompter;
    EXPECT_FALSE(SendPlayStop(link, "weechat", prompter));
    ASSERT_EQ(prompter.Boxes.size(), 1u) << c.Box;
    EXPECT_EQ(prompter.Boxes[0].Text, c.Box);
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(link.Journal, c.Journal) << c.Box;
  }
  EXPECT_EQ(StopNotSentText("WeeChat"),
            "Stop not sent to WeeChat: the play may go on in the client; \"/play stop\" there "
            "stops it.");
}

}  // namespace
}  // namespace vantile
