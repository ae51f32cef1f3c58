// SPDX-License-Identifier: GPL-3.0-or-later
// Real art made by people: every file loads, converts, and its converted file loads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "artfile/art_formats.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "artfile/byte_source.h"
#include "artfile/file_writing.h"
#include "model/save_region.h"
#include "selection/smart_region.h"
#include "tests/artfile/slow_irc_reader.h"

namespace vantile {
namespace {

using namespace testing_art;

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"irc", "ans"}) {
    const fs::path dir = fs::path(VANTILE_CORPUS_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// IRC text keeps the 99 colours its codes name, ANSI art reads as 16.
std::string BadColours(const TArtPicture& picture, const fs::path& file) {
  const uint8_t colors = ModeForName(file) == ArtMode::Ansi ? BaseColorCount : CellColorCount;
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      const TArtCell& cell = picture[col][row];
      if (cell.Fore >= colors || cell.Back >= colors) {
        return "(" + std::to_string(col) + "," + std::to_string(row) + ") " +
               std::to_string(cell.Fore) + "/" + std::to_string(cell.Back);
      }
    }
  }
  return "";
}

bool HoldsNonAscii(const TArtPicture& picture, const TGridRect& region) {
  for (int col = region.Left; col <= region.Right; ++col) {
    for (int row = region.Top; row <= region.Bottom; ++row) {
      if (picture[col][row].Ch >= 0x80) return true;
    }
  }
  return false;
}

TEST(CorpusTest, EveryFileLoadsConvertsAndLoadsAgain) {
  const std::vector<fs::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS_DIR;
  ScratchDir dir;
  const fs::path converted = dir / "converted.txt";
  int rows_compared = 0;
  int rows_written = 0;
  int unicode_files = 0;

  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    SaveRegion = {0, 0, 0, 0};
    ASSERT_NO_THROW(ReadArtFile(file));
    EXPECT_EQ(BadColours(ArtBuffer, file), "");
    const int below = std::max(100, ArtBuffer.Rows());
    EXPECT_EQ(SaveRegion, (TGridRect{0, below, 0, below}));

    SmartRegion();
    const TGridRect region = SaveRegion;
    const TArtPicture loaded = ArtBuffer;
    RecordingPrompter prompter;
    ASSERT_TRUE(WriteArtFile(converted, prompter));
    ASSERT_NO_THROW(ReadArtFile(converted));
    EXPECT_EQ(BadColours(ArtBuffer, file), "");
    // Unicode art comes back as Unicode, with its byte-order mark.
    if (loaded.Encoding == TextEncoding::Utf8 && HoldsNonAscii(loaded, region)) {
      ++unicode_files;
      EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
      EXPECT_EQ(ArtBuffer.ByteOrderMark, loaded.ByteOrderMark);
    }

    // Row by row the converted file gives back the region, up to the first row that holds a
    // cell that the format cannot carry; from there on a row may take over an open code.
    for (int row = region.Top; row <= region.Bottom; ++row) {
      ++rows_written;
      bool lossless = true;
      for (int col = region.Left; col <= region.Right; ++col) {
        lossless = lossless && !LostOnReadBack(loaded, col, row);
      }
      if (!lossless) break;
      ++rows_compared;
      for (int col = 0; col < ArtCols; ++col) {
        const bool inside = col <= region.Right - region.Left;
        const TArtCell want = inside ? loaded[region.Left + col][row] : BlankCell;
        ASSERT_EQ(ArtBuffer[col][row - region.Top], want) << "column " << col << ", row " << row;
      }
    }
  }
  // Most rows of real art carry over: a fault in the writer or the reader shows here.
  EXPECT_GT(rows_compared, rows_written / 2) << rows_compared << " of " << rows_written;
  EXPECT_GT(unicode_files, 0);
}

// The reader's reading of IRC text against the slow one, of source's bytes into picture.
void ExpectReadsAsSlowly(ByteSource& source, ByteSource& slow_source, TArtPicture& picture,
                         Sizing sizing) {
  TArtPicture slow;
  const ArtReading slow_reading = ReadIrcArtSlowly(slow_source, slow, sizing);
  const ArtReading reading = ParseArt(source, ArtMode::Irc, picture, {}, sizing);
  EXPECT_EQ(Differences(slow, picture), "");
  EXPECT_TRUE(picture == slow);  // the encoding and the mark too
  EXPECT_TRUE(reading == slow_reading);
}

// Every file read as IRC text, whole and in blocks of three bytes, from the disk, sized to the
// text into a picture that the file before left at its size and into one of a fixed size: the
// reader that goes back where a text is not UTF-8 reads what reading both ways at once read. Each
// file that reads as UTF-8 also with a byte that is not UTF-8 put in a quarter, half and three
// quarters of the way, so that the reading goes back from rows further and further down.
TEST(CorpusTest, TheReaderReadsIrcTextAsTheSlowReadingDoes) {
  const std::vector<fs::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS_DIR;
  TArtPicture reused;
  int went_back = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadBytes(file);
    std::vector<std::string> texts{bytes};
    {
      MemorySource source(bytes);
      TArtPicture picture;
      ParseArt(source, ArtMode::Irc, picture);
      if (picture.Encoding == TextEncoding::Utf8 && !picture.ByteOrderMark) {
        const size_t read = static_cast<size_t>(source.Position());
        for (const size_t at : {read / 4, read / 2, read * 3 / 4}) {
          texts.push_back(bytes.substr(0, at) + "\xff" + bytes.substr(at));
        }
      }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i == 0 ? "as it is" : "with a byte that is not UTF-8, " + std::to_string(i));
      for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{3}}) {
        MemorySource source(texts[i], block);
        MemorySource slow_source(texts[i], block);
        ExpectReadsAsSlowly(source, slow_source, reused, Sizing::ToText);
        MemorySource fixed_source(texts[i], block);
        MemorySource slow_fixed_source(texts[i], block);
        TArtPicture fixed;
        ExpectReadsAsSlowly(fixed_source, slow_fixed_source, fixed, Sizing::Fixed);
      }
      went_back += i > 0 && reused.Encoding == TextEncoding::Bytes;
    }
    FileSource from_disk(file);
    MemorySource slow_source(bytes);
    ExpectReadsAsSlowly(from_disk, slow_source, reused, Sizing::ToText);
  }
  // Most of those bytes fall inside the picture, where they make the text bytes.
  EXPECT_GT(went_back, 20);
}

// A file larger than 80 x 50 loads as a picture of its own size, and the whole picture written
// out loads again as the same cells at the same size, with nothing left out.
TEST(CorpusTest, LargerFilesComeBackWholeAtTheirSize) {
  const std::vector<fs::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS_DIR;
  ScratchDir dir;
  const fs::path converted = dir / "converted.txt";
  int larger_files = 0;
  int wide_files = 0;

  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ReadArtFile(file);
    if (ArtBuffer.Cols() <= ArtCols && ArtBuffer.Rows() <= ArtRows) continue;
    ++larger_files;
    wide_files += ArtBuffer.Cols() > ArtCols;
    TArtPicture want = ArtBuffer;
    const TGridRect whole{0, 0, want.Cols() - 1, want.Rows() - 1};
    // Text of ASCII alone reads back as 8-bit text, the same cells.
    if (!HoldsNonAscii(want, whole)) want.Encoding = TextEncoding::Bytes;

    SaveRegion = whole;
    RecordingPrompter prompter;
    ASSERT_TRUE(WriteArtFile(converted, prompter));
    const ArtReading reading = ReadArtFile(converted);
    EXPECT_EQ(DroppedMessage(reading, ArtBuffer), "");
    EXPECT_EQ(Differences(want, ArtBuffer), "");
  }
  // The corpus holds tall ANSI art and wide IRC art: the test must have met both.
  EXPECT_GT(larger_files, 0);
  EXPECT_GT(wide_files, 0);
}

// Every file's smart region written compactly reads back as the picture it shows, row for row up
// to a row holding a control code, in fewer bytes than the first version's text.
TEST(CorpusTest, CompactTextShowsTheSamePicture) {
  const std::vector<fs::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS_DIR;
  size_t full_bytes = 0;
  size_t compact_bytes = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    TArtPicture loaded;
    ASSERT_NO_THROW(ReadArtFile(file, loaded));
    const TGridRect region = SmartRegion(loaded);
    if (region.Top > region.Bottom) continue;
    const std::string full = ArtFileText(loaded, region, CodeWriting::Full, RowEnd::Kept);
    const std::string compact = ArtFileText(loaded, region, CodeWriting::Compact);
    EXPECT_LE(compact.size(), full.size());
    full_bytes += full.size();
    compact_bytes += compact.size();

    TArtPicture back;
    MemorySource source(compact);
    ParseIrcArt(source, back);
    TGridRect compared = region;
    for (int row = region.Top; row <= region.Bottom; ++row) {
      for (int col = region.Left; col <= region.Right; ++col) {
        if (LostOnReadBack(loaded, col, row)) compared.Bottom = std::min(compared.Bottom, row - 1);
      }
    }
    ASSERT_EQ(ShownDifferences(loaded, compared, back), "");
  }
  // Real art changes colours often enough that the saving shows over the whole corpus.
  EXPECT_LT(compact_bytes, full_bytes * 9 / 10) << compact_bytes << " of " << full_bytes;
}

// The extended colour numbers that the colour codes of IRC text name.
std::set<int> ExtendedNumbersNamed(const std::string& bytes) {
  static const std::regex code("\x03([0-9]{1,2})(,([0-9]{1,2}))?");
  std::set<int> numbers;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), code);
       it != std::sregex_iterator(); ++it) {
    for (const int group : {1, 3}) {
      if (!(*it)[group].matched) continue;
      const int number = std::stoi((*it)[group].str());
      if (number >= BaseColorCount && number < CellColorCount) numbers.insert(number);
    }
  }
  return numbers;
}

// The art that uses the extended colours keeps them: each cell's number is one its file names,
// the whole picture written out reads back as the same cells, and what the program wrote it
// writes again byte for byte.
TEST(CorpusTest, FilesOfTheExtendedColoursKeepThem) {
  const std::vector<fs::path> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS_DIR;
  ScratchDir dir;
  const fs::path converted = dir / "converted.txt";
  int extended_files = 0;
  for (const fs::path& file : files) {
    if (ModeForName(file) == ArtMode::Ansi) continue;
    const std::set<int> named = ExtendedNumbersNamed(ReadBytes(file));
    if (named.empty()) continue;
    SCOPED_TRACE(file.filename().string());
    ReadArtFile(file);
    std::set<int> kept;
    for (const TArtCell& cell : ArtBuffer.Cells()) {
      for (const int color : {cell.Fore, cell.Back}) {
        if (color >= BaseColorCount) kept.insert(color);
      }
    }
    // A code whose colour the next code replaces before any character colours no cell.
    extended_files += !kept.empty();
    EXPECT_TRUE(std::includes(named.begin(), named.end(), kept.begin(), kept.end()));

    TArtPicture want = ArtBuffer;
    const TGridRect whole{0, 0, want.Cols() - 1, want.Rows() - 1};
    if (!HoldsNonAscii(want, whole)) want.Encoding = TextEncoding::Bytes;
    SaveRegion = whole;
    RecordingPrompter prompter;
    ASSERT_TRUE(WriteArtFile(converted, prompter));
    const std::string written = ReadBytes(converted);
    EXPECT_EQ(ExtendedNumbersNamed(written), kept);
    ReadArtFile(converted);
    // Control characters do not survive a file: compare up to the first row that holds one.
    bool lossless = true;
    for (int row = 0; row < want.Rows() && lossless; ++row) {
      for (int col = 0; col < want.Cols(); ++col)
        lossless = lossless && !LostOnReadBack(want, col, row);
      if (!lossless) break;
      for (int col = 0; col < want.Cols(); ++col) {
        ASSERT_EQ(ArtBuffer[col][row], want[col][row]) << "column " << col << ", row " << row;
      }
    }
    SaveRegion = whole;
    ASSERT_TRUE(WriteArtFile(converted, prompter));
    EXPECT_EQ(ReadBytes(converted), written);
  }
  // 11 files of the corpus have cells of them.
  EXPECT_GE(extended_files, 10);
}

}  // namespace
}  // namespace vantile

namespace vantile {
namespace {

using namespace testing_art;

// Every ANSI file, loaded and saved as ANSI art as Save As saves it (its smart region), reads back
// as the same cells, with its information.
TEST(CorpusTest, AnsiFilesSavedAsAnsiReadBackAsTheSameCells) {
  const fs::path corpus = fs::path(VANTILE_CORPUS_DIR) / "ans";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  ScratchDir dir;
  const fs::path saved = dir / "saved.ans";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    TArtPicture loaded;
    ASSERT_NO_THROW(ReadArtFile(entry.path(), loaded));
    const TGridRect region = SmartRegion(loaded);
    RecordingPrompter prompter;
    const ArtFormat& ans = FormatForFile(saved);
    ASSERT_TRUE(WriteFileBytes(saved, ans.Write(loaded, region, {}), prompter));
    EXPECT_EQ(ans.Changed(loaded, region), "");
    TArtPicture back;
    ASSERT_NO_THROW(ReadArtFile(saved, back));
    EXPECT_EQ(back.Info.Title, loaded.Info.Title);
    EXPECT_EQ(back.Info.Comments, loaded.Info.Comments);
    for (int row = region.Top; row <= region.Bottom; ++row) {
      for (int col = region.Left; col <= region.Right; ++col) {
        ASSERT_EQ(back[col - region.Left][row - region.Top], loaded[col][row])
            << "column " << col << ", row " << row;
      }
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace vantile
