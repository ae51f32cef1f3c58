// SPDX-License-Identifier: GPL-3.0-or-later
// posix_spawn with the setup's streams, poll on the pipes and a polling waitpid.
#include "tests/fakes/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

// Starts programs with chosen streams, environment and folder, then feeds, reads, waits for and
// ends them. The constructor queues file actions in a Streams object, spawns, and keeps this side
// of the pipes; ReadLine and ReadAll both draw on ReadSome, which fills pending_. A child is
// reaped once, and from then on status_ blocks further waits and signals, because the system may
// hand its pid to another process. ProcessHandle serves processes that need not be our children
// and works through a pidfd instead.
extern char** environ;

namespace vantile {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever". Part milliseconds are cut
// off, so 0.4 ms left gives 0.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

std::chrono::milliseconds LeftUntil(Clock::time_point deadline) {
  return std::chrono::milliseconds(MillisecondsUntil(deadline));
}

// The descriptor is set to -1 as it is closed, so a second call does nothing and cannot close a
// number reused since.
void CloseFd(int& fd) {
  if (fd >= 0) close(std::exchange(fd, -1));
}

// An exit code of 3 stays 3; an end by SIGKILL (9) gives 137.
int ExitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Our environment with the entries replaced or added.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  // Names are compared whole, up to the '=': an extra "HOME=/x" replaces our HOME but leaves
  // HOMEPAGE alone.
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** entry = environ; *entry; ++entry) {
    const std::string ours = *entry;
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& e) {
      return name_of(e) == name_of(ours);
    });
    if (!replaced) entries.push_back(ours);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

// The pointers lead into the strings, which must outlive them unchanged. The closing null is how
// the spawn call finds the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// A write into a pipe whose reader is gone raises SIGPIPE, which would end this program: hold the
// signal back for the write and drop it if it came.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe_signal;
  sigset_t old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  const ssize_t written = write(fd, data, size);
  // Saved because sigtimedwait sets errno too, and WriteInput decides by it whether to try again.
  const int write_error = errno;
  if (written < 0 && write_error == EPIPE) {
    // With a zero timeout this takes a pending SIGPIPE without waiting. It has to happen before
    // the old mask returns, or the signal would be delivered then.
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = write_error;
  return written;
}

// The file actions for one stream of the child; the pipe's other end is ours.
class Streams {
 public:
  Streams() { posix_spawn_file_actions_init(&actions_); }
  ~Streams() {
    posix_spawn_file_actions_destroy(&actions_);
    for (int& fd : child_ends_) CloseFd(fd);
    for (int& fd : our_ends_) CloseFd(fd);
  }
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;

  // False when a pipe could not be made, or was asked for the errors (nobody would read it).
  bool Add(int fd, StreamTo to, const std::filesystem::path& file) {
    switch (to) {
      case StreamTo::Ours:
        return true;
      case StreamTo::Nowhere:
        posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
        return true;
      case StreamTo::File:
      case StreamTo::Log:
        posix_spawn_file_actions_addopen(
            &actions_, fd, file.c_str(),
            O_WRONLY | O_CREAT | (to == StreamTo::File ? O_TRUNC : O_APPEND), 0644);
        return true;
      case StreamTo::Output:
        // The child carries out the actions in the order they were added, so stream 1 must be set
        // up before this copies it.
        posix_spawn_file_actions_adddup2(&actions_, 1, fd);
        return true;
      case StreamTo::Pipe: {
        int ends[2];
        // O_CLOEXEC keeps the original pipe ends out of the started program; the adddup2 below
        // gives it its copy. If it kept our writing end of its input, it would never see that
        // input end.
        if (fd == 2 || pipe2(ends, O_CLOEXEC) != 0) return false;
        const int child_end = fd == 0 ? ends[0] : ends[1];
        our_ends_[fd] = fd == 0 ? ends[1] : ends[0];
        child_ends_[fd] = child_end;
        posix_spawn_file_actions_adddup2(&actions_, child_end, fd);
        // Only our end stops blocking, so that reads and writes here can keep their time limits;
        // the child's end behaves as usual.
        fcntl(our_ends_[fd], F_SETFL, O_NONBLOCK);
        return true;
      }
    }
    return false;
  }
  void ChangeFolder(const std::filesystem::path& folder) {
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
  }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  // Once the child started: its ends are closed here, ours handed over.
  int TakeOurEnd(int fd) {
    // While we held the writing end of the output pipe, reading would never reach its end. The
    // result is -1 for a stream that is not a pipe.
    CloseFd(child_ends_[fd]);
    return std::exchange(our_ends_[fd], -1);
  }

 private:
  posix_spawn_file_actions_t actions_;
  int child_ends_[3] = {-1, -1, -1};
  int our_ends_[3] = {-1, -1, -1};
};

}  // namespace

ProgramSetup CapturedOutput() {
  ProgramSetup setup;
  setup.Output = StreamTo::Pipe;
  return setup;
}

// Errors are a copy of the output's descriptor, so both append through one open file.
ProgramSetup LogTo(const std::filesystem::path& log, std::vector<std::string> environment) {
  ProgramSetup setup;
  setup.Environment = std::move(environment);
  if (!log.empty()) {
    setup.Output = StreamTo::Log;
    setup.Errors = StreamTo::Output;
    setup.OutputFile = log;
  }
  return setup;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProgramSetup& setup) {
  if (argv.empty()) return;
  Streams streams;
  if (!streams.Add(0, setup.Input, {}) || !streams.Add(1, setup.Output, setup.OutputFile) ||
      !streams.Add(2, setup.Errors, setup.ErrorsFile)) {
    // Early returns leave pid_ at -1, which makes Started() false and the other methods do
    // nothing; the Streams destructor closes pipes already made.
    return;
  }
  // Added after the streams, so a relative log or output path is resolved in our folder and not in
  // setup.Folder.
  streams.ChangeFolder(setup.Folder);
  // Kept in a local because env points into its strings until the spawn is done.
  const std::vector<std::string> environment = Environment(setup.Environment);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env = Pointers(environment);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], streams.Actions(), nullptr, args.data(), env.data()) != 0) {
    return;
  }
  pid_ = pid;
  input_ = streams.TakeOurEnd(0);
  output_ = streams.TakeOurEnd(1);
}

ChildProcess::~ChildProcess() {
  // Closing the pipes first lets a program that waits for input see its end before Stop signals
  // it.
  CloseFd(input_);
  CloseFd(output_);
  Stop();
}

bool ChildProcess::Running() {
  // The pid must be positive, since waitpid takes -1 as "any child", and must not be waited for
  // again once reaped.
  if (pid_ <= 0 || status_) return false;
  int status = 0;
  const pid_t got = waitpid(pid_, &status, WNOHANG);
  if (got == pid_) Reap(status);
  if (got < 0 && errno == ECHILD) status_ = -1;  // reaped by someone else: the status is lost
  return !status_;
}

void ChildProcess::Reap(int status) { status_ = ExitStatus(status); }

bool ChildProcess::Ended() {
  if (pid_ <= 0 || status_) return true;
  // Zeroed so that si_pid stays 0 when nothing has ended. WNOWAIT leaves the child unreaped, so
  // Wait can still collect its status.
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid_;
}

// True only when bytes were added to pending_. Even a deadline already past gets one poll with
// timeout 0, so output that is waiting is still taken.
bool ChildProcess::ReadSome(Clock::time_point deadline) {
  while (output_ >= 0) {
    pollfd ready{output_, POLLIN, 0};
    // Short slices, so that the program's end is noticed while a helper holds the pipe open.
    const int slice = std::min(MillisecondsUntil(deadline), 20);
    const int polled = poll(&ready, 1, slice);
    if (polled < 0 && errno != EINTR) return false;
    if (polled > 0) {
      char chunk[4096];
      const ssize_t got = read(output_, chunk, sizeof chunk);
      if (got > 0) {
        pending_.append(chunk, static_cast<size_t>(got));
        return true;
      }
      if (got == 0) {
        // End of file: output_ becomes -1, and later calls return false at once.
        CloseFd(output_);
        return false;
      }
      if (errno != EAGAIN && errno != EINTR) return false;
    } else if (polled == 0 && Ended()) {
      return false;
    }
    if (Clock::now() >= deadline) return false;
  }
  return false;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Looks in pending_ before reading: after "ab\ncd" arrives, this returns "ab" and keeps "cd".
    // A last piece without a newline is not returned here but stays for ReadAll.
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (!ReadSome(deadline)) return std::nullopt;
  }
}

std::string ChildProcess::ReadAll(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (ReadSome(deadline)) {
  }
  return std::exchange(pending_, {});
}

bool ChildProcess::WriteInput(std::string_view bytes, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!bytes.empty() && input_ >= 0) {
    pollfd ready{input_, POLLOUT, 0};
    const int polled = poll(&ready, 1, MillisecondsUntil(deadline));
    // Polls again with the time left worked out afresh, so signals do not stretch the limit.
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP))) break;
    const ssize_t written = WriteWithoutSigpipe(input_, bytes.data(), bytes.size());
    if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (written < 0) break;
    // A write may take only part of the bytes when the pipe fills; the rest goes in the next
    // round.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  CloseInput();
  return bytes.empty();
}

void ChildProcess::CloseInput() { CloseFd(input_); }

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  // The program is checked before the clock, so one that has ended gives its status even with a
  // limit of 0.
  while (Running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    SleepMs(5);
  }
  return status_;
}

void ChildProcess::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  // A lost status of -1 still counts as ended here; only nullopt leads to SIGKILL.
  if (!Wait(std::chrono::seconds(2))) Kill();
}

void ChildProcess::Kill() {
  // Running() was true just now, so the child is not reaped and its pid cannot belong to another
  // process yet.
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  pid_t got;
  while ((got = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  if (got == pid_) {
    Reap(status);
  } else {
    status_ = -1;
  }
}

ProgramResult RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                         const ProgramSetup& setup) {
  // One deadline covers both steps: of 10 seconds, reading for 9 leaves 1 for Wait.
  const auto deadline = Clock::now() + limit;
  ChildProcess program(argv, setup);
  ProgramResult result;
  if (!program.Started()) return result;
  result.Out = program.ReadAll(LeftUntil(deadline));
  result.Status = program.Wait(LeftUntil(deadline));
  // Status stays nullopt after the kill, which tells the caller that the time ran out; Out keeps
  // what was read.
  if (!result.Status) program.Kill();
  return result;
}

namespace {

// Through the process's pidfd, so never to a process that took its pid later. (Debian 12's
// <sys/pidfd.h> declares its functions without C linkage.)
int SendSignal(int pidfd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

}  // namespace

ProcessHandle::ProcessHandle(pid_t pid)
    : fd_(pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1) {}

ProcessHandle::~ProcessHandle() {
  if (fd_ >= 0) close(fd_);
}

// The source is left with -1, so only one of the two closes the descriptor.
ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

void ProcessHandle::Stop() {
  if (fd_ < 0 || SendSignal(fd_, SIGTERM) != 0) return;
  // The pidfd turns readable when the process ends, reaped or not.
  pollfd ended{fd_, POLLIN, 0};
  // A result of 0 means that 2000 ms passed without the process ending.
  if (poll(&ended, 1, 2000) == 0) SendSignal(fd_, SIGKILL);
}

// The pidfd is opened only now, so pid must still belong to the intended process; a ProcessHandle
// made earlier avoids that condition.
void StopPid(pid_t pid) { ProcessHandle(pid).Stop(); }

}  // namespace vantile
