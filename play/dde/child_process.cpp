// Pipes, posix_spawn, poll and a polling waitpid: the child may leave helpers (Wine's server)
// holding its output open, so its end is told by waitpid, never by the end of its output.
#include "play/dde/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>
#include <utility>

// Runs a program with pipes on its standard input and output and with its error output discarded.
// Start spawns it, WriteInput sends bytes and then closes the input, and ReadLine and ReadAll both
// take from pending_, which ReadSome fills. Wait collects the exit status, or kills the child once
// the deadline has passed. The pid and both descriptors become -1 when released or moved away, so
// a later End or Kill passes over them.
extern char** environ;

namespace vantile {
namespace {

int MillisecondsUntil(ChildProcess::Clock::time_point deadline) {
  // A deadline already past gives 0, which makes poll look once without waiting.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

void CloseFd(int& fd) {
  if (fd >= 0) close(std::exchange(fd, -1));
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
  // The calls below may change errno, and WriteInput decides by it whether to try again.
  const int write_error = errno;
  if (written < 0 && write_error == EPIPE) {
    // The zero timeout takes a pending SIGPIPE without waiting. This must come before the old mask
    // returns, or the signal would be delivered then.
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = write_error;
  return written;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv) {
  int input[2];
  int output[2];
  // O_CLOEXEC keeps the parent's ends out of the spawned program: a child holding input[1] itself
  // would never see its input end. The copies that dup2 puts on 0 and 1 do not carry the flag and
  // stay open.
  if (pipe2(input, O_CLOEXEC) != 0) return std::nullopt;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies. While the parent kept output[1] open, reading the output could
  // never reach its end.
  close(input[0]);
  close(output[1]);
  if (error != 0) {
    close(input[1]);
    close(output[0]);
    return std::nullopt;
  }
  // With a blocking pipe, a write larger than the free room would wait past the deadline; now it
  // writes a part or fails with EAGAIN. The child's own ends stay blocking.
  fcntl(input[1], F_SETFL, O_NONBLOCK);
  fcntl(output[0], F_SETFL, O_NONBLOCK);
  return ChildProcess(pid, input[1], output[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      input_(std::exchange(other.input_, -1)),
      output_(std::exchange(other.output_, -1)),
      pending_(std::move(other.pending_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is killed and reaped first, since its pid and descriptors are about to
    // be overwritten.
    End();
    pid_ = std::exchange(other.pid_, -1);
    input_ = std::exchange(other.input_, -1);
    output_ = std::exchange(other.output_, -1);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { End(); }

void ChildProcess::End() noexcept {
  CloseFd(input_);
  CloseFd(output_);
  Kill();
  pending_.clear();
}

// True only when bytes were added to pending_, at most 4096 a call. With 50 ms left, the waits are
// 20, 20 and about 10 ms.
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
        CloseFd(output_);
        return false;
      }
      if (errno != EAGAIN && errno != EINTR) return false;
    } else if (Ended()) {
      return false;
    }
    if (Clock::now() >= deadline) return false;
  }
  return false;
}

bool ChildProcess::Ended() const {
  if (pid_ < 0) return true;
  siginfo_t info{};
  // WNOWAIT leaves the exit status for Wait to collect. While the child still runs, waitid also
  // returns 0 but leaves si_pid at 0, hence the comparison.
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid_;
}

std::optional<std::string> ChildProcess::ReadLine(Clock::time_point deadline) {
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    // An unfinished line stays in pending_: from "ab\ncd" the first call returns "ab", and "cd"
    // waits for its newline or for ReadAll.
    if (!ReadSome(deadline)) return std::nullopt;
  }
}

std::string ChildProcess::ReadAll(Clock::time_point deadline) {
  while (ReadSome(deadline)) {
  }
  return std::exchange(pending_, {});
}

// The input is closed whatever the outcome, so one call must carry all of it; a later call with
// bytes returns false. Empty bytes just close the input and give true.
bool ChildProcess::WriteInput(std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty() && input_ >= 0) {
    pollfd ready{input_, POLLOUT, 0};
    const int polled = poll(&ready, 1, MillisecondsUntil(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP))) break;
    const ssize_t written = WriteWithoutSigpipe(input_, bytes.data(), bytes.size());
    if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (written < 0) break;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  CloseInput();
  return bytes.empty();
}

void ChildProcess::CloseInput() { CloseFd(input_); }

std::optional<int> ChildProcess::Wait(Clock::time_point deadline) {
  while (pid_ >= 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Once reaped, the pid may be given to another process, so Kill must no longer see it.
      pid_ = -1;
      // A child ended by signal 9 gives 128 + 9 = 137, as in a shell.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (done < 0 && errno != EINTR) break;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Kill();
  return std::nullopt;
}

void ChildProcess::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  // Waiting without WNOHANG reaps the killed child, so no zombie is left; a signal that interrupts
  // the wait only repeats it.
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace vantile
