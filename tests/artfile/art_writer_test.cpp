// SPDX-License-Identifier: GPL-3.0-or-later
#include "artfile/art_writer.h"
#include "artfile/art_reader.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "model/save_region.h"
#include "platform/app_error.h"
#include "tests/fakes/file_size_limit.h"

namespace vantile {
namespace {

using namespace testing_art;

class ArtWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }
  // Cells along row from column 0.
  static void PaintRow(int row, const std::vector<TArtCell>& cells) {
    for (size_t col = 0; col < cells.size(); ++col) {
      SetCell(static_cast<int>(col), row, cells[col].Fore, cells[col].Back, cells[col].Ch);
    }
  }
  // A picture whose every cell needs a full code: the largest file there is.
  static void PaintBusyPicture() {
    for (int col = 0; col < ArtCols; ++col) {
      for (int row = 0; row < ArtRows; ++row) SetCell(col, row, col % 16, (col + 1) % 16, '#');
    }
  }
};

TEST_F(ArtWriterTest, CodesAndLines) {
  const TArtCell red_a{Red, White, 'a'};
  const struct {
    const char* What;
    std::vector<std::vector<TArtCell>> Rows;  // from row 0, column 0
    TGridRect Region;
    std::string Bytes;
  } cases[] = {
      {"worked example",
       {{{Black, White, 'A'},
         {Red, White, 'B'},
         {Red, Blue, 'C'},
         {Black, White, 'D'},
         {Black, White, '7'}}},
       {0, 0, 4, 0},
       Hex("41 03 30 34 42 03 30 34 2C 31 32 43 03 44 37 0D 0A")},
      {"every line starts again from black on white",
       {{{Red, White, 'x'}}, {{Red, White, 'x'}}},
       {0, 0, 0, 1},
       Hex("03 30 34 78 0D 0A 03 30 34 78 0D 0A")},
      {"background changes write both colours",
       {{{Red, White, 'a'},
         {Red, Navy, 'b'},
         {Black, Blue, 'c'},
         {Navy, White, 'd'},
         {Navy, White, 'e'}}},
       {0, 0, 4, 0},
       Hex("03 30 34 61 03 30 34 2C 30 32 62 03 30 31 2C 31 32 63 03 30 32 2C 30 30 64 65 0D "
           "0A")},
      {"no rows: an empty file", {{red_a}}, {0, 1, 79, 0}, ""},
      {"rows without columns: CR LF each", {{red_a}}, {5, 0, 4, 2}, "\r\n\r\n\r\n"},
      {"blank cells: spaces only", {}, {0, 0, 3, 1}, "    \r\n    \r\n"},
      {"a row opening black on white after one ending in colour",
       {{{Red, Blue, 'a'}}, {{Black, White, 'b'}}},
       {0, 0, 0, 1},
       Art("^C04,12a\r\nb\r\n")},
      {"black on white after another background is the lone byte 3",
       {{{Red, Blue, 'a'}, {Black, White, 'b'}}},
       {0, 0, 1, 0},
       Art("^C04,12a^Cb\r\n")},
      {"navy on white after red on blue",
       {{{Red, Blue, 'a'}, {Navy, White, 'b'}}},
       {0, 0, 1, 0},
       Art("^C04,12a^C02,00b\r\n")},
      {"black on blue after black on white",
       {{{Black, White, 'a'}, {Black, Blue, 'b'}}},
       {0, 0, 1, 0},
       Art("a^C01,12b\r\n")},
      {"a foreground change alone never repeats the background",
       {{{Red, Blue, 'a'}, {Lime, Blue, 'b'}, {Lime, Blue, 'c'}}},
       {0, 0, 2, 0},
       Art("^C04,12a^C09bc\r\n")},
      {"numbers take two digits",
       {{{Black, Silver, 'a'}, {White, Silver, 'b'}, {Silver, White, 'c'}}},
       {0, 0, 2, 0},
       Art("^C01,15a^C00b^C15,00c\r\n")},
      {"a digit or comma right after a code stays as it is",
       {{{Black, White, 'a'}, {Red, White, '5'}, {Red, Blue, ','}}},
       {0, 0, 2, 0},
       Hex("61 03 30 34 35 03 30 34 2C 31 32 2C 0D 0A")},
      {"IRC's control codes are written unchanged; NUL, LF and CR as spaces",
       {{{Black, White, 3},
         {Black, White, 0},
         {Black, White, 10},
         {Black, White, 13},
         {Black, White, 2},
         {Black, White, 0x1F},
         {Black, White, 9}}},
       {0, 0, 6, 0},
       Hex("03 20 20 20 02 1F 09 0D 0A")},
      {"a space in the place of NUL keeps the cell's colours",
       {{{Red, Blue, 0}, {Red, Blue, '5'}, {Black, White, 10}, {Black, White, '7'}}},
       {0, 0, 3, 0},
       Art("^C04,12 5^C 7\r\n")},
      {"the region's own columns and rows",
       {{red_a, red_a, red_a}, {red_a, {Black, White, 'q'}, {Red, White, 'r'}}},
       {1, 1, 2, 1},
       Art("q^C04r\r\n")},
      {"a blank picture's smart region", {}, {80, 50, -1, -1}, ""},
      // Regions that reach outside the picture write the part inside it.
      {"rows below the picture, as a load leaves them", {{red_a}}, {0, 100, 0, 100}, ""},
      {"columns beside the picture", {{red_a}}, {100, 0, 120, 1}, "\r\n\r\n"},
      {"a region over the top-left corner", {{red_a, red_a}}, {-5, -5, 0, 0}, Art("^C04a\r\n")},
  };
  for (const auto& c : cases) {
    ClearArt();
    for (size_t row = 0; row < c.Rows.size(); ++row) PaintRow(static_cast<int>(row), c.Rows[row]);
    EXPECT_EQ(Shown(ArtFileText(c.Region)), Shown(c.Bytes)) << c.What;
  }
}

// Every extended colour is written as its own number, by the same rules as the 16: alone after a
// foreground change, in a pair after a background change, both after the lone byte 3 would meet
// a digit, and both before a comma and a digit; each reads back as the same cells.
TEST_F(ArtWriterTest, TheExtendedColoursByTheSameRules) {
  for (int n = 16; n <= 98; ++n) {
    const auto c = static_cast<uint8_t>(n);
    const std::string number = std::to_string(n);
    const struct {
      const char* What;
      std::vector<TArtCell> Row;
      std::string Bytes;
    } cases[] = {
        {"a foreground alone", {{Black, White, 'a'}, {c, White, 'b'}}, "a^C" + number + "b"},
        {"a foreground after another",
         {{c, White, 'a'}, {Red, White, 'b'}},
         "^C" + number + "a^C04b"},
        {"a background", {{Black, c, 'a'}}, "^C01," + number + "a"},
        {"a pair", {{c, c, 'a'}, {Red, c, '1'}}, "^C" + number + "," + number + "a^C041"},
        {"a digit after it", {{c, White, '7'}}, "^C" + number + "7"},
        {"a comma and a digit after it",
         {{c, White, ','}, {c, White, '5'}},
         "^C" + number + ",00,5"},
        {"black on white after it, before a digit",
         {{Red, c, 'a'}, {Black, White, '3'}},
         "^C04," + number + "a^C01,003"},
    };
    for (const auto& k : cases) {
      ClearArt();
      PaintRow(0, k.Row);
      const std::string text = ArtFileText({0, 0, static_cast<int>(k.Row.size()) - 1, 0});
      EXPECT_EQ(Shown(text), Shown(Art(k.Bytes + "\r\n"))) << k.What << " " << n;
      const TArtPicture written = ArtBuffer;
      MemorySource source(text);
      ParseArt(source, ArtMode::Irc);
      EXPECT_EQ(Differences(written, ArtBuffer), "") << k.What << " " << n;
    }
  }
}

// A Utf8 picture writes each character in UTF-8 and its codes exactly as a Bytes picture would:
// the guards look at whole characters, so no byte of a character's UTF-8 counts as a digit.
TEST_F(ArtWriterTest, Utf8CellsWriteTheirUtf8) {
  const struct {
    const char* What;
    std::vector<TArtCell> Cells;  // row 0 from column 0
    std::string Bytes;
  } cases[] = {
      {"one to four bytes",
       {{Black, White, 'A'}, {Black, White, 0xE9}, {Red, White, 0x2588}, {Red, Blue, 0x1F3A8}},
       Hex("41 C3 A9 03 30 34 E2 96 88 03 30 34 2C 31 32 F0 9F 8E A8 0D 0A")},
      {"control codes and C1 controls as they are, NUL, LF and CR as spaces",
       {{Black, White, 3},
        {Black, White, 0},
        {Black, White, 0x81},
        {Black, White, 10},
        {Black, White, 13},
        {Black, White, 0x85}},
       Hex("03 20 C2 81 20 20 C2 85 0D 0A")},
      {"a digit after a lone reset still gets both colours",
       {{Red, Blue, 0x2580}, {Black, White, '7'}},
       Art("^C04,12\xE2\x96\x80^C01,007\r\n")},
      // U+0130 and U+0131 end in the bytes of '0' and '1' when cut to eight bits.
      {"a character whose low byte is a digit is no digit",
       {{Red, Blue, 'a'}, {Black, White, 0x130}, {Red, White, ','}, {Red, White, 0x131}},
       Art("^C04,12a^C\xC4\xB0^C04,\xC4\xB1\r\n")},
      {"U+FEFF first in the file gets a code, so that it stays a cell",
       {{Black, White, 0xFEFF}, {Black, White, 0xFEFF}},
       Art("^C01,00\xEF\xBB\xBF\xEF\xBB\xBF\r\n")},
      {"U+FEFF after a code of its own needs no other",
       {{Red, White, 0xFEFF}},
       Art("^C04\xEF\xBB\xBF\r\n")},
      {"what is no Unicode scalar value becomes U+FFFD",
       {{Black, White, 0xD800}, {Black, White, 0xDFFF}, {Black, White, 0x110000}},
       Hex("EF BF BD EF BF BD EF BF BD 0D 0A")},
      {"the first and last values of each length",
       {{Black, White, 0x7F},
        {Black, White, 0x80},
        {Black, White, 0x7FF},
        {Black, White, 0x800},
        {Black, White, 0xFFFF},
        {Black, White, 0x10000},
        {Black, White, 0x10FFFF}},
       Hex("7F C2 80 DF BF E0 A0 80 EF BF BF F0 90 80 80 F4 8F BF BF 0D 0A")},
  };
  for (const auto& c : cases) {
    ClearArt();
    ArtBuffer.Encoding = TextEncoding::Utf8;
    PaintRow(0, c.Cells);
    const TGridRect region{0, 0, static_cast<int32_t>(c.Cells.size()) - 1, 0};
    EXPECT_EQ(Shown(ArtFileText(region)), Shown(c.Bytes)) << c.What;
  }
}

// The cells written as spaces are counted in the region alone, for the message a save shows.
TEST_F(ArtWriterTest, CountsTheCellsWrittenAsSpaces) {
  SetCell(0, 0, Red, Blue, 0);
  SetCell(5, 2, Black, White, 10);
  SetCell(79, 49, Black, White, 13);
  SetCell(1, 0, Black, White, 2);
  SetCell(2, 0, Black, White, 9);
  const struct {
    TGridRect Region;
    int Cells;
    std::string Message;
  } cases[] = {
      {{0, 0, 79, 49},
       3,
       "3 cells held a NUL, line feed or carriage return, which would cut the file or its line "
       "there: they were written as spaces."},
      {{0, 0, 5, 2},
       2,
       "2 cells held a NUL, line feed or carriage return, which would cut the file or its line "
       "there: they were written as spaces."},
      {{70, 40, 120, 60},
       1,
       "1 cell held a NUL, line feed or carriage return, which would cut the file or its line "
       "there: it was written as a space."},
      {{1, 0, 79, 1}, 0, ""},
      {{80, 50, -1, -1}, 0, ""},
  };
  for (const auto& c : cases) {
    const int cells = CellsWrittenAsSpace(ArtBuffer, c.Region);
    EXPECT_EQ(cells, c.Cells) << c.Region.Left << " " << c.Region.Top;
    EXPECT_EQ(WrittenAsSpaceMessage(cells), c.Message);
  }
}

// Below U+0080 the two encodings are one: the same cells give the same file.
TEST_F(ArtWriterTest, AsciiCellsWriteTheSameInBothEncodings) {
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      SetCell(col, row, (col * 7 + row) % 16, (row * 3 + col / 5) % 16,
              (col + row * ArtCols) % 128);
    }
  }
  const TGridRect all{0, 0, ArtCols - 1, ArtRows - 1};
  const std::string bytes = ArtFileText(all);
  ArtBuffer.Encoding = TextEncoding::Utf8;
  EXPECT_EQ(Shown(ArtFileText(all)), Shown(bytes));
}

// The row the play scripts must be able to refuse: 80 cells that each change both colours take
// 562 bytes as 8-bit blocks and 722 as UTF-8 blocks, CR LF included.
TEST_F(ArtWriterTest, ABusyRowOfBlocksGrowsInUtf8) {
  for (int col = 0; col < ArtCols; ++col) SetCell(col, 0, col % 16, (col + 1) % 16, 0xDB);
  EXPECT_EQ(ArtFileText({0, 0, ArtCols - 1, 0}).size(), 562u);
  ArtBuffer.Encoding = TextEncoding::Utf8;
  for (int col = 0; col < ArtCols; ++col) SetCell(col, 0, col % 16, (col + 1) % 16, 0x2588);
  EXPECT_EQ(ArtFileText({0, 0, ArtCols - 1, 0}).size(), 722u);
}

// Save As writes back the byte-order mark a UTF-8 picture was loaded with; the play file never
// opens with one, and a picture without one gets none.
TEST_F(ArtWriterTest, TheByteOrderMarkOnlyWhereTheFileKeepsIt) {
  const struct {
    TextEncoding Encoding;
    bool Mark;
    ByteOrderMarkUse Use;
    bool Written;
  } cases[] = {
      {TextEncoding::Utf8, true, ByteOrderMarkUse::Keep, true},
      {TextEncoding::Utf8, true, ByteOrderMarkUse::Omit, false},
      {TextEncoding::Utf8, false, ByteOrderMarkUse::Keep, false},
      {TextEncoding::Bytes, false, ByteOrderMarkUse::Keep, false},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    ClearArt();
    ArtBuffer.Encoding = c.Encoding;
    ArtBuffer.ByteOrderMark = c.Mark;
    SetCell(0, 0, Black, White, c.Encoding == TextEncoding::Utf8 ? char32_t{0x2588} : 'x');
    SaveRegion = {0, 0, 0, 0};
    RecordingPrompter prompter;
    ASSERT_TRUE(WriteArtFile(dir / "art.txt", prompter, c.Use));
    const std::string text = ArtFileText(SaveRegion);
    EXPECT_EQ(Shown(ReadBytes(dir / "art.txt")), Shown((c.Written ? "\xEF\xBB\xBF" : "") + text))
        << static_cast<int>(c.Encoding) << c.Mark << static_cast<int>(c.Use);
  }
  // A picture without cells in the region still keeps its mark.
  ArtBuffer.Encoding = TextEncoding::Utf8;
  ArtBuffer.ByteOrderMark = true;
  SaveRegion = {80, 50, -1, -1};
  RecordingPrompter prompter;
  ASSERT_TRUE(WriteArtFile(dir / "empty.txt", prompter, ByteOrderMarkUse::Keep));
  EXPECT_EQ(Shown(ReadBytes(dir / "empty.txt")), Shown("\xEF\xBB\xBF"));
}

TEST_F(ArtWriterTest, WritesSaveRegionOverALongerFile) {
  ScratchDir dir;
  WriteBytes(dir / "art.txt", std::string(100000, 'z'));
  fs::permissions(dir / "art.txt", fs::perms::owner_read | fs::perms::owner_write);
  PaintRow(3, {{Black, White, 'a'}, {Red, Blue, 'b'}});
  SaveRegion = {0, 3, 1, 3};
  const TArtPicture before = ArtBuffer;

  RecordingPrompter prompter;
  EXPECT_TRUE(WriteArtFile(dir / "art.txt", prompter));

  EXPECT_EQ(Shown(ReadBytes(dir / "art.txt")), Shown(Art("a^C04,12b\r\n")));
  EXPECT_EQ(fs::status(dir / "art.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_EQ(Differences(before, ArtBuffer), "");
  EXPECT_EQ(SaveRegion, (TGridRect{0, 3, 1, 3}));
  EXPECT_EQ(dir.Entries(), 1);
}

// The line count a Play reckons its time from is the count of line ends the writer writes.
TEST_F(ArtWriterTest, LinesAreTheRowsInsideThePicture) {
  SetCell(3, 2, Red, White, 'a');
  const struct {
    const char* What;
    TGridRect Region;
    int Lines;
  } cases[] = {
      {"one cell", {0, 0, 0, 0}, 1},
      {"three rows", {0, 1, 5, 3}, 3},
      {"rows with no column inside", {ArtCols, 4, ArtCols + 3, 7}, 4},
      {"reaching past the last row", {0, ArtRows - 2, 3, ArtRows + 5}, 2},
      {"below the picture", {0, ArtRows, 3, ArtRows + 2}, 0},
      {"what SmartRegion gives a blank picture", {80, 50, -1, -1}, 0},
  };
  for (const auto& c : cases) {
    const std::string text = ArtFileText(c.Region);
    EXPECT_EQ(ArtFileLines(ArtBuffer, c.Region), c.Lines) << c.What;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.Lines) << c.What;
  }
  SaveRegion = {0, 1, 5, 3};
  EXPECT_EQ(ArtFileLines(), 3);
}

TEST_F(ArtWriterTest, ACleanPictureWritesAnEmptyFile) {
  ScratchDir dir;
  SaveRegion = {80, 50, -1, -1};
  RecordingPrompter prompter;
  EXPECT_TRUE(WriteArtFile(dir / "empty.txt", prompter));
  EXPECT_TRUE(fs::exists(dir / "empty.txt"));
  EXPECT_EQ(fs::file_size(dir / "empty.txt"), 0u);
}

// A missing folder, a folder, a FIFO that a pipeline may wait on, a device: nothing is written,
// and the message names the file and the reason.
TEST_F(ArtWriterTest, RefusedCreationShowsTheMessageAndWritesNothing) {
  ScratchDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
  const struct {
    fs::path Target;
    std::error_code Reason;
  } cases[] = {
      {dir / "missing" / "art.txt", std::make_error_code(std::errc::no_such_file_or_directory)},
      {dir / "folder", std::make_error_code(std::errc::is_a_directory)},
      {dir / "fifo", NotARegularFile()},
      {dir / "link-to-fifo", NotARegularFile()},
      {"/dev/null", NotARegularFile()},
  };
  for (const auto& [target, reason] : cases) {
    RecordingPrompter prompter;
    EXPECT_FALSE(WriteArtFile(target, prompter)) << target;
    ASSERT_EQ(prompter.Boxes.size(), 1u) << target;
    EXPECT_EQ(prompter.Boxes[0].Text, "File creation recused by Operating System.\n" +
                                          target.string() + ": " + reason.message());
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::None);
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  EXPECT_EQ(dir.Entries(), 3);  // the folder, the FIFO and its link
}

// Writes the busy picture over a small old file while the disk "fills": the write must fail as the
// I/O error, naming the file, and leave the old file whole and no partial file behind.
void ExpectFullDiskKeepsOldFile(const fs::path& target, const std::string& reason) {
  WriteBytes(target, "precious");
  SaveRegion = {0, 0, 79, 49};
  RecordingPrompter prompter;
  std::string message;
  try {
    WriteArtFile(target, prompter);
  } catch (const AppError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find(reason), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
            1);
}

// A file size limit makes writes fail the way a full disk does; no privileges needed.
TEST_F(ArtWriterTest, AFileSizeLimitLeavesTheOldFileIntact) {
  ScratchDir dir;
  PaintBusyPicture();
  ASSERT_GT(ArtFileText({0, 0, 79, 49}).size(), 16384u);

  const FileSizeLimit limit(4096);
  ExpectFullDiskKeepsOldFile(dir / "art.txt",
                             std::make_error_code(std::errc::file_too_large).message());
}

// A real full disk: a tmpfs of 12 KiB, where the old file takes one page. Needs the right to mount.
TEST_F(ArtWriterTest, AFullTmpfsLeavesTheOldFileIntact) {
  ScratchDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  if (mount("vantile-test", disk.c_str(), "tmpfs", 0, "size=12k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    const fs::path& Disk;
    ~Unmount() { umount(Disk.c_str()); }
  } unmount{disk};
  PaintBusyPicture();
  ExpectFullDiskKeepsOldFile(disk / "art.txt",
                             std::make_error_code(std::errc::no_space_on_device).message());
}

}  // namespace
}  // namespace vantile
