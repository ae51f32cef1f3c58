// SPDX-License-Identifier: GPL-3.0-or-later
// How much of the shared corpus the glyph fonts draw, and what the fonts cost to read. First the
// coverage: the characters of the corpus's UTF-8, 8-bit and ANSI pictures, and the share that
// show a real glyph rather than a box, with the characters that still show one. Then the console
// font's load, which every start pays, next to the first look-up that reads Unifont, which only a
// picture with a character outside the console font pays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"
#include "render/glyph_font.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// The DOS code page's double-line box pieces and its two triangles, which the console font alone
// draws only with the glyphs of other characters (single lines, arrows).
constexpr char32_t ConsoleStandIns[] = {
    U'═', U'║', U'╒', U'╓', U'╔', U'╕', U'╖', U'╗', U'╘', U'╙', U'╚', U'╛', U'╜', U'╝', U'╞', U'╟',
    U'╠', U'╡', U'╢', U'╣', U'╤', U'╥', U'╦', U'╧', U'╨', U'╩', U'╪', U'╫', U'╬', U'▲', U'▼',
};

struct Tally {
  size_t Files = 0;
  size_t FilesWithBoxes = 0;
  size_t Cells = 0;     // the cells of what the files placed
  size_t Chars = 0;     // of them, those other than spaces
  size_t Boxes = 0;     // of them, those drawn as a box
  size_t StandIns = 0;  // of them, those of ConsoleStandIns
  std::map<char32_t, size_t> BoxedChars;
};

bool IsBox(const GlyphFont& font, TextEncoding encoding, char32_t ch) {
  const GlyphRows glyph = font.CellGlyph(encoding, ch);
  return glyph == CodePointBoxGlyph(ch) ||
         (ch < 256 && glyph == HexBoxGlyph(static_cast<uint8_t>(ch)));
}

void Count(const GlyphFont& font, const TArtPicture& picture, const ArtReading& reading,
           Tally& tally) {
  size_t boxes = 0;
  for (int row = 0; row < std::min(reading.Placed.Rows, picture.Rows()); ++row) {
    for (int col = 0; col < std::min(reading.Placed.Cols, picture.Cols()); ++col) {
      const char32_t ch = picture[col][row].Ch;
      ++tally.Cells;
      if (ch == U' ') continue;
      ++tally.Chars;
      if (std::find(std::begin(ConsoleStandIns), std::end(ConsoleStandIns), ch) !=
          std::end(ConsoleStandIns)) {
        ++tally.StandIns;
      }
      if (IsBox(font, picture.Encoding, ch)) {
        ++boxes;
        ++tally.BoxedChars[ch];
      }
    }
  }
  ++tally.Files;
  tally.Boxes += boxes;
  tally.FilesWithBoxes += boxes > 0;
}

void PrintCoverage() {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);  // the canvas's glyphs, Unifont behind them
  if (!font) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return;
  }
  std::map<std::string, Tally> tallies;  // by kind of picture
  for (const char* folder : {"irc", "ans"}) {
    const fs::path dir = fs::path(VANTILE_CORPUS_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      TArtPicture picture;
      const ArtReading reading = ReadArtFile(file, picture);
      const std::string kind = std::string(folder) == "ans"             ? "ANSI"
                               : picture.Encoding == TextEncoding::Utf8 ? "IRC UTF-8"
                                                                        : "IRC 8-bit";
      Count(*font, picture, reading, tallies[kind]);
    }
  }
  std::printf("Glyph coverage of %s\n", VANTILE_CORPUS_DIR);
  for (const auto& [kind, tally] : tallies) {
    const auto drawn = [&](size_t of) { return of ? 100.0 * (of - tally.Boxes) / of : 100.0; };
    std::printf(
        "  %-9s %4zu files, %9zu characters other than spaces: %.4f %% drawn (%.4f %% of all %zu "
        "cells), %zu boxes in %zu files; %zu of the console font's stand-ins (double lines, "
        "triangles)\n",
        kind.c_str(), tally.Files, tally.Chars, drawn(tally.Chars), drawn(tally.Cells), tally.Cells,
        tally.Boxes, tally.FilesWithBoxes, tally.StandIns);
    std::vector<std::pair<size_t, char32_t>> most(tally.BoxedChars.size());
    std::transform(tally.BoxedChars.begin(), tally.BoxedChars.end(), most.begin(),
                   [](const auto& entry) { return std::pair(entry.second, entry.first); });
    std::sort(most.rbegin(), most.rend());
    if (most.size() > 10) most.resize(10);
    for (const auto& [times, ch] : most)
      std::printf("      U+%04X %zu times\n", uint32_t(ch), times);
  }
  std::fflush(stdout);
}

void BM_LoadConsoleFont(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(LoadGlyphFont(DefaultGlyphFontPath(), error));
  }
}
BENCHMARK(BM_LoadConsoleFont)->Unit(benchmark::kMillisecond);

// What the first heart of a picture costs: Unifont read whole.
void BM_FirstUnifontCharacter(benchmark::State& state) {
  for (auto _ : state) {
    const LazyGlyphFont unifont(SupplementFontPath());
    benchmark::DoNotOptimize(unifont.Find(U'♥'));
  }
}
BENCHMARK(BM_FirstUnifontCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  vantile::PrintCoverage();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
