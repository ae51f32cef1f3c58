#include "artfile/art_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "model/save_region.h"
#include "platform/app_error.h"

namespace vantile {
namespace {

using namespace testing_art;

struct ParseCase {
  std::string Input;  // in the notation of Art()
  std::vector<CellRun> Cells;
};

class ArtReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }

  // Whole, and in blocks of one and two bytes, the way a file may arrive.
  static void ExpectParses(ArtMode mode, const std::string& bytes,
                           const std::vector<CellRun>& cells) {
    const TArtPicture want = PictureOf(cells);
    for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{1}, size_t{2}}) {
      MemorySource source(bytes, block);
      ParseArt(source, mode);
      EXPECT_EQ(Differences(want, ArtBuffer), "")
          << Shown(bytes.substr(0, 60)) << " in blocks of " << block;
    }
  }
  static void ExpectParsesAll(ArtMode mode, const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) ExpectParses(mode, Art(c.Input), c.Cells);
  }
};

TEST_F(ArtReaderTest, IrcText) {
  ExpectParsesAll(ArtMode::Irc,
                  {
                      {"^C4,12x", {{0, 0, Red, Blue, "x"}}},
                      {"^C123x", {{0, 0, Blue, White, "3x"}}},
                      {"^C,5", {{0, 0, Black, White, ",5"}}},
                      {"^C4x", {{0, 0, Red, White, "x"}}},
                      {"^C04,x", {{0, 0, Red, White, ",x"}}},
                      {"^C04,5x", {{0, 0, Red, Maroon, "x"}}},
                      {"^C1,234x", {{0, 0, Black, Teal, "x"}}},
                      {"^C12,345x", {{0, 0, Blue, Navy, "5x"}}},
                      {"^C16x", {{0, 0, White, White, "x"}}},
                      {"^C99x", {{0, 0, Green, White, "x"}}},
                      {"a^Cb", {{0, 0, Black, White, "ab"}}},
                      {"^C04\r\nx", {{0, 1, Red, White, "x"}}},
                      {"^C04^Bx", {{0, 0, Red, White, "x"}}},
                      {"^C4^Cx", {{0, 0, Black, White, "x"}}},
                      {"^C04^C12x", {{0, 0, Blue, White, "x"}}},
                      {"1,2", {{0, 0, Black, White, "1,2"}}},
                      {"ab^@cd", {{0, 0, Black, White, "ab"}}},
                      {"a\tb\rc", {{0, 0, Black, White, "abc"}}},
                      {"", {}},
                      {"a\nb", {{0, 0, Black, White, "a"}, {0, 1, Black, White, "b"}}},
                      {"^C04a\r\nb", {{0, 0, Red, White, "a"}, {0, 1, Black, White, "b"}}},
                      {"x^C", {{0, 0, Black, White, "x"}}},
                      // A Ctrl-C inside an open code drops its digits but keeps it open.
                      {"^C4^C,5x", {{0, 0, Black, Maroon, "x"}}},
                      // ESC is just a control byte outside ANSI files.
                      {"^[1;31mX", {{0, 0, Black, White, "1;31mX"}}},
                      {"\xe9\xff\x80", {{0, 0, Black, White, "\xe9\xff\x80"}}},
                  });
}

TEST_F(ArtReaderTest, AnsiArt) {
  ExpectParsesAll(
      ArtMode::Ansi,
      {
          {"ab\r\ncd", {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cd"}}},
          {"^[[1;31mX", {{0, 0, Silver, Black, "[1;31mX"}}},
          {"^[1;31mX", {{0, 0, Silver, Black, "mX"}}},
          {"^C4,12x\r\ny", {{0, 0, Red, Blue, "x"}, {0, 1, Red, Blue, "y"}}},
          {"^Cx", {{0, 0, Black, White, "x"}}},
          {"ab^@cd", {{0, 0, Silver, Black, "ab"}}},
          // Inside an escape a NUL, a line end and a Ctrl-C are part of it.
          {"^[1^@2mX", {{0, 0, Silver, Black, "mX"}}},
          {"^[\r\n^C5mX", {{0, 0, Silver, Black, "mX"}}},
          {"ab^[", {{0, 0, Silver, Black, "ab"}}},
          // An escape that runs to the end leaves the file's last byte to be read as a byte.
          {"a^[12", {{0, 0, Silver, Black, "a2"}}},
          // An escape inside an open colour code takes the code's place.
          {"^C4^[7,12mX", {{0, 0, Olive, Blue, "mX"}}},
          // Codes beyond the picture's edge still change the colours that come after.
          {std::string(85, 'a') + "^C04,12b\r\nc",
           {{0, 0, Silver, Black, std::string(80, 'a')}, {0, 1, Red, Blue, "c"}}},
      });
}

TEST_F(ArtReaderTest, ColourNumbersOfAnyLength) {
  const std::string escape = "1" + std::string(100000, '0') + "5,7";
  ExpectParses(ArtMode::Ansi, Art("^C4^[") + escape + "mX", {{0, 0, Maroon, Olive, "mX"}});
}

TEST_F(ArtReaderTest, WhatFallsOutsideThePictureIsDropped) {
  ExpectParses(ArtMode::Irc, std::string(300, 'x') + "\r\ny",
               {{0, 0, Black, White, std::string(80, 'x')}, {0, 1, Black, White, "y"}});
  std::string lines;
  std::vector<CellRun> cells;
  for (int row = 0; row < 300; ++row) {
    lines += "^C04" + std::to_string(row % 10) + "\r\n";
    if (row < ArtRows) cells.push_back({0, row, Red, White, std::to_string(row % 10)});
  }
  ExpectParses(ArtMode::Irc, Art(lines), cells);
}

// Endless lines: the reading ends once a line below the picture begins.
class EndlessLines : public ByteSource {
 public:
  int Blocks = 0;

 protected:
  bool Refill() override {
    ++Blocks;
    SetBlock(Line, Line + 4);
    return true;
  }

 private:
  static constexpr uint8_t Line[] = {'a', 'b', '\r', '\n'};
};

TEST_F(ArtReaderTest, StopsBelowThePicture) {
  EndlessLines source;
  ParseArt(source, ArtMode::Irc);
  EXPECT_LE(source.Blocks, ArtRows + 1);
  std::vector<CellRun> cells;
  for (int row = 0; row < ArtRows; ++row) cells.push_back({0, row, Black, White, "ab"});
  EXPECT_EQ(Differences(PictureOf(cells), ArtBuffer), "");
}

// A source whose second block fails to read.
class FailingSource : public ByteSource {
 protected:
  bool Refill() override {
    if (given_) throw AppError("Error reading test: Input/output error");
    given_ = true;
    SetBlock(Start, Start + 3);
    return true;
  }

 private:
  static constexpr uint8_t Start[] = {'a', 'b', 'c'};
  bool given_ = false;
};

TEST_F(ArtReaderTest, AReadErrorLeavesWhatWasRead) {
  SetCell(9, 9, Red, Blue, 'q');
  FailingSource source;
  EXPECT_THROW(ParseArt(source, ArtMode::Irc), AppError);
  // The last byte before the error waits for its look-ahead and is not placed.
  EXPECT_EQ(Differences(PictureOf({{0, 0, Black, White, "ab"}}), ArtBuffer), "");
}

TEST(ModeForNameTest, OnlyAnExactAnsExtension) {
  const struct {
    const char* Name;
    ArtMode Mode;
  } cases[] = {
      {"x.ans", ArtMode::Ansi},    {"/home/art/x.ans", ArtMode::Ansi},
      {".ans", ArtMode::Ansi},     {"x.txt.ans", ArtMode::Ansi},
      {"C:x.ans", ArtMode::Ansi},  {"x.ANS", ArtMode::Irc},
      {"art.Ans", ArtMode::Irc},   {"x.ans.txt", ArtMode::Irc},
      {"x.ans ", ArtMode::Irc},    {"x.an", ArtMode::Irc},
      {"dir.ans/x", ArtMode::Irc}, {"dir.ans\\x", ArtMode::Irc},
      {"dir.ans:x", ArtMode::Irc}, {"intro", ArtMode::Irc},
      {"", ArtMode::Irc},
  };
  for (const auto& c : cases) EXPECT_EQ(ModeForName(c.Name), c.Mode) << c.Name;
}

TEST_F(ArtReaderTest, ReadArtFileTakesTheModeFromTheName) {
  ScratchDir dir;
  fs::create_directory(dir / "dir.ans");
  const struct {
    fs::path File;
    uint8_t Fore;
    uint8_t Back;
  } cases[] = {
      {dir / "art.ans", Silver, Black},
      {dir / "art.ANS", Black, White},
      {dir / "art.Ans", Black, White},
      {dir / "dir.ans" / "art", Black, White},
  };
  for (const auto& c : cases) {
    WriteBytes(c.File, "ab\r\ncd");
    SaveRegion = {3, 4, 5, 6};
    ReadArtFile(c.File);
    EXPECT_EQ(Differences(PictureOf({{0, 0, c.Fore, c.Back, "ab"}, {0, 1, c.Fore, c.Back, "cd"}}),
                          ArtBuffer),
              "")
        << c.File;
    EXPECT_EQ(SaveRegion, (TGridRect{3, 100, 5, 100})) << c.File;
  }
}

TEST_F(ArtReaderTest, ReadsALargeFile) {
  ScratchDir dir;
  std::string text;
  for (int row = 0; text.size() < 3'000'000; ++row) {
    text += Art("^C04,12") + std::string(200, static_cast<char>('a' + row % 26)) + "\r\n";
  }
  WriteBytes(dir / "big.txt", text);
  ReadArtFile(dir / "big.txt");
  std::vector<CellRun> cells;
  for (int row = 0; row < ArtRows; ++row) {
    cells.push_back({0, row, Red, Blue, std::string(80, static_cast<char>('a' + row % 26))});
  }
  EXPECT_EQ(Differences(PictureOf(cells), ArtBuffer), "");
  EXPECT_EQ(SaveRegion.Top, 100);
}

// A file that cannot be opened changes nothing; the error names the file and the reason.
TEST_F(ArtReaderTest, AFileThatCannotBeOpenedChangesNothing) {
  ScratchDir dir;
  fs::create_directory(dir / "folder.ans");
  const struct {
    fs::path File;
    std::errc Reason;
  } cases[] = {
      {dir / "missing.txt", std::errc::no_such_file_or_directory},
      {dir / "no" / "such.ans", std::errc::no_such_file_or_directory},
      {dir / "folder.ans", std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    SetCell(2, 3, Red, Blue, 'q');
    SaveRegion = {1, 2, 3, 4};
    const TArtPicture before = ArtBuffer;
    std::string message;
    try {
      ReadArtFile(c.File);
    } catch (const AppError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.File.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::make_error_code(c.Reason).message()), std::string::npos) << message;
    EXPECT_EQ(Differences(before, ArtBuffer), "") << c.File;
    EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4})) << c.File;
  }
}

// The kernel answers every read of this file at offset 0 with an I/O error.
TEST_F(ArtReaderTest, AReadErrorLeavesSaveRegionAndNamesTheFile) {
  const fs::path file = "/proc/self/mem";
  if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
  SaveRegion = {1, 2, 3, 4};
  std::string message;
  try {
    ReadArtFile(file);
  } catch (const AppError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
  EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace vantile
