// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a row takes as the clients' /play sends it, the rows of a region over a limit, and
// the clients' limits by DDEServ.
#include "commands/play_limits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
#include "settings/settings.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

struct SentCase {
  const char* Name;
  std::string Line;
  size_t Bytes;
};

// Lines as the play file holds them, and what the scripts send for each.
const std::vector<SentCase> SentCases = {
    {"empty", "", 0},
    {"ascii with codes", "\x03" "04,12ab\x03" "05c", 12},
    {"utf-8 blocks", "\x03" "04\xE2\x96\x88\xE2\x96\x80", 9},
    {"a blank at the end gets byte 15", "\x03" "01,04  ", 9},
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
  const std::string text{std::istreambuf_iterator<char>(script), {}};
  const size_t begin = text.find("# --- shared with the HexChat script");
  const size_t end = text.find("# --- end of shared block ---");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  if (std::system("python3 -c pass") != 0) GTEST_SKIP() << "no python3";

  ScratchDir folder;
  std::string lines;
  for (const SentCase& c : SentCases) lines += c.Line + "\r\n";
  std::ofstream(folder / "play.txt", std::ios::binary) << lines;
  std::ofstream(folder / "count.py", std::ios::binary)
      << "import os, sys\n"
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
  // row 2: é in an 8-bit picture.
  void SetUp() override {
    for (int col = 0; col < 10; ++col) {
      picture[col][0] = {static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 1) % 16),
                         'x'};
      picture[col][1] = {0, 4, ' '};
      picture[col][2] = {0, 15, 0xE9};
    }
  }
  TArtPicture picture{20, 4, BlankCell};
};

TEST_F(LongRowsTest, ARowIsTheRegionsColumnsAsThePlayFileHoldsThem) {
  const TGridRect region{2, 0, 4, 2};
  const std::string file = ArtFileText(picture, region);
  EXPECT_EQ(PlayRowText(picture, region, 0) + "\r\n" + PlayRowText(picture, region, 1) + "\r\n" +
                PlayRowText(picture, region, 2) + "\r\n",
            file);
}

TEST_F(LongRowsTest, RowsOverTheLimitAreTheOnesTheClientWouldNotSendWhole) {
  const TGridRect region{0, 0, 9, 3};
  const size_t row0 = SentBytes(PlayRowText(picture, region, 0));
  const size_t row1 = SentBytes(PlayRowText(picture, region, 1));
  const size_t row2 = SentBytes(PlayRowText(picture, region, 2));
  EXPECT_EQ(row1, 17u);  // a code, ten blanks and byte 15 after them
  EXPECT_EQ(row2, 20u);  // é in UTF-8
  EXPECT_EQ(RowsOverLimit(picture, region, static_cast<int>(row0)), std::vector<LongRow>{});
  EXPECT_EQ(RowsOverLimit(picture, region, static_cast<int>(row0) - 1),
            (std::vector<LongRow>{{0, row0}}));
  EXPECT_EQ(RowsOverLimit(picture, region, 15), (std::vector<LongRow>{{0, row0}, {1, 17}, {2, 20}}));
  // Rows outside the picture, and a region without rows, are never counted.
  EXPECT_EQ(RowsOverLimit(picture, {0, 4, 9, 40}, 0), std::vector<LongRow>{});
  EXPECT_EQ(RowsOverLimit(picture, {0, 5, 9, 4}, 0), std::vector<LongRow>{});
}

TEST(LongRowNames, NamesTheFirstFewAndCountsTheRest) {
  const auto rows = [](std::vector<int> numbers) {
    std::vector<LongRow> long_rows;
    for (const int row : numbers) long_rows.push_back({row, 500});
    return long_rows;
  };
  EXPECT_EQ(LongRowNames(rows({11})), "Row 12");
  EXPECT_EQ(LongRowNames(rows({0, 1})), "Rows 1 and 2");
  EXPECT_EQ(LongRowNames(rows({2, 6, 11})), "Rows 3, 7 and 12");
  EXPECT_EQ(LongRowNames(rows({0, 1, 2, 3, 4})), "Rows 1, 2, 3, 4 and 5");
  EXPECT_EQ(LongRowNames(rows({0, 1, 2, 3, 4, 5})), "Rows 1, 2, 3, 4, 5 and 1 more");
  EXPECT_EQ(LongRowNames(rows({2, 6, 11, 14, 19, 20, 30})), "Rows 3, 7, 12, 15, 20 and 2 more");
}

TEST(PlayClientKind, IsTheClientThatDdeServNames) {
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
  Settings = TSettings{};
}

}  // namespace
}  // namespace vantile
