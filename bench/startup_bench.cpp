// The time from process start to the first painted frame: the editor's window next to a bare Qt
// window of the same size, both started by the same probe program on the offscreen platform.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace {

// Runs the probe and waits for its "painted" line; the seconds it took, or -1.
double TimeToFirstFrame(const char* mode) {
  vantile::ProgramSetup setup;
  setup.Input = vantile::StreamTo::Ours;
  setup.Output = vantile::StreamTo::Pipe;
  setup.Errors = vantile::StreamTo::Ours;
  const auto start = std::chrono::steady_clock::now();
  vantile::ChildProcess probe({VANTILE_STARTUP_PROBE, mode}, setup);
  const std::optional<std::string> line = probe.ReadLine(std::chrono::minutes(1));
  const auto painted = std::chrono::steady_clock::now();
  probe.Wait(std::chrono::minutes(1));
  if (!line) return -1;
  return std::chrono::duration<double>(painted - start).count();
}

void Measure(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    const double seconds = TimeToFirstFrame(mode);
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
