// SPDX-License-Identifier: GPL-3.0-or-later
// Programs that the tests and benchmarks run: started with extra environment and a folder of their
// own, their output read or sent to a file, waited for with limits and stopped by their pid.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vantile {

// Where one of a program's standard streams goes.
enum class StreamTo {
  Nowhere,  // /dev/null
  Ours,     // this process's own stream
  Pipe,     // a pipe: input for WriteInput, output for ReadLine and ReadAll (not for errors)
  File,     // the file named in the setup, emptied first
  Log,      // the file named in the setup, appended to
  Output,   // errors only: wherever the output goes
};

struct ProgramSetup {
  std::vector<std::string> Environment;  // "NAME=value" entries over ours
  std::filesystem::path Folder;          // the folder it runs in; empty: ours
  StreamTo Input = StreamTo::Nowhere;    // Nowhere, Ours or Pipe
  StreamTo Output = StreamTo::Nowhere;
  StreamTo Errors = StreamTo::Nowhere;
  std::filesystem::path OutputFile;  // for File and Log
  std::filesystem::path ErrorsFile;
};

// Output to a pipe, the rest nowhere.
ProgramSetup CapturedOutput();
// Output and errors appended to the log file when one is named, else nowhere.
ProgramSetup LogTo(const std::filesystem::path& log, std::vector<std::string> environment = {});

// A program that we started, stopped when the object goes if it still runs. Its end is told by
// its process ending, never by the end of its output: helpers it leaves (Wine's server, say) may
// hold that open.
class ChildProcess {
 public:
  // Starts argv[0], looked up on our PATH.
  explicit ChildProcess(const std::vector<std::string>& argv, const ProgramSetup& setup = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when it could not be started.
  bool Started() const { return pid_ > 0; }
  // Its pid, kept after it ended.
  pid_t Pid() const { return pid_; }
  bool Running();

  // The next line of its output, without the newline; nullopt when the output ended, the
  // program ended or the time passed first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
  // The rest of its output until it closes that, ends, or the time passes.
  std::string ReadAll(std::chrono::milliseconds limit);
  // Writes the bytes to its input and closes that; false when it stopped reading first or the
  // time passed.
  bool WriteInput(std::string_view bytes, std::chrono::milliseconds limit);
  void CloseInput();

  // Its exit status (128 + the signal when a signal ended it) once it ended; nullopt when it is
  // still running after the time, or never started.
  std::optional<int> Wait(std::chrono::milliseconds limit);
  // SIGTERM, and SIGKILL when it has not ended within two seconds.
  void Stop();
  // SIGKILL at once.
  void Kill();

 private:
  bool ReadSome(std::chrono::steady_clock::time_point deadline);
  bool Ended();  // without reaping it
  void Reap(int status);

  pid_t pid_ = -1;
  std::optional<int> status_;  // once reaped
  int input_ = -1;
  int output_ = -1;
  std::string pending_;  // output read but not yet handed out
};

struct ProgramResult {
  std::optional<int> Status;  // nullopt when it could not start or ran past the time
  std::string Out;            // its output, when the setup sends that to a pipe
};

// Runs a program to its end; one that runs past the time is killed.
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         std::chrono::milliseconds limit = std::chrono::seconds(10),
                         const ProgramSetup& setup = CapturedOutput());

// A process that a program of ours started (one the bus or tmux started, say), held from when its
// pid is learned: once it has ended, the system may give its pid to another process (a program
// of another test, on a busy machine), which must never be signalled.
class ProcessHandle {
 public:
  explicit ProcessHandle(pid_t pid);
  ~ProcessHandle();
  ProcessHandle(ProcessHandle&& other) noexcept;
  ProcessHandle& operator=(ProcessHandle&&) = delete;

  // SIGTERM, and SIGKILL when it has not ended within two seconds; nothing when it has ended.
  void Stop();

 private:
  int fd_ = -1;
};

// Stops the process of pid, as ProcessHandle does, when that is running now.
void StopPid(pid_t pid);

inline void SleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Polls until the condition holds; false when it still does not after the time.
template <typename Condition>
bool WaitUntil(int milliseconds, Condition condition) {
  for (int waited = 0; waited <= milliseconds; waited += 20) {
    if (condition()) return true;
    SleepMs(20);
  }
  return condition();
}

}  // namespace vantile
