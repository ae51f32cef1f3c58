// The time from process start to the first painted frame: the editor's window next to a bare Qt
// window of the same size, both started by the same probe program on the offscreen platform.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// Runs the probe and waits for its "painted" line; the seconds it took, or -1.
double TimeToFirstFrame(const char* mode) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char program[] = VANTILE_STARTUP_PROBE;
  char mode_arg[16];
  std::snprintf(mode_arg, sizeof mode_arg, "%s", mode);
  char* argv[] = {program, mode_arg, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  char line[16] = {};
  const ssize_t got = read(out[0], line, sizeof line - 1);
  const auto painted = std::chrono::steady_clock::now();
  close(out[0]);
  waitpid(pid, nullptr, 0);
  if (got <= 0) return -1;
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
  const auto dir =
      std::filesystem::temp_directory_path() / ("vantile-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
