// Starting and stopping test programs by their pids.
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vantile::e2e {
namespace {

// Programs start through fork and exec here, and each child must later be reaped with waitpid.
// ChildProcess keeps the pid and sets it to -1 once the child is reaped, so no later call signals
// a pid the system may have reused. RunProgram does the whole cycle in one call, while StopPid
// works on a bare pid and reaps nothing.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& log, int output_fd,
            const std::filesystem::path& folder = {}) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  // putenv keeps the pointer rather than a copy; the strings last until execvp replaces this
  // process.
  for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
  const int in = open("/dev/null", O_RDONLY);
  int out = output_fd;
  if (out < 0) {
    out = log.empty() ? open("/dev/null", O_WRONLY)
                      : open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  if (in >= 0) dup2(in, 0);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // _exit skips the exit handlers and stdio buffers copied from the parent; 127 is the shell's
  // code for a command that could not be run.
  _exit(127);
}

bool Reaped(pid_t pid, int milliseconds, int* status) {
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    const pid_t got = waitpid(pid, status, WNOHANG);
    // ECHILD means there is no such child left to wait for, so it counts as gone; status is then
    // left as the caller set it.
    if (got == pid || (got < 0 && errno == ECHILD)) return true;
    SleepMs(10);
  }
  return false;
}

}  // namespace

void SleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& log, const std::filesystem::path& folder)
    : pid_(Spawn(argv, environment, log, -1, folder)) {}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Reaping here discards the exit status, so a later Wait returns false.
  if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

bool ChildProcess::Wait(int milliseconds, int& exit_code) {
  int status = 0;
  if (pid_ <= 0 || !Reaped(pid_, milliseconds, &status)) return false;
  pid_ = -1;
  // A death by signal maps as in a shell: SIGKILL, 9, gives 137.
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

void ChildProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!Reaped(pid_, 2000, nullptr)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

int RunProgram(const std::vector<std::string>& argv, int milliseconds,
               const std::vector<std::string>& environment, std::string* output) {
  int fds[2] = {-1, -1};
  if (output && pipe(fds) != 0) return -1;
  const pid_t pid = Spawn(argv, environment, {}, output ? fds[1] : -1);
  if (output) {
    close(fds[1]);
    // Without O_NONBLOCK a silent program would hold read() past the time limit.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
  }
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited <= milliseconds && !ended; waited += 10) {
    char buffer[4096];
    ssize_t n;
    // Emptied on each round, since a program blocked on a full pipe would never end.
    while (output && (n = read(fds[0], buffer, sizeof buffer)) > 0)
      output->append(buffer, size_t(n));
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) SleepMs(10);
  }
  // Picks up what was written between the last read and the exit.
  if (output) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output->append(buffer, size_t(n));
    close(fds[0]);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StopPid(pid_t pid) {
  if (pid <= 0 || kill(pid, SIGTERM) != 0) return;
  // Signal 0 only tests that the pid exists.
  for (int waited = 0; waited < 2000 && kill(pid, 0) == 0; waited += 10) SleepMs(10);
  kill(pid, SIGKILL);
}

}  // namespace vantile::e2e
