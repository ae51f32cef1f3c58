// SPDX-License-Identifier: GPL-3.0-or-later
// The memory source, and the file source over POSIX file descriptors (and the same calls of the
// Windows C runtime).
#include "artfile/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/app_error.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantile {
namespace {

// Hands out bytes a block at a time, from memory the caller owns or from an open descriptor. The
// base class calls Refill once its block is used up; Refill passes the next block to SetBlock,
// which also moves the position count on, or returns false at the end. GoBack only sets where the
// next Refill starts, since GoBackTo drops the block under way. The helpers below give both
// platforms the same calls, so FileSource needs no conditional code.
constexpr size_t BlockSize = 64 * 1024;

std::error_code LastError() { return {errno, std::generic_category()}; }

enum class FileKind { Regular, Folder, Other };

#ifdef _WIN32
int OpenForReading(const std::filesystem::path& file) {
  // Without _O_BINARY the runtime would turn CR LF into LF and end the text at a Ctrl-Z, and
  // positions would no longer match the file's bytes.
  return _wopen(file.c_str(), _O_RDONLY | _O_BINARY);
}
FileKind KindOf(int fd) {
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0) return FileKind::Other;
  if (info.st_mode & _S_IFDIR) return FileKind::Folder;
  return (info.st_mode & _S_IFREG) ? FileKind::Regular : FileKind::Other;
}
uint64_t SizeOf(int fd) {
  struct _stat64 info {};
  return _fstat64(fd, &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
}
// Nothing to undo here: OpenForReading sets no non-blocking flag on this platform.
void Block(int) {}
long ReadSome(int fd, uint8_t* buffer, size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(size));
}
void CloseFile(int fd) { _close(fd); }
bool SeekTo(int fd, uint64_t position) {
  return _lseeki64(fd, static_cast<__int64>(position), SEEK_SET) >= 0;
}
#else
// Without blocking: a FIFO that nobody writes would hold the open, and the program, forever.
int OpenForReading(const std::filesystem::path& file) {
  return open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
FileKind KindOf(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return FileKind::Other;
  if (S_ISDIR(info.st_mode)) return FileKind::Folder;
  return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}
uint64_t SizeOf(int fd) {
  struct stat info {};
  // A failed query gives 0, which Length's callers read as "cannot tell".
  return fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
}
void Block(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK); }
long ReadSome(int fd, uint8_t* buffer, size_t size) {
  return static_cast<long>(read(fd, buffer, size));
}
void CloseFile(int fd) { close(fd); }
bool SeekTo(int fd, uint64_t position) {
  return lseek(fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}
#endif

}  // namespace

// A block size of 0 becomes 1: Refill would otherwise report success with an empty block, and Next
// would read past it.
MemorySource::MemorySource(std::string_view bytes, size_t block_size)
    : begin_(reinterpret_cast<const uint8_t*>(bytes.data())),
      delivered_(begin_),
      end_(begin_ + bytes.size()),
      block_size_(std::max<size_t>(block_size, 1)) {}

uint64_t MemorySource::Length() const { return static_cast<uint64_t>(end_ - begin_); }

void MemorySource::GoBack(uint64_t position) {
  // A position past the end is held to the end, where Refill returns false.
  delivered_ = begin_ + std::min<uint64_t>(position, static_cast<uint64_t>(end_ - begin_));
}

bool MemorySource::Refill() {
  if (delivered_ == end_) return false;
  // The last block may be short: 10 bytes in blocks of 4 go out as 4, 4 and 2.
  const uint8_t* block_end =
      delivered_ + std::min(block_size_, static_cast<size_t>(end_ - delivered_));
  SetBlock(delivered_, block_end);
  delivered_ = block_end;
  return true;
}

FileSource::FileSource(const std::filesystem::path& file) : file_(file) {
  fd_ = OpenForReading(file);
  if (fd_ < 0) throw FileError("Cannot open", file, LastError());
  // A folder opens on some systems but fails on the first read, and a FIFO or a device is no
  // picture: refuse them before the picture is touched, like any file that cannot be opened.
  const FileKind kind = KindOf(fd_);
  if (kind != FileKind::Regular) {
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    CloseFile(fd_);
    throw FileError("Cannot open", file,
                    kind == FileKind::Folder ? std::make_error_code(std::errc::is_a_directory)
                                             : NotARegularFile());
  }
  // Non-blocking mode was only for the open; the reads in Refill are to wait for their data.
  Block(fd_);
  length_ = SizeOf(fd_);
  buffer_ = std::make_unique<uint8_t[]>(BlockSize);
}

FileSource::~FileSource() { CloseFile(fd_); }

bool FileSource::Refill() {
  // The end is remembered, so a file that grows afterwards gives no more bytes until GoBack.
  if (at_end_) return false;
  for (;;) {
    const long got = ReadSome(fd_, buffer_.get(), BlockSize);
    if (got > 0) {
      // Every block shares this one buffer, so a span from Ahead holds only until the next Refill.
      SetBlock(buffer_.get(), buffer_.get() + got);
      return true;
    }
    if (got == 0) {
      at_end_ = true;
      return false;
    }
    // A read interrupted by a signal is tried again; other errors throw.
    if (errno != EINTR) throw FileError("Error reading", file_, LastError());
  }
}

void FileSource::GoBack(uint64_t position) {
  if (!SeekTo(fd_, position)) throw FileError("Error reading", file_, LastError());
  // Going back after the end was reached must let Refill read again.
  at_end_ = false;
}

}  // namespace vantile
