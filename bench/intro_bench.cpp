// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the whole program, from process start to the canvas's first frame, and its peak
// memory, with an intro picture of 80 x 50 cells and one of the largest size, 1,000 x 2,000: run
// in pairs, one of each size in turn, so that the machine's moods fall on both alike. Prints the
// medians, the large intro's time as a multiple of the small one's, and what the large picture
// adds to the peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct FirstFrame {
  double Seconds = -1;  // -1: it never painted
  double PeakMebibytes = 0;
};

// Runs the probe in folder, whose intro it loads, and waits for its "painted" line.
FirstFrame RunProbe(const fs::path& folder) {
  vantile::ProgramSetup setup;
  setup.Folder = folder;
  setup.Output = vantile::StreamTo::Pipe;
  const auto start = std::chrono::steady_clock::now();
  vantile::ChildProcess probe({VANTILE_INTRO_PROBE}, setup);
  const std::optional<std::string> line = probe.ReadLine(std::chrono::minutes(1));
  const auto painted = std::chrono::steady_clock::now();
  probe.Wait(std::chrono::minutes(1));
  if (!line || line->rfind("painted", 0) != 0) return {};
  return {std::chrono::duration<double>(painted - start).count(),
          std::strtod(line->c_str() + 7, nullptr) / 1024};
}

// An intro of busy cells, as text with IRC colour codes: every cell another character and pair of
// colours, one row a line.
void WriteIntro(const fs::path& folder, int cols, int rows) {
  fs::create_directories(folder);
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const int n = row * 31 + col * 7;
      text += '\x03';
      text += std::to_string(n % 16) + "," + std::to_string(n / 16 % 16);
      text += static_cast<char>('A' + n % 26);
    }
    text += "\r\n";
  }
  std::ofstream(folder / "intro", std::ios::binary) << text;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Samples {
  std::vector<double> SmallSeconds, LargeSeconds, Ratios, SmallPeak, LargePeak, AddedPeak;
};
Samples samples;
fs::path small_folder;
fs::path large_folder;

void BM_StartWithSmallAndLargeIntro(benchmark::State& state) {
  // One pair first, which finds the libraries and fonts on the disk rather than in the cache.
  RunProbe(small_folder);
  RunProbe(large_folder);
  bool large_first = false;
  for (auto _ : state) {
    FirstFrame small;
    FirstFrame large;
    if (large_first) {
      large = RunProbe(large_folder);
      small = RunProbe(small_folder);
    } else {
      small = RunProbe(small_folder);
      large = RunProbe(large_folder);
    }
    large_first = !large_first;
    if (small.Seconds < 0 || large.Seconds < 0) {
      state.SkipWithError("the probe did not paint");
      return;
    }
    samples.SmallSeconds.push_back(small.Seconds);
    samples.LargeSeconds.push_back(large.Seconds);
    samples.Ratios.push_back(large.Seconds / small.Seconds);
    samples.SmallPeak.push_back(small.PeakMebibytes);
    samples.LargePeak.push_back(large.PeakMebibytes);
    samples.AddedPeak.push_back(large.PeakMebibytes - small.PeakMebibytes);
    state.SetIterationTime(small.Seconds + large.Seconds);
  }
  state.counters["small_ms"] = Median(samples.SmallSeconds) * 1e3;
  state.counters["large_ms"] = Median(samples.LargeSeconds) * 1e3;
  state.counters["added_MiB"] = Median(samples.AddedPeak);
}

BENCHMARK(BM_StartWithSmallAndLargeIntro)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void PrintSummary() {
  if (samples.Ratios.empty()) return;
  const double ratio = Median(samples.Ratios);
  const double added = Median(samples.AddedPeak);
  std::printf("\n%zu pairs, medians                 80 x 50 intro   1000 x 2000 intro\n",
              samples.Ratios.size());
  std::printf("start-up to the first frame, ms   %13.1f %19.1f\n",
              Median(samples.SmallSeconds) * 1e3, Median(samples.LargeSeconds) * 1e3);
  std::printf("peak memory, MiB                  %13.1f %19.1f\n", Median(samples.SmallPeak),
              Median(samples.LargePeak));
  std::printf("start-up, large / small (pairwise):  %.2fx   (target at most 1.5x: %s)\n", ratio,
              ratio <= 1.5 ? "met" : "missed");
  std::printf("peak memory the large picture adds:  %+.1f MiB (target at most +16 MiB: %s)\n",
              added, added <= 16 ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Folders of the probe's own, so that no settings, intro or recovery copy of the caller's is
  // read. The probe ends without the program's end, so it leaves neither settings nor a copy.
  vantile::ScratchDir dir("intro");
  small_folder = dir / "small";
  large_folder = dir / "large";
  WriteIntro(small_folder, 80, 50);
  WriteIntro(large_folder, 1000, 2000);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
