// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a row takes as the clients' /play sends it, the rows of a region over a limit, and
// the clients' limits by DDEServ.
#include "commands/play_limits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
#include "settings/settings.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Checks how many bytes a row takes once a client's script sends it, which rows exceed that
// client's limit, and what the user is then asked. SentBytes sizes one line, RowsOverLimit reports
// the rows of a region that are too long, and WritingThatFits turns such rows into questions whose
// answers pick a writing or cancel the play. The byte table is held against fixed numbers and
// against the Python script itself, and the later tests use SentBytes to work out their own
// expectations. The client's kind comes from the global Settings, which its test has to put back.
struct SentCase {
  const char* Name;
  // The raw bytes without a line end; a test that needs a file adds "\r\n" itself.
  std::string Line;
  size_t Bytes;
};

// Lines as the play file holds them, and what the scripts send for each.
const std::vector<SentCase> SentCases = {
    {"empty", "", 0},
    {"ascii with codes",
     "\x03"
     "04,12ab\x03"
     "05c",
     12},
    {"utf-8 blocks",
     "\x03"
     "04\xE2\x96\x88\xE2\x96\x80",
     9},
    {"a blank at the end gets byte 15",
     "\x03"
     "01,04  ",
     9},
    {"a tab at the end gets byte 15", "a\t", 3},
    {"byte 15 already there adds nothing", "a \x0f", 3},
    {"cp1252 letters take two bytes", "caf\xE9", 5},
    {"cp1252 euro and dash take three", "\x80\x96", 6},
    {"the five undefined bytes take two", "\x81\x8D\x8F\x90\x9D", 10},
    {"cp1252 that reads as utf-8 stays utf-8", "\xC3\xA9", 2},
    {"one bad byte makes the whole line cp1252", "\xE2\x96\x88\xFF", 9},
    {"a character cut at the end is cp1252", "ab\xE2\x96", 7},
    {"a surrogate is no utf-8", "\xED\xA0\x80", 7},
    {"an overlong form is no utf-8", "\xC0\xAF", 4},
    {"cp1252 ending in a blank", "\xE9 ", 4},
    {"a four-byte character", "\xF0\x9F\x98\x80", 4},
};

TEST(SentBytes, CountsTheLineAsTheScriptsSendIt) {
  for (const SentCase& c : SentCases) EXPECT_EQ(SentBytes(c.Line), c.Bytes) << c.Name;
}

// The scripts' own decoding, run on the same lines: the count must be what they send, not what
// this test's table believes.
TEST(SentBytes, AgreesWithTheWeechatAndHexchatScripts) {
  std::ifstream script(fs::path(VANTILE_SOURCE_DIR) / "clients" / "weechat" / "vantile_play.py",
                       std::ios::binary);
  // A script that cannot be opened leaves this text empty, so the marker checks below fail instead
  // of the test passing on nothing.
  const std::string text{std::istreambuf_iterator<char>(script), {}};
  const size_t begin = text.find("# --- shared with the HexChat script");
  const size_t end = text.find("# --- end of shared block ---");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The skip comes after the marker checks, so a renamed marker fails the test even where there is
  // no Python.
  if (std::system("python3 -c pass") != 0) GTEST_SKIP() << "no python3";

  ScratchDir folder;
  std::string lines;
  // The script prints one number a line in file order, so counts are matched to cases by position
  // alone; the empty first case must still yield its 0.
  for (const SentCase& c : SentCases) lines += c.Line + "\r\n";
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // python3 opens them.
  std::ofstream(folder / "play.txt", std::ios::binary) << lines;
  // The cut starts at the opening marker, which Python reads as a comment, and stops before the
  // closing one.
  std::ofstream(folder / "count.py", std::ios::binary) << "import os, sys\n"
                                                       << text.substr(begin, end - begin)
                                                       << "data = open(sys.argv[1], 'rb').read()\n"
                                                          "for line in art_lines(data):\n"
                                                          "    print(len(line.encode('utf-8')))\n";
  const std::string command = "python3 " + (folder / "count.py").string() + " " +
                              (folder / "play.txt").string() + " > " +
                              (folder / "counts.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream counts(folder / "counts.txt");
  for (const SentCase& c : SentCases) {
    size_t count = 0;
    ASSERT_TRUE(counts >> count) << c.Name;
    EXPECT_EQ(SentBytes(c.Line), count) << c.Name;
  }
}

class LongRowsTest : public testing::Test {
 protected:
  // Row 0: 10 cells that change both colours (six bytes of code each); row 1: spaces on red;
  // row 2: é in an 8-bit picture; row 3: blanks.
  void SetUp() override {
    for (int col = 0; col < 10; ++col) {
      // Cells are indexed by column, then row. Column 3 is 3 on 4 and column 4 is 4 on 5, so each
      // cell needs a new code.
      picture[col][0] = {static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 1) % 16), 'x'};
      picture[col][1] = {0, 4, ' '};
      picture[col][2] = {0, 15, 0xE9};
    }
  }
  TArtPicture picture{20, 4, BlankCell};
};

TEST_F(LongRowsTest, ARowIsTheRegionsColumnsAsThePlayFileHoldsThem) {
  // Both ends count: columns 2 to 4, rows 0 to 3. Starting past column 0 would expose a row
  // written from the picture's edge.
  const TGridRect region{2, 0, 4, 3};
  for (const CodeWriting codes : {CodeWriting::Full, CodeWriting::Compact}) {
    std::string rows;
    for (int row = 0; row <= 3; ++row) rows += PlayRowText(picture, region, row, codes) + "\r\n";
    EXPECT_EQ(rows, ArtFileText(picture, region, codes)) << static_cast<int>(codes);
  }
}

TEST_F(LongRowsTest, RowsOverTheLimitAreTheOnesTheClientWouldNotSendWhole) {
  const TGridRect region{0, 0, 9, 3};
  const auto full = [&](int row) {
    return SentBytes(PlayRowText(picture, region, row, CodeWriting::Full));
  };
  EXPECT_EQ(full(1), 17u);  // a code, ten blanks and byte 15 after them
  // Ten letters at two bytes each make up all 20, so this row carries no colour code.
  EXPECT_EQ(full(2), 20u);  // é in UTF-8
  const int longest = static_cast<int>(full(0));
  // The limit is the largest size that still fits: at row 0's own length nothing is reported, and
  // one byte less reports it.
  EXPECT_EQ(RowsOverLimit(picture, region, longest, CodeWriting::Full), std::vector<LongRow>{});
  EXPECT_EQ(RowsOverLimit(picture, region, longest - 1, CodeWriting::Full),
            (std::vector<LongRow>{{0, full(0)}}));
  // Rows come back in picture order with their sizes. Row 3 is absent, so its blanks take at most
  // 15 bytes.
  EXPECT_EQ(RowsOverLimit(picture, region, 15, CodeWriting::Full),
            (std::vector<LongRow>{{0, full(0)}, {1, 17}, {2, 20}}));
  // Rows outside the picture, and a region without rows, are never counted.
  EXPECT_EQ(RowsOverLimit(picture, {0, 4, 9, 40}, 0, CodeWriting::Full), std::vector<LongRow>{});
  // The top, 5, lies below the bottom, 4, so there is no row to count even at limit 0.
  EXPECT_EQ(RowsOverLimit(picture, {0, 5, 9, 4}, 0, CodeWriting::Full), std::vector<LongRow>{});
  // The compact writing counts its own bytes.
  const size_t compact = SentBytes(PlayRowText(picture, region, 0, CodeWriting::Compact));
  // Without this gap the next check would prove little: at the compact size as limit, the full
  // writing of row 0 would be reported.
  EXPECT_LT(compact, full(0));
  EXPECT_EQ(RowsOverLimit(picture, region, static_cast<int>(compact), CodeWriting::Compact),
            std::vector<LongRow>{});
}

// A picture for WeeChat's 395 bytes: row 1 is 150 blanks on navy whose unseen foreground changes
// at every cell, too long in the full writing and short in the compact one; row 3 is 150 cells
// that change both shown colours, too long either way.
class LongRowQuestionTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int col = 0; col < 150; ++col) {
      // A blank shows just its background, so the compact writing can drop these foreground
      // changes.
      picture[col][1] = {static_cast<uint8_t>(col % 16), 2, ' '};
      // The background runs three ahead of the foreground and wraps at 16: column 13 is 13 on 0.
      // The two never match, so the x stays visible and its colours cannot be dropped.
      picture[col][3] = {static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 3) % 16), 'x'};
    }
  }
  // An empty result means the play was cancelled; otherwise it is the writing to play with.
  std::optional<CodeWriting> Ask(const TGridRect& region, CodeWriting codes = CodeWriting::Full) {
    return WritingThatFits(picture, region, ClientKind::Weechat, codes, prompter);
  }
  // Of rows 0 to 2 just row 1 is too long, and in the full writing only.
  const TGridRect FitsCompacted{0, 0, 149, 2};
  const TGridRect TooLongAnyway{0, 0, 149, 3};
  TArtPicture picture{150, 5, BlankCell};
  // Takes its answers from Choices in order, as indexes into the answers offered; once they run
  // out it gives the last one.
  RecordingPrompter prompter;
};

TEST_F(LongRowQuestionTest, RowsThatFitAskNothing) {
  EXPECT_EQ(Ask({0, 0, 149, 0}), CodeWriting::Full);
  // Row 1 lies in this region and passes unasked, because it is measured in the writing handed in.
  EXPECT_EQ(Ask({0, 0, 149, 2}, CodeWriting::Compact), CodeWriting::Compact);
  EXPECT_TRUE(prompter.Questions.empty());
  EXPECT_TRUE(prompter.Boxes.empty());
}

TEST_F(LongRowQuestionTest, NamesTheLongRowsAndOffersToCompact) {
  prompter.Choices = {0};
  EXPECT_EQ(Ask(FitsCompacted), CodeWriting::Compact);
  ASSERT_EQ(prompter.Questions.size(), 1u);
  // Rows count from 0 in the code and from 1 in the text, so index 1 is "Row 2".
  const size_t bytes = SentBytes(PlayRowText(picture, FitsCompacted, 1, CodeWriting::Full));
  EXPECT_EQ(prompter.Questions[0].Text,
            "Row 2 is longer than WeeChat sends as one message (" + std::to_string(bytes) +
                " bytes, 395 fit): WeeChat's /play would refuse the picture and play none of "
                "it.\n\nCompact and play writes the same picture in fewer bytes of colour codes.");
  EXPECT_EQ(prompter.Questions[0].Caption, "Play");
  EXPECT_EQ(prompter.Questions[0].Answers,
            (std::vector<std::string>{"Compact and play", "Play anyway", "Cancel"}));
  EXPECT_EQ(prompter.Questions[0].Icon, PromptIcon::Warning);
}

TEST_F(LongRowQuestionTest, PlayAnywayKeepsTheWritingAndCancelEndsThePlay) {
  prompter.Choices = {1};
  EXPECT_EQ(Ask(FitsCompacted), CodeWriting::Full);
  prompter.Choices = {2};
  EXPECT_EQ(Ask(FitsCompacted), std::nullopt);
  EXPECT_EQ(Ask(FitsCompacted), std::nullopt) << "Escape, the box's last answer, cancels";
  // One question for each call: playing anyway brings no second warning.
  EXPECT_EQ(prompter.Questions.size(), 3u);
}

TEST_F(LongRowQuestionTest, RowsStillLongAfterCompactingAreNamedAgain) {
  // The two zeros differ in meaning: "Compact and play" in the first box, "Play anyway" in the
  // second, which no longer offers compacting.
  prompter.Choices = {0, 0};
  EXPECT_EQ(Ask(TooLongAnyway), CodeWriting::Compact);
  ASSERT_EQ(prompter.Questions.size(), 2u);
  EXPECT_TRUE(prompter.Questions[0].Text.starts_with("Rows 2 and 4 are longer than WeeChat"))
      << prompter.Questions[0].Text;
  EXPECT_TRUE(prompter.Questions[1].Text.starts_with(
      "Even with compact colour codes, row 4 is longer than WeeChat sends as one message ("))
      << prompter.Questions[1].Text;
  EXPECT_EQ(prompter.Questions[1].Answers, (std::vector<std::string>{"Play anyway", "Cancel"}));
  // Cancelling the second box ends the play; it does not fall back to the full writing.
  prompter.Choices = {0, 1};
  EXPECT_EQ(Ask(TooLongAnyway), std::nullopt);
}

TEST_F(LongRowQuestionTest, WithCompactCodesChosenOnlyPlayAnywayOrCancel) {
  prompter.Choices = {0};
  EXPECT_EQ(Ask(TooLongAnyway, CodeWriting::Compact), CodeWriting::Compact);
  ASSERT_EQ(prompter.Questions.size(), 1u);
  EXPECT_TRUE(prompter.Questions[0].Text.starts_with("Even with compact colour codes, row 4 is"));
  EXPECT_EQ(prompter.Questions[0].Answers, (std::vector<std::string>{"Play anyway", "Cancel"}));
  EXPECT_EQ(Ask(TooLongAnyway, CodeWriting::Compact), std::nullopt);
}

TEST_F(LongRowQuestionTest, MircIsToldToSplitThem) {
  // With no choice scripted the box is cancelled, so just one question is asked.
  WritingThatFits(picture, TooLongAnyway, ClientKind::Dde, CodeWriting::Full, prompter);
  ASSERT_EQ(prompter.Questions.size(), 1u);
  EXPECT_NE(prompter.Questions[0].Text.find("than mIRC sends as one message (the longest takes "),
            std::string::npos);
  EXPECT_NE(prompter.Questions[0].Text.find("418 fit): mIRC would split or cut them"),
            std::string::npos);
}

TEST(LongRowNames, NamesTheFirstFewAndCountsTheRest) {
  const auto rows = [](std::vector<int> numbers) {
    std::vector<LongRow> long_rows;
    // The 500 is filler, as the names depend on the row numbers alone.
    for (const int row : numbers) long_rows.push_back({row, 500});
    return long_rows;
  };
  EXPECT_EQ(LongRowNames(rows({11})), "Row 12");
  EXPECT_EQ(LongRowNames(rows({0, 1})), "Rows 1 and 2");
  EXPECT_EQ(LongRowNames(rows({2, 6, 11})), "Rows 3, 7 and 12");
  EXPECT_EQ(LongRowNames(rows({0, 1, 2, 3, 4})), "Rows 1, 2, 3, 4 and 5");
  // Five numbers are the most listed: six rows give five and "1 more", seven give five and "2
  // more".
  EXPECT_EQ(LongRowNames(rows({0, 1, 2, 3, 4, 5})), "Rows 1, 2, 3, 4, 5 and 1 more");
  EXPECT_EQ(LongRowNames(rows({2, 6, 11, 14, 19, 20, 30})), "Rows 3, 7, 12, 15, 20 and 2 more");
}

TEST(PlayClientKind, IsTheClientThatDdeServNames) {
  // Letter case does not matter but the whole name must match: a blank after weechat gives Dde, as
  // does an empty name.
  const struct {
    const char* Service;
    ClientKind Kind;
  } cases[] = {
      {"weechat", ClientKind::Weechat}, {"WeeChat", ClientKind::Weechat},
      {"irssi", ClientKind::Irssi},     {"HEXCHAT", ClientKind::Hexchat},
      {"mIRC", ClientKind::Dde},        {"", ClientKind::Dde},
      {"weechat ", ClientKind::Dde},
  };
  for (const auto& c : cases) {
    Settings.DDEServ = c.Service;
    EXPECT_EQ(PlayClientKind(), c.Kind) << c.Service;
  }
  // Settings outlives the test. The loop uses EXPECT, so this reset is reached even after a
  // mismatch.
  Settings = TSettings{};
}

}  // namespace
}  // namespace vantile
