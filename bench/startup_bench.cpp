// SPDX-License-Identifier: GPL-3.0-or-later
// The time from process start to the first painted frame: the editor's window next to a bare Qt
// window of the same size, both started by the same probe program on the offscreen platform. And
// the editor's peak memory once it has loaded and shown an intro picture of 80 x 50 cells and one
// of the largest size, 1,000 x 2,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace {

struct FirstFrame {
  double Seconds = -1;  // -1: it never painted
  double PeakMegabytes = 0;
};

// Runs the probe and waits for its "painted" line.
FirstFrame RunProbe(const char* mode) {
  vantile::ProgramSetup setup;
  setup.Input = vantile::StreamTo::Ours;
  setup.Output = vantile::StreamTo::Pipe;
  setup.Errors = vantile::StreamTo::Ours;
  const auto start = std::chrono::steady_clock::now();
  vantile::ChildProcess probe({VANTILE_STARTUP_PROBE, mode}, setup);
  const std::optional<std::string> line = probe.ReadLine(std::chrono::minutes(1));
  const auto painted = std::chrono::steady_clock::now();
  probe.Wait(std::chrono::minutes(1));
  if (!line || line->rfind("painted", 0) != 0) return {};
  return {std::chrono::duration<double>(painted - start).count(),
          std::strtod(line->c_str() + 7, nullptr) / 1024};
}

void Measure(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    const double seconds = RunProbe(mode).Seconds;
    if (seconds < 0) {
      state.SkipWithError("the probe did not paint");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartToFirstFrameBareWindow(benchmark::State& state) { Measure(state, "bare"); }
void BM_StartToFirstFrameVantile(benchmark::State& state) { Measure(state, "vantile"); }

BENCHMARK(BM_StartToFirstFrameBareWindow)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameVantile)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// An intro picture of busy cells: every cell another character and colour pair, one row a line.
void WriteIntro(int cols, int rows) {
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
  std::ofstream("intro", std::ios::binary) << text;
}

void PeakMemory(benchmark::State& state, int cols, int rows) {
  WriteIntro(cols, rows);
  double peak = 0;
  for (auto _ : state) {
    const FirstFrame frame = RunProbe("vantile");
    if (frame.Seconds < 0) {
      state.SkipWithError("the probe did not paint");
      break;
    }
    peak = frame.PeakMegabytes;
    state.SetIterationTime(frame.Seconds);
  }
  state.counters["peak_MB"] = peak;
  std::filesystem::remove("intro");
}

void BM_PeakMemoryIntro80x50(benchmark::State& state) { PeakMemory(state, 80, 50); }
void BM_PeakMemoryIntro1000x2000(benchmark::State& state) { PeakMemory(state, 1000, 2000); }

BENCHMARK(BM_PeakMemoryIntro80x50)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryIntro1000x2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The probe's own start directory, so that no settings or intro file of the caller's is read.
  vantile::ScratchDir dir("startup");
  dir.MakeCurrent();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
