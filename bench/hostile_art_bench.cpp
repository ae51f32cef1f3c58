// SPDX-License-Identifier: GPL-3.0-or-later
// Opening hostile ANSI art: files of about 30 KB that make the largest picture and then erase it
// ten thousand times over, each in one way an erase can go, next to a file that writes every cell
// of a picture of the same size, measured in the same run. Opening any file should take at most
// twice as long as reading such a whole picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// A SAUCE record of ANSI art 1,000 columns wide: the width of the largest picture.
std::string WideSauce() {
  std::string record = "SAUCE00" + std::string(121, '\0');
  record[94] = 1;  // characters
  record[95] = 1;  // ANSI
  record[96] = static_cast<char>(MaxArtCols & 0xFF);
  record[97] = static_cast<char>(MaxArtCols >> 8);
  return "\x1a" + record;
}

struct HostileFile {
  const char* Name;
  std::string Before;
  std::string Erase;  // ten thousand times
};

// A character in the far corner makes the largest picture; the cursor then goes where each erase
// covers the most.
const std::vector<HostileFile>& HostileFiles() {
  static const std::vector<HostileFile> files = {
      {"J_from_top", "\x1b[1;1000HX\x1b[2000;1HY\x1b[44m\x1b[H", "\x1b[J"},
      {"J_below_picture", "\x1b[2000;1000HX", "\x1b[J"},
      {"2J_after_corner", "", "\x1b[1999;1000HX\x1b[2J"},
      {"1J_from_bottom", "\x1b[2000;999HX\x1b[41m", "\x1b[1J"},
      {"K_last_row", "\x1b[1;1000HX\x1b[2000;1H\x1b[42m", "\x1b[K"},
      {"J_1J_K_in_turn", "\x1b[1999;1000HY\x1b[H", "\x1b[44m\x1b[J\x1b[41m\x1b[1J\x1b[0m\x1b[K"},
  };
  return files;
}

// Every cell of the largest picture written: code page 437 shades and blocks in colours that
// change every few cells, rows wrapping at the record's width, as large art comes.
std::string WholePicture() {
  std::string art;
  for (int row = 0; row < MaxArtRows; ++row) {
    for (int col = 0; col < MaxArtCols; col += 8) {
      art += "\x1b[" + std::to_string(30 + (row + col) % 8) + ";" +
             std::to_string(40 + (row * 3 + col / 8) % 8) + "m";
      for (int i = 0; i < 8; ++i)
        art += static_cast<char>("\xb0\xb1\xb2\xdb\xdc\xdf"[(col + i) % 6]);
    }
  }
  return art + WideSauce();
}

struct Files {
  fs::path Whole;
  std::vector<fs::path> Hostile;
};

// On a tmpfs where there is one, so that the figures are the reader's and not the disk's.
const Files& TheFiles() {
  static const ScratchDir dir("hostile-art-bench", fs::is_directory("/dev/shm")
                                                       ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path());
  static const Files files = [] {
    Files f;
    f.Whole = dir / "whole.ans";
    WriteBytes(f.Whole, WholePicture());
    for (const HostileFile& h : HostileFiles()) {
      std::string art = h.Before;
      for (int i = 0; i < 10000; ++i) art += h.Erase;
      f.Hostile.push_back(dir / (std::string(h.Name) + ".ans"));
      WriteBytes(f.Hostile.back(), art + WideSauce());
    }
    return f;
  }();
  return files;
}

void ExpectLargest(benchmark::State& state) {
  if (ArtBuffer.Cols() < MaxArtCols - 1 || ArtBuffer.Rows() < MaxArtRows - 1) {
    state.SkipWithError("the picture was not read at the largest size");
  }
}

void BM_OpenWholePicture(benchmark::State& state) {
  const fs::path& file = TheFiles().Whole;
  for (auto _ : state) {
    ReadArtFile(file);
    benchmark::ClobberMemory();
  }
  ExpectLargest(state);
  state.SetLabel(std::to_string(fs::file_size(file) / 1000) + " KB");
}

void BM_OpenHostile(benchmark::State& state) {
  const fs::path& file = TheFiles().Hostile[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    ReadArtFile(file);
    benchmark::ClobberMemory();
  }
  ExpectLargest(state);
  state.SetLabel(HostileFiles()[static_cast<size_t>(state.range(0))].Name + std::string(", ") +
                 std::to_string(fs::file_size(file) / 1000) + " KB");
}

BENCHMARK(BM_OpenWholePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHostile)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each hostile file's time as a multiple of the whole picture's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      seconds_.push_back(
          {run.benchmark_name(), run.report_label,
           run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit)});
    }
  }

  void PrintRatios() const {
    double whole = 0;
    for (const Timed& t : seconds_) {
      if (t.Name == "BM_OpenWholePicture") whole = t.Seconds;
    }
    if (whole <= 0) return;
    std::printf("\n%-28s %10s %22s\n", "", "ms", "x the whole picture");
    for (const Timed& t : seconds_) {
      if (t.Name == "BM_OpenWholePicture") continue;
      const double ratio = t.Seconds / whole;
      std::printf("%-28s %10.2f %21.2fx   (target at most 2x: %s)\n", t.Label.c_str(),
                  t.Seconds * 1e3, ratio, ratio <= 2 ? "met" : "missed");
    }
    std::printf("%-28s %10.2f\n", "whole picture, 1000 x 2000", whole * 1e3);
  }

 private:
  struct Timed {
    std::string Name;
    std::string Label;
    double Seconds;
  };
  std::vector<Timed> seconds_;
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
