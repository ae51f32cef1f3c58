// Programs that a test starts with arguments and environment of its own, each stopped by its pid
// when the test is done with it, whatever the outcome.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vantile::e2e {

class ChildProcess {
 public:
  // Starts argv[0] (looked up on PATH) with the extra environment entries "NAME=value", in the
  // folder when one is named; its output goes to the log file when one is named, else nowhere.
  ChildProcess(const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {},
               const std::filesystem::path& log = {}, const std::filesystem::path& folder = {});
  // Stops it: SIGTERM, and SIGKILL when it has not ended within two seconds.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // Waits for the end; false when it is still running after the time.
  bool Wait(int milliseconds, int& exit_code);
  void Stop();

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end and gives its exit code (-1 when it could not be started or ran past
// the time, after which it was killed).
int RunProgram(const std::vector<std::string>& argv, int milliseconds = 10000,
               const std::vector<std::string>& environment = {}, std::string* output = nullptr);

// Stops a process that a child of ours started (a program started by the bus, say) by its pid.
void StopPid(pid_t pid);

// Polls until the condition holds; false when it still does not after the time.
template <typename Condition>
bool WaitUntil(int milliseconds, Condition condition);

void SleepMs(int milliseconds);

template <typename Condition>
bool WaitUntil(int milliseconds, Condition condition) {
  for (int waited = 0; waited <= milliseconds; waited += 20) {
    if (condition()) return true;
    SleepMs(20);
  }
  return condition();
}

}  // namespace vantile::e2e
