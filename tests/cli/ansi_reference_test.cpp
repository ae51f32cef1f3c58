// SPDX-License-Identifier: GPL-3.0-or-later
// Vantile's pictures of the ANSI corpus against ansilove's, an independent renderer with the same
// 8 x 16 cell: the share of cells whose background and ink agree, printed per file and held to
// the minimums of golden/ansi_reference.txt; and the files saved as ANSI art, which ansilove must
// draw as we drew them. Skips when the corpus or ansilove is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "tests/fakes/child_process.h"
#include "tests/fakes/png_reader.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

using Palette = std::array<uint32_t, 16>;  // 0xRRGGBB by ANSI colour number

// The VGA colours that ansilove draws with, read off its picture of the 16 backgrounds.
constexpr Palette AnsiloveColours{
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// Our palette index n is ANSI colour n.
Palette OurColours() {
  Palette colours{};
  for (size_t n = 0; n < colours.size(); ++n) {
    const TColorRef c = ArtPalette[n];
    colours[n] = (uint32_t{RedOf(c)} << 16) | (uint32_t{GreenOf(c)} << 8) | BlueOf(c);
  }
  return colours;
}

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

struct CellLook {
  // The ANSI colours that cover most of the cell, one bit each: two when they tie, as the halves
  // of a half block do in our font. The VGA font of ansilove splits those 7 and 9 rows, so a tie
  // agrees with either colour.
  uint16_t Backs = 0;
  bool Ink = false;  // some pixel shows another colour

  bool SameBack(const CellLook& other) const { return (Backs & other.Backs) != 0; }
  bool Same(const CellLook& other) const { return SameBack(other) && Ink == other.Ink; }
};

// A picture cut into cells, row after row.
struct CellGrid {
  int Columns = 0;
  int Rows = 0;
  std::vector<CellLook> Cells;
  std::string Error;  // why the picture could not be read as cells

  const CellLook& At(int column, int row) const { return Cells[size_t(row) * Columns + column]; }
};

CellGrid CellsOf(const std::string& png, const Palette& palette, int max_columns, int max_rows) {
  CellGrid grid;
  const auto image = DecodePng(png);
  if (!image) {
    grid.Error = "not a PNG the reader knows";
    return grid;
  }
  grid.Columns = std::min(image->Width / CellWidth, max_columns);
  grid.Rows = std::min(image->Height / CellHeight, max_rows);
  for (int row = 0; row < grid.Rows; ++row) {
    for (int column = 0; column < grid.Columns; ++column) {
      std::array<int, 16> count{};
      for (int y = row * CellHeight; y < (row + 1) * CellHeight; ++y) {
        for (int x = column * CellWidth; x < (column + 1) * CellWidth; ++x) {
          const uint32_t rgb = image->At(x, y);
          const auto n = std::find(palette.begin(), palette.end(), rgb) - palette.begin();
          if (n == 16) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06x", unsigned(rgb));
            grid.Error = "a pixel of colour " + std::string(hex) + ", outside the palette";
            return grid;
          }
          ++count[n];
        }
      }
      const int most = *std::max_element(count.begin(), count.end());
      CellLook look;
      for (size_t n = 0; n < count.size(); ++n) {
        if (count[n] == most) look.Backs |= uint16_t(1u << n);
      }
      look.Ink = most != CellWidth * CellHeight;
      grid.Cells.push_back(look);
    }
  }
  return grid;
}

// What a file's SAUCE record says about drawing it: its width in columns (0 when it does not
// say) and whether the blink bit makes bright backgrounds.
struct SauceLook {
  int Columns = 0;
  bool IceColours = false;
};

SauceLook SauceOf(const std::string& bytes) {
  constexpr size_t RecordSize = 128;
  SauceLook look;
  if (bytes.size() < RecordSize) return look;
  const size_t at = bytes.size() - RecordSize;
  if (bytes.compare(at, 7, "SAUCE00") != 0) return look;
  auto byte = [&](size_t offset) { return uint8_t(bytes[at + offset]); };
  const bool character = byte(94) == 1;  // DataType: character stream
  const bool text = byte(95) <= 2;       // FileType: ASCII, ANSi or ANSiMation
  if (!character || !text) return look;
  look.Columns = byte(96) | (byte(97) << 8);
  look.IceColours = (byte(105) & 1) != 0;
  return look;
}

// ansilove's options for a file: the 8-pixel cell, and the width and iCE colours its SAUCE
// record asks for. Its own -S would also take the record's letter spacing and aspect ratio,
// which change the cell's size.
std::vector<std::string> AnsiloveOptions(const SauceLook& sauce) {
  std::vector<std::string> options{"-b", "8"};
  if (sauce.Columns > 0 && sauce.Columns != ArtCols) {
    options.insert(options.end(), {"-c", std::to_string(std::min(sauce.Columns, 4096))});
  }
  if (sauce.IceColours) options.push_back("-i");
  return options;
}

struct Run {
  bool Done = false;
  std::string Messages;
};

Run RunToEnd(const std::vector<std::string>& argv, const ScratchDir& dir) {
  ProgramSetup setup;
  setup.Output = StreamTo::File;
  setup.OutputFile = dir / "messages";
  setup.Errors = StreamTo::Output;
  const ProgramResult result = RunProgram(argv, std::chrono::seconds(30), setup);
  return {result.Status == 0, ReadBytes(setup.OutputFile)};
}

bool HaveAnsilove(const ScratchDir& dir) { return RunToEnd({"ansilove", "-v"}, dir).Done; }

// ansilove's picture of the file as cells, at most the picture's size.
CellGrid AnsiloveCells(const fs::path& file, const std::vector<std::string>& options,
                       const ScratchDir& dir) {
  const fs::path png = dir / "ansilove.png";
  fs::remove(png);
  std::vector<std::string> argv{"ansilove", "-q"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), {"-o", png.string(), file.string()});
  if (const Run run = RunToEnd(argv, dir); !run.Done) {
    CellGrid failed;
    failed.Error = "ansilove failed: " + run.Messages;
    return failed;
  }
  return CellsOf(ReadBytes(png), AnsiloveColours, ArtCols, ArtRows);
}

CellGrid OurCells(const fs::path& file, const ScratchDir& dir) {
  const fs::path png = dir / "ours.png";
  fs::remove(png);
  if (const Run run = RunToEnd({VANTILE_ART, "render", file.string(), png.string()}, dir);
      !run.Done) {
    CellGrid failed;
    failed.Error = "vantile-art render failed: " + run.Messages;
    return failed;
  }
  return CellsOf(ReadBytes(png), OurColours(), ArtCols, ArtRows);
}

TEST(AnsiReferenceTest, AnsiloveDrawsTheSixteenBackgroundsInTheColoursWeMap) {
  const ScratchDir dir;
  if (!HaveAnsilove(dir)) GTEST_SKIP() << "no ansilove";
  // Two blank cells a colour; with iCE colours, blink makes the background bright.
  std::string art;
  for (int n = 0; n < 16; ++n) {
    art += "\x1b[" + std::string(n < 8 ? "0" : "0;5") + ";4" + std::to_string(n % 8) + "m  ";
  }
  art += "\x1b[0m\r\n";
  WriteBytes(dir / "backgrounds.ans", art);
  const CellGrid grid = AnsiloveCells(dir / "backgrounds.ans", {"-b", "8", "-i"}, dir);
  ASSERT_EQ(grid.Error, "");
  ASSERT_EQ(grid.Rows, 1);
  ASSERT_EQ(grid.Columns, ArtCols);
  for (int column = 0; column < ArtCols; ++column) {
    const int expected = column < 32 ? column / 2 : 0;
    EXPECT_EQ(grid.At(column, 0).Backs, 1u << expected) << "column " << column;
    EXPECT_FALSE(grid.At(column, 0).Ink) << "column " << column;
  }
}

// A line of golden/ansi_reference.txt: "NAME MINIMUM% WHY", the why needed below 100 %.
struct Minimum {
  double Percent = 0;
  std::string Why;
};

std::map<std::string, Minimum> ReadMinimums(const fs::path& file) {
  std::map<std::string, Minimum> minimums;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, percent;
    fields >> name >> percent;
    Minimum minimum;
    if (percent.empty() || percent.back() != '%') {
      ADD_FAILURE() << "no NAME MINIMUM% in: " << line;
      continue;
    }
    minimum.Percent = std::stod(percent.substr(0, percent.size() - 1));
    std::getline(fields >> std::ws, minimum.Why);
    EXPECT_TRUE(minimum.Percent >= 100 || !minimum.Why.empty()) << name << " gives no reason";
    EXPECT_TRUE(minimums.emplace(name, minimum).second) << name << " is listed twice";
  }
  return minimums;
}

TEST(AnsiReferenceTest, EachCorpusFileKeepsItsAgreementWithAnsilove) {
  const fs::path corpus = fs::path(VANTILE_CORPUS_DIR) / "ans";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const ScratchDir dir;
  if (!HaveAnsilove(dir)) GTEST_SKIP() << "no ansilove";
  const fs::path list = fs::path(VANTILE_GOLDEN_DIR) / "ansi_reference.txt";
  std::map<std::string, Minimum> minimums = ReadMinimums(list);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  std::printf("%-56s %-14s %6s %7s %7s %6s %6s\n", "file", "ansilove", "cells", "agree", "minimum",
              "back", "ink");
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    const std::vector<std::string> options = AnsiloveOptions(SauceOf(ReadBytes(file)));
    const CellGrid theirs = AnsiloveCells(file, options, dir);
    const CellGrid ours = OurCells(file, dir);
    if (!theirs.Error.empty() || !ours.Error.empty()) {
      ADD_FAILURE() << "ansilove: " << theirs.Error << "; ours: " << ours.Error;
      continue;
    }
    EXPECT_EQ(ours.Columns, ArtCols);
    EXPECT_EQ(ours.Rows, ArtRows);

    const int columns = std::min(ours.Columns, theirs.Columns);
    const int rows = std::min(ours.Rows, theirs.Rows);
    int backs = 0, inks = 0, both = 0;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const CellLook& a = ours.At(column, row);
        const CellLook& b = theirs.At(column, row);
        backs += a.SameBack(b);
        inks += a.Ink == b.Ink;
        both += a.Same(b);
      }
    }
    const int cells = columns * rows;
    // Tenths, rounded down, so that a figure copied into the list holds next time.
    auto share = [&](int count) { return cells ? std::floor(count * 1000.0 / cells) / 10 : 100.0; };
    const auto minimum = minimums.find(name);
    std::string shown, least = "-";
    for (const std::string& option : options) shown += (shown.empty() ? "" : " ") + option;
    if (minimum != minimums.end()) {
      char figure[16];
      std::snprintf(figure, sizeof figure, "%.1f%%", minimum->second.Percent);
      least = figure;
    }
    std::printf("%-56s %-14s %6d %6.1f%% %7s %5.1f%% %5.1f%%\n", name.c_str(), shown.c_str(), cells,
                share(both), least.c_str(), share(backs), share(inks));

    if (minimum == minimums.end()) {
      ADD_FAILURE() << "not in " << list << "; add it with its minimum agreement";
      continue;
    }
    EXPECT_GE(share(both), minimum->second.Percent)
        << "agrees with ansilove in fewer cells than it did";
    minimums.erase(minimum);
  }
  std::fflush(stdout);
  for (const auto& [name, minimum] : minimums) {
    ADD_FAILURE() << name << " is listed in " << list << " but is not in the corpus";
  }
}

// Each corpus file saved as ANSI art (convert to .ans, which trims it to its smart region):
// ansilove draws the saved file as we draw the loaded one, in every cell both pictures have.
// The writer keeps to what every viewer knows, so even the files whose own sequences ansilove
// misreads agree in full.
TEST(AnsiReferenceTest, AnsiloveDrawsEachSavedFileAsWeDrawTheLoadedOne) {
  const fs::path corpus = fs::path(VANTILE_CORPUS_DIR) / "ans";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const ScratchDir dir;
  if (!HaveAnsilove(dir)) GTEST_SKIP() << "no ansilove";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  const fs::path saved = dir / "saved.ans";
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    fs::remove(saved);
    const struct Run converted =
        RunToEnd({VANTILE_ART, "convert", file.string(), saved.string()}, dir);
    ASSERT_TRUE(converted.Done) << converted.Messages;
    // Where the saved region starts in the picture.
    const struct Run region = RunToEnd({VANTILE_ART, "region", file.string()}, dir);
    ASSERT_TRUE(region.Done) << region.Messages;
    std::istringstream corners(region.Messages);
    int left = 0, top = 0, right = 0;
    corners >> left >> top >> right;
    // A picture without a cell to show is the end-of-file byte and the record alone.
    if (right < left) {
      EXPECT_EQ(ReadBytes(saved).size(), 1u + 128);
      continue;
    }

    const SauceLook sauce = SauceOf(ReadBytes(saved));
    EXPECT_GT(sauce.Columns, 0);
    const CellGrid theirs = AnsiloveCells(saved, AnsiloveOptions(sauce), dir);
    const CellGrid ours = OurCells(file, dir);
    if (!theirs.Error.empty() || !ours.Error.empty()) {
      ADD_FAILURE() << "ansilove: " << theirs.Error << "; ours: " << ours.Error;
      continue;
    }
    const int columns = std::min(ours.Columns - left, theirs.Columns);
    const int rows = std::min(ours.Rows - top, theirs.Rows);
    int differing = 0;
    std::string first;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (ours.At(left + column, top + row).Same(theirs.At(column, row))) continue;
        if (differing++ == 0) {
          first = "column " + std::to_string(left + column) + ", row " + std::to_string(top + row);
        }
      }
    }
    std::printf("%-56s %6d cells, %d differ\n", name.c_str(), columns * rows, differing);
    EXPECT_EQ(differing, 0) << "of " << columns * rows << " cells, the first at " << first;
  }
  std::fflush(stdout);
}

}  // namespace
}  // namespace vantile
