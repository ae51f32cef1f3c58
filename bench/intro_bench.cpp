// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the whole program, from process start to the canvas's first frame, and its peak
// memory, with an intro picture of 80 x 50 cells, one of the largest size, 1,000 x 2,000, that one
// again beside the recovery copy a normal end left, and one of the largest size in UTF-8: run in
// turns, one of each, so that the machine's moods fall on all alike. Prints the medians, each
// start's time as a multiple of the small intro's, what its picture adds to the peak memory, and
// the start-up less the load of the intro, timed alone.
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

#include "artfile/art_reader.h"
#include "editor/recovery_copy.h"
#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct FirstFrame {
  double Seconds = -1;  // -1: it never painted
  double PeakMebibytes = 0;
};

// Runs the program in folder, whose intro it loads, and waits for its "painted" line.
FirstFrame RunProgram(const fs::path& folder) {
  vantile::ProgramSetup setup;
  setup.Folder = folder;
  setup.Output = vantile::StreamTo::Pipe;
  const auto start = std::chrono::steady_clock::now();
  vantile::ChildProcess program({VANTILE_STARTUP_PROGRAM}, setup);
  const std::optional<std::string> line = program.ReadLine(std::chrono::minutes(1));
  const auto painted = std::chrono::steady_clock::now();
  program.Wait(std::chrono::minutes(1));
  if (!line || line->rfind("painted", 0) != 0) return {};
  return {std::chrono::duration<double>(painted - start).count(),
          std::strtod(line->c_str() + 7, nullptr) / 1024};
}

// An intro of busy cells, as text with IRC colour codes: every cell another character and pair of
// colours, one row a line; letters, or in UTF-8 (without a byte-order mark) every eighth of them a
// block element, as block art has.
enum class Text { Ascii, Utf8 };
void WriteIntro(const fs::path& folder, int cols, int rows, Text kind = Text::Ascii) {
  fs::create_directories(folder);
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const int n = row * 31 + col * 7;
      text += '\x03';
      text += std::to_string(n % 16) + "," + std::to_string(n / 16 % 16);
      if (kind == Text::Utf8 && n % 8 == 0) {
        text += "\xE2\x96";  // U+2580-U+259F
        text += static_cast<char>(0x80 + n / 8 % 32);
      } else {
        text += static_cast<char>('A' + n % 26);
      }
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

// The folders the program starts in, and each one's figures.
struct Start {
  const char* Name;
  fs::path Folder;
  std::vector<double> Seconds, Peaks, LoadSeconds;
};
std::vector<Start> starts;
// Per run of all starts: each start's time and peak against the first start's, the 80 x 50
// intro's.
std::vector<std::vector<double>> ratios, added;

void BM_StartWithSmallAndLargeIntros(benchmark::State& state) {
  // One run first, which finds the libraries and fonts on the disk rather than in the cache.
  for (const Start& start : starts) RunProgram(start.Folder);
  ratios.assign(starts.size(), {});
  added.assign(starts.size(), {});
  size_t first = 0;
  for (auto _ : state) {
    // Each run begins with another start, so that none always follows the same one.
    std::vector<FirstFrame> frames(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
      const size_t at = (first + i) % starts.size();
      frames[at] = RunProgram(starts[at].Folder);
    }
    first = (first + 1) % starts.size();
    double seconds = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
      if (frames[i].Seconds < 0) {
        state.SkipWithError("the program did not paint");
        return;
      }
      starts[i].Seconds.push_back(frames[i].Seconds);
      starts[i].Peaks.push_back(frames[i].PeakMebibytes);
      ratios[i].push_back(frames[i].Seconds / frames[0].Seconds);
      added[i].push_back(frames[i].PeakMebibytes - frames[0].PeakMebibytes);
      seconds += frames[i].Seconds;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK(BM_StartWithSmallAndLargeIntros)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The load of each start's intro alone, in this process, into a picture of its own each time: the
// share of the start-up that the reader takes, so that what the rest of the start costs shows.
// Memory this process has used before is used again, so the rest includes the faults of a fresh
// process's first touch of the picture's memory.
void BM_LoadIntro(benchmark::State& state) {
  Start& start = starts[static_cast<size_t>(state.range(0))];
  state.SetLabel(start.Name);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    vantile::TArtPicture picture;
    vantile::ReadArtFile(start.Folder / "intro", picture);
    benchmark::DoNotOptimize(picture.Cells().data());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    start.LoadSeconds.push_back(seconds);
    state.SetIterationTime(seconds);
  }
}

BENCHMARK(BM_LoadIntro)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void PrintSummary() {
  if (starts.empty() || starts[0].Seconds.empty()) return;
  std::printf(
      "\nmedians of %zu runs of each        start-up ms   peak MiB   time / 80 x 50   "
      "added peak\n",
      starts[0].Seconds.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    std::printf("%-34s %11.1f %10.1f %15.2fx %+10.1f MiB\n", starts[i].Name,
                Median(starts[i].Seconds) * 1e3, Median(starts[i].Peaks), Median(ratios[i]),
                Median(added[i]));
  }
  if (!starts[0].LoadSeconds.empty() && !starts[1].LoadSeconds.empty()) {
    // The rest of the start: what the program does besides reading the intro.
    const auto rest = [](const Start& start) {
      return (Median(start.Seconds) - Median(start.LoadSeconds)) * 1e3;
    };
    std::printf(
        "the intro's load alone, ms: %.1f and %.1f; the rest of the start, ms: %.1f and %.1f "
        "(%.2fx)\n",
        Median(starts[0].LoadSeconds) * 1e3, Median(starts[1].LoadSeconds) * 1e3, rest(starts[0]),
        rest(starts[1]), rest(starts[1]) / rest(starts[0]));
  }
  const double ratio = Median(ratios[1]);
  const double more = Median(added[1]);
  std::printf(
      "1000 x 2000 intro: start-up %.2fx (target at most 1.5x: %s), peak %+.1f MiB "
      "(target at most +16 MiB: %s)\n",
      ratio, ratio <= 1.5 ? "met" : "missed", more, more <= 16 ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Folders of its own, so that no settings, intro or recovery copy of the caller's is read. The
  // program ends without the program's end, so it leaves neither settings nor a copy.
  vantile::ScratchDir dir("intro");
  starts = {{"80 x 50 intro", dir / "small", {}, {}, {}},
            {"1000 x 2000 intro", dir / "large", {}, {}, {}},
            {"1000 x 2000, a normal end's copy", dir / "kept", {}, {}, {}},
            {"1000 x 2000 UTF-8 intro", dir / "utf8", {}, {}, {}}};
  WriteIntro(starts[0].Folder, 80, 50);
  WriteIntro(starts[1].Folder, 1000, 2000);
  WriteIntro(starts[3].Folder, 1000, 2000, Text::Utf8);
  // The copy that an end leaves when the picture had changes that no file holds: the start finds
  // it beside the intro every time.
  WriteIntro(starts[2].Folder, 1000, 2000);
  vantile::TArtPicture kept;
  vantile::ReadArtFile(starts[2].Folder / "intro", kept);
  std::ofstream(starts[2].Folder / "~vantile.recover", std::ios::binary)
      << vantile::RecoveryBytes(kept, vantile::RunState::Ended);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
