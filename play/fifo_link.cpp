// SPDX-License-Identifier: GPL-3.0-or-later
// The FIFO link: a non-blocking open, safety checks on what was opened, one write per command.
#include "play/fifo_link.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "play/client_kind.h"
#include "play/fifo_paths.h"

namespace vantile {
namespace {

// Sends commands as lines of text to a chat client that reads them from a FIFO. Open asks the
// locator for the path, checks what lies there, opens it and keeps the descriptor in fd_; Poke
// writes to that descriptor and Close gives it up. A failed Open leaves fd_ at -1 and its reason
// in failure_, so a Poke after it returns false at once. The two factories at the end supply the
// locator, the line prefix and the advice for each client.
bool OwnFifo(const struct stat& info) { return S_ISFIFO(info.st_mode) && info.st_uid == geteuid(); }

// write() with SIGPIPE held back: a reader that went away between open and write must give
// EPIPE here, not end the program. A SIGPIPE raised by this write is taken off again.
ssize_t WriteWithoutSigpipe(int fd, const std::string& bytes) {
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t old_mask;
  // The mask is per thread, and the SIGPIPE of a failed write goes to the writing thread, so it
  // stays pending here until it is taken off below.
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write is not ours to take. Pending signals of one kind
  // merge, so afterwards the two could not be told apart.
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  ssize_t written;
  // EINTR means that nothing was written yet, so the whole line can be tried again. A full pipe
  // gives EAGAIN on this non-blocking descriptor and ends the loop.
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  // The signal calls below may change errno, so the write's own value is kept for the caller.
  const int write_error = errno;

  // The signal must be gone before the old mask returns, or unblocking would deliver it. The zero
  // timeout keeps this from waiting.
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
  // lstat looks at the link itself, so a link to a FIFO gives false, as does a missing path.
  return lstat(path.c_str(), &info) == 0 && OwnFifo(info);
}

FifoLink::FifoLink(FifoClient client, Locator locate, std::string line_prefix)
    : client_(std::move(client)),
      locate_(std::move(locate)),
      line_prefix_(std::move(line_prefix)) {}

FifoLink::~FifoLink() { Close(); }

// A FIFO has no service or topic; new names only end the open connection.
void FifoLink::SetNames(const std::string&, const std::string&) { Close(); }

bool FifoLink::Open() {
  // Closing first keeps a second Open from leaking the descriptor, and leaves the link closed on
  // each failure below.
  Close();
  failure_.clear();
  const FifoPlace place = locate_();
  if (!place.Fifo) return Fail(Failure::NoFifo, place.Sought);
  const std::filesystem::path& path = *place.Fifo;
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0) {
    const int error = errno;
    return Fail(error == ENOENT ? Failure::NoFifo : Failure::CannotOpen, path, error);
  }
  // The order picks the message: a link is no FIFO either, so it is tested first, and once the
  // type is right OwnFifo can fail only on the owner.
  if (S_ISLNK(named.st_mode)) return Fail(Failure::Link, path);
  if (!S_ISFIFO(named.st_mode)) return Fail(Failure::NotFifo, path);
  if (!OwnFifo(named)) return Fail(Failure::OthersFifo, path);
  // Without a reader a non-blocking open fails with ENXIO, with no FIFO with ENOENT; O_NOFOLLOW
  // and the second look below catch a link or another file put there in the meantime.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    switch (error) {
      case ENXIO:
        return Fail(Failure::NoReader, path);
      case ENOENT:
        return Fail(Failure::NoFifo, path);
      case ELOOP:
        return Fail(Failure::Link, path);
      default:
        return Fail(Failure::CannotOpen, path, error);
    }
  }
  struct stat opened {};
  // Device and inode together identify a file, so a FIFO swapped in after lstat is noticed even
  // when it belongs to the same user. Nothing has been written to it by then.
  if (fstat(fd, &opened) != 0 || !OwnFifo(opened) || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino) {
    close(fd);
    return Fail(Failure::Changed, path);
  }
  fd_ = fd;
  return true;
}

// Puts the message together and returns false, so that Open can return its result directly. Only
// CannotOpen uses error.
bool FifoLink::Fail(Failure failure, const std::filesystem::path& where, int error) {
  const std::string& name = client_.Name;
  const std::string place = where.string();
  const std::string refused =
      ", refused: Vantile writes only to a FIFO of your own, never through "
      "a link or to another user's.\n";
  switch (failure) {
    case Failure::NoFifo:
      failure_ = name + " not reached: no FIFO found at " + place + ".\n" + client_.Start;
      break;
    case Failure::NoReader:
      failure_ = name + " not reached: nobody reads its FIFO " + place + " (left behind when " +
                 name + " ended without removing it).\n" + client_.Start;
      break;
    case Failure::Link:
      failure_ = name + " not reached: " + place + " is a symbolic link" + refused +
                 "Remove the link. " + client_.Start;
      break;
    case Failure::NotFifo:
      failure_ = name + " not reached: " + place + " is not a FIFO" + refused + "Remove it. " +
                 client_.Start;
      break;
    case Failure::OthersFifo:
      failure_ = name + " not reached: the FIFO " + place + " belongs to another user" + refused +
                 "Have it removed (by its owner or root). " + client_.Start;
      break;
    case Failure::Changed:
      failure_ = name + " not reached: " + place + " was replaced while it was being opened" +
                 refused + "Play again.";
      break;
    case Failure::CannotOpen:
      failure_ = name + " not reached: its FIFO " + place +
                 " cannot be opened: " + std::generic_category().message(error) + ".\n" +
                 client_.Start;
      break;
  }
  return false;
}

std::string FifoLink::FailureMessage() const { return failure_; }

bool FifoLink::Poke(const std::string&, const std::string& text) {
  if (fd_ < 0) return false;
  const std::string line = line_prefix_ + text + '\n';
  // With the prefix "*", the text "/say hi" becomes 9 bytes with its newline, and only a result of
  // 9 counts as success. A line of up to PIPE_BUF bytes goes in whole or not at all. The FIFO
  // stays open for the next Poke.
  return WriteWithoutSigpipe(fd_, line) == static_cast<ssize_t>(line.size());
}

void FifoLink::Close() {
  if (fd_ >= 0) close(fd_);
  // The reset makes a repeated Close harmless; the system may already have given the old number to
  // another file.
  fd_ = -1;
}

std::unique_ptr<ClientLink> MakeWeechatLink() {
  FifoClient weechat{
      std::string(ClientKindName(ClientKind::Weechat)),
      "Start WeeChat with its fifo plugin on (/fifo enable) and our script vantile_play.py loaded "
      "(/python load vantile_play.py); for a WeeChat started with --dir DIR, start Vantile with "
      "WEECHAT_HOME=DIR."};
  return std::make_unique<FifoLink>(
      std::move(weechat),
      [] {
        // Runs at each Open, so a client started since the last try is found. The pattern with "*"
        // serves only the message.
        const UserDirs dirs = UserDirs::FromEnvironment();
        return FifoPlace{FindWeechatFifo(dirs), WeechatRuntimeDir(dirs) / "weechat_fifo_*"};
      },
      "*");
}

std::unique_ptr<ClientLink> MakeIrssiLink() {
  FifoClient irssi{std::string(ClientKindName(ClientKind::Irssi)),
                   "Start irssi with our script vantile_play.pl loaded (/script load "
                   "vantile_play.pl), which makes that FIFO."};
  return std::make_unique<FifoLink>(
      std::move(irssi),
      [] {
        // The path is given without a look at the disk; when nothing is there, the lstat in Open
        // reports NoFifo.
        const std::filesystem::path fifo = IrssiFifoPath(UserDirs::FromEnvironment());
        return FifoPlace{fifo, fifo};
      },
      "");
}

}  // namespace vantile
