// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the largest picture (1000 x 2000 cells of corpus art) through the writers' table as ANSI
// art, an HTML page and a PNG image, next to saving it as IRC text, the baseline of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "artfile/art_formats.h"
#include "artfile/art_reader.h"
#include "artfile/file_writing.h"
#include "bench/corpus_art.h"
#include "model/art_buffer.h"
#include "platform/prompter.h"
#include "render/glyph_font.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

class SilentPrompter : public Prompter {
 public:
  PromptAnswer Show(const std::string&, const std::string&, PromptButtons, PromptIcon) override {
    return PromptAnswer::Ok;
  }
};

// The largest picture tiled with the 80 x 50 tops of the corpus's pictures, IRC and ANSI; without
// the corpus, with busy cells of every colour pair.
const TArtPicture& LargePicture() {
  static const TArtPicture large = [] {
    std::vector<TArtPicture> tiles;
    for (const fs::path& path : CorpusFiles()) {
      TArtPicture picture;
      try {
        ReadArtFile(path, picture);
      } catch (...) {
        continue;
      }
      MakeUtf8(picture);
      tiles.push_back(std::move(picture));
    }
    TArtPicture picture(MaxArtCols, MaxArtRows, BlankCell);
    picture.Encoding = TextEncoding::Utf8;
    for (int col = 0; col < MaxArtCols; ++col) {
      for (int row = 0; row < MaxArtRows; ++row) {
        if (tiles.empty()) {
          picture[col][row] = {uint8_t(col / 3 % 16), uint8_t(row % 16),
                               char32_t(U'\u2580' + col % 32)};
          continue;
        }
        const TArtPicture& tile =
            tiles[(size_t(row / ArtRows) * 13 + col / ArtCols) % tiles.size()];
        picture[col][row] = tile[col % ArtCols][row % ArtRows];
      }
    }
    return picture;
  }();
  return large;
}

const GlyphFont* Font() {
  static const std::optional<GlyphFont> font = [] {
    std::string error;
    return LoadDefaultGlyphFont(error);
  }();
  return font ? &*font : nullptr;
}

// A save as the editor makes it: the format's bytes, then the one disk step.
void Save(benchmark::State& state, const char* format_name, int scale) {
  static const ScratchDir dir("export-bench", BenchFolder());
  const ArtFormat& format = *FindFormat(format_name);
  const TArtPicture& picture = LargePicture();
  const TGridRect whole{0, 0, picture.Cols() - 1, picture.Rows() - 1};
  const fs::path file = dir / ("saved" + std::string(format.Extension));
  SilentPrompter prompter;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string written = format.Write(
        picture, whole, {.Mark = ByteOrderMarkUse::Omit, .Font = Font(), .Scale = scale});
    WriteFileBytes(file, written, prompter);
    bytes = written.size();
  }
  state.counters["MB"] = double(bytes) / 1e6;
}

void BM_SaveIrc(benchmark::State& state) { Save(state, "irc", 1); }
void BM_SaveAnsi(benchmark::State& state) { Save(state, "ans", 1); }
void BM_SaveHtml(benchmark::State& state) { Save(state, "html", 1); }
void BM_SavePng1x(benchmark::State& state) { Save(state, "png", 1); }
void BM_SavePng2x(benchmark::State& state) { Save(state, "png", 2); }
BENCHMARK(BM_SaveIrc)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveAnsi)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveHtml)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SavePng1x)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SavePng2x)->Unit(benchmark::kMillisecond)->MinTime(2);

// Prints the usual table, then each save's time as a multiple of the IRC text save's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  void PrintRatios() const {
    const auto irc = seconds_.find("BM_SaveIrc");
    if (irc == seconds_.end() || irc->second <= 0) return;
    std::printf("\nSaving 1000 x 2000 cells, as a multiple of IRC text's %.1f ms:\n",
                irc->second * 1e3);
    for (const auto& [name, target] : {std::pair<std::string, double>{"BM_SaveAnsi", 3},
                                       {"BM_SaveHtml", 3},
                                       {"BM_SavePng1x", 0},
                                       {"BM_SavePng2x", 0}}) {
      const auto run = seconds_.find(name);
      if (run == seconds_.end()) continue;
      std::printf("%-14s %8.1f ms %6.2fx", name.c_str(), run->second * 1e3,
                  run->second / irc->second);
      if (target > 0) {
        std::printf("   (target within %.0fx: %s)", target,
                    run->second / irc->second <= target ? "met" : "missed");
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vantile::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
