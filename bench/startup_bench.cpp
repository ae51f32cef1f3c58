// SPDX-License-Identifier: GPL-3.0-or-later
// The time from process start to the first painted frame (every window shown at start painted
// once): the editor next to the probe, which builds the same widgets in plain Qt, and next to a
// bare Qt window of the same size, all on the offscreen platform. Before it times them it checks
// that the probe still shows what the editor shows. The start with a large intro picture is
// intro_bench's.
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

struct FirstFrame {
  double Seconds = -1;  // -1: it never painted
  double PeakMegabytes = 0;
  std::vector<std::string> Tree;  // when asked for
};

// Runs the program ("vantile") or the probe ("probe", or "bare" for its empty window) and waits
// for its "painted" line.
FirstFrame RunProbe(const std::string& mode, bool tree = false) {
  vantile::ProgramSetup setup;
  setup.Input = vantile::StreamTo::Ours;
  setup.Output = vantile::StreamTo::Pipe;
  setup.Errors = vantile::StreamTo::Nowhere;
  std::vector<std::string> argv{mode == "vantile" ? VANTILE_STARTUP_PROGRAM
                                                  : VANTILE_STARTUP_PROBE};
  if (mode == "bare") argv.push_back("bare");
  if (tree) argv.push_back("tree");
  FirstFrame frame;
  const auto start = std::chrono::steady_clock::now();
  vantile::ChildProcess probe(argv, setup);
  std::optional<std::string> line;
  while ((line = probe.ReadLine(std::chrono::minutes(1))) && line->rfind("painted", 0) != 0) {
    frame.Tree.push_back(*line);
  }
  const auto painted = std::chrono::steady_clock::now();
  probe.Wait(std::chrono::minutes(1));
  if (!line) return {};
  frame.Seconds = std::chrono::duration<double>(painted - start).count();
  frame.PeakMegabytes = std::strtod(line->c_str() + 7, nullptr) / 1024;
  return frame;
}

// The lines of one tree that the other lacks, each marked with the program it comes from.
std::string TreeDifference() {
  const FirstFrame program = RunProbe("vantile", true);
  const FirstFrame probe = RunProbe("probe", true);
  if (program.Seconds < 0 || probe.Seconds < 0) return "a program did not paint\n";
  std::string difference;
  for (const std::string& line : program.Tree) {
    if (std::find(probe.Tree.begin(), probe.Tree.end(), line) == probe.Tree.end())
      difference += "vantile: " + line + "\n";
  }
  for (const std::string& line : probe.Tree) {
    if (std::find(program.Tree.begin(), program.Tree.end(), line) == program.Tree.end())
      difference += "probe:   " + line + "\n";
  }
  return difference;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The editor against the probe, in pairs (which of the two goes first alternates), so that both
// see the same machine; the time reported is the editor's.
void BM_StartToFirstFrame(benchmark::State& state) {
  static const std::string difference = TreeDifference();
  if (!difference.empty()) {
    std::fprintf(stderr, "The probe does not show what vantile shows:\n%s", difference.c_str());
    state.SkipWithError("the probe's widgets differ from the editor's (see above)");
    return;
  }
  std::vector<double> program;
  std::vector<double> probe;
  for (auto _ : state) {
    const bool program_first = program.size() % 2 == 0;
    const double first = RunProbe(program_first ? "vantile" : "probe").Seconds;
    const double second = RunProbe(program_first ? "probe" : "vantile").Seconds;
    if (first < 0 || second < 0) {
      state.SkipWithError("a program did not paint");
      return;
    }
    program.push_back(program_first ? first : second);
    probe.push_back(program_first ? second : first);
    state.SetIterationTime(program.back());
  }
  const double ratio = Median(program) / Median(probe);
  state.counters["vantile_ms"] = Median(program) * 1e3;
  state.counters["probe_ms"] = Median(probe) * 1e3;
  state.counters["x_probe"] = ratio;
  state.SetLabel(std::string("target at most 1.25x the probe: ") +
                 (ratio <= 1.25 ? "met" : "missed"));
}

void BM_StartToFirstFrameBareWindow(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = RunProbe("bare").Seconds;
    if (seconds < 0) {
      state.SkipWithError("the probe did not paint");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameBareWindow)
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
