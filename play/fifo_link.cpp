// The FIFO link: a non-blocking open, safety checks on what was opened, one write per command.
#include "play/fifo_link.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "play/fifo_paths.h"

namespace vantile {
namespace {

bool OwnFifo(const struct stat& info) { return S_ISFIFO(info.st_mode) && info.st_uid == geteuid(); }

// write() with SIGPIPE held back: a reader that went away between open and write must give
// EPIPE here, not end the program. A SIGPIPE raised by this write is taken off again.
ssize_t WriteWithoutSigpipe(int fd, const std::string& bytes) {
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t old_mask;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  const int write_error = errno;

  if (written < 0 && write_error == EPIPE && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = write_error;
  return written;
}

}  // namespace

bool IsOwnFifo(const std::filesystem::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && OwnFifo(info);
}

FifoLink::FifoLink(Locator locate, std::string line_prefix)
    : locate_(std::move(locate)), line_prefix_(std::move(line_prefix)) {}

FifoLink::~FifoLink() { Close(); }

void FifoLink::SetNames(const std::string&, const std::string&) { Close(); }

bool FifoLink::Open() {
  Close();
  const std::optional<std::filesystem::path> path = locate_();
  if (!path) return false;
  struct stat named {};
  if (lstat(path->c_str(), &named) != 0 || !OwnFifo(named)) return false;
  // Without a reader a non-blocking open fails with ENXIO, with no FIFO with ENOENT; O_NOFOLLOW
  // and the second look below catch a link or another file put there in the meantime.
  const int fd = open(path->c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !OwnFifo(opened) || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool FifoLink::Poke(const std::string&, const std::string& text) {
  if (fd_ < 0) return false;
  const std::string line = line_prefix_ + text + '\n';
  return WriteWithoutSigpipe(fd_, line) == static_cast<ssize_t>(line.size());
}

void FifoLink::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::unique_ptr<ClientLink> MakeWeechatLink() {
  return std::make_unique<FifoLink>([] { return FindWeechatFifo(UserDirs::FromEnvironment()); },
                                    "*");
}

std::unique_ptr<ClientLink> MakeIrssiLink() {
  return std::make_unique<FifoLink>(
      []() -> std::optional<std::filesystem::path> {
        return IrssiFifoPath(UserDirs::FromEnvironment());
      },
      "");
}

}  // namespace vantile
