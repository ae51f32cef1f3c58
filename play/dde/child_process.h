// A program run with pipes on its standard input and output and waited for with deadlines, so that
// a program that hangs can hold up the caller only for as long as the caller allows. POSIX only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts argv[0], looked up on the PATH, with the caller's environment; its standard error goes
  // to /dev/null. nullopt when it cannot be started.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& argv);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A program still running is killed.
  ~ChildProcess();

  // The next line of its output, without the newline; nullopt when the program ended or the
  // deadline passed first.
  std::optional<std::string> ReadLine(Clock::time_point deadline);
  // The rest of its output until it closes it or the deadline passes.
  std::string ReadAll(Clock::time_point deadline);
  // Writes bytes to its input and closes that; false when the program stopped reading first or
  // the deadline passed.
  bool WriteInput(std::string_view bytes, Clock::time_point deadline);
  void CloseInput();
  // Its exit status (128 + the signal when a signal ended it) once it ended; nullopt when the
  // deadline passed first, and then it is killed.
  std::optional<int> Wait(Clock::time_point deadline);

 private:
  ChildProcess(pid_t pid, int input, int output) : pid_(pid), input_(input), output_(output) {}
  bool ReadSome(Clock::time_point deadline);
  bool Ended() const;  // without reaping it
  void Kill();
  void End() noexcept;  // closes the pipes and kills the program if it still runs

  pid_t pid_ = -1;  // -1 once reaped
  int input_ = -1;
  int output_ = -1;
  std::string pending_;  // output read but not yet handed out
};

}  // namespace vantile
