// SPDX-License-Identifier: GPL-3.0-or-later
// Write-beside-then-rename, over POSIX file descriptors (and the same calls of the Windows C
// runtime); on Linux the new file has no name until it is complete.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/app_error.h"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vantile {
namespace {

namespace fs = std::filesystem;

constexpr size_t BufferSize = 64 * 1024;

// Must be called before anything else can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

#ifdef _WIN32
int OpenNew(const fs::path& path) {
  // _O_EXCL makes an existing name fail with EEXIST instead of opening that file, and _O_BINARY
  // keeps the C runtime from translating line ends.
  return _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int WriteSome(int fd, const char* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(size));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
int ProcessId() { return _getpid(); }
bool TargetWritable(const fs::path& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  // A target without attributes counts as writable, so that a file that does not exist yet passes.
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
}
std::error_code MoveOver(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  // GetLastError has its own numbering, not that of errno, hence the system category here.
  return {static_cast<int>(GetLastError()), std::system_category()};
}
void SyncFolder(const fs::path&) {}
#else
int OpenNew(const fs::path& path) {
  // The umask reduces 0666 to the usual permissions of a new file. Commit overrides them when a
  // target exists.
  return open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}
int WriteSome(int fd, const char* data, size_t size) {
  return static_cast<int>(write(fd, data, size));
}
int SyncFile(int fd) { return fsync(fd); }
int CloseFile(int fd) { return close(fd); }
int ProcessId() { return static_cast<int>(getpid()); }
bool TargetWritable(const fs::path& target) {
  return access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}
std::error_code MoveOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return error;
}
// The rename itself reaches the disk only with its folder.
void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened by now, so a folder that cannot be opened is no reason to
  // report a failed write.
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#endif

// ".vantile-PID-N.part" beside the target: hidden, ours by its pattern, and short whatever the
// target's name, which may take all of the file system's limit (255 bytes) itself. The file is
// only ever made new, so a name already there (a planted link too) is passed over.
fs::path TempName(const fs::path& target) {
  static std::atomic<uint64_t> counter = 0;
  fs::path temp = target;
  temp.replace_filename(".vantile-" + std::to_string(ProcessId()) + "-" +
                        std::to_string(++counter) + ".part");
  return temp;
}

}  // namespace

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::optional<ReplacingFile> ReplacingFile::Create(const fs::path& target_name,
                                                   std::error_code& error, LinkUse links) {
  fs::path target = target_name;
  const fs::file_status own = fs::symlink_status(target, error);
  // A target that does not exist yet is no failure, so the error of each probe is cleared before
  // the next step.
  error.clear();
  const bool replaced_link = fs::is_symlink(own) && links == LinkUse::Replace;
  // Replace what a symbolic link points to, and keep the link.
  if (fs::is_symlink(own) && links == LinkUse::Follow) {
    fs::path resolved = fs::canonical(target, error);
    if (!error) target = std::move(resolved);
  }
  error.clear();

  // With a link that is to be replaced, the link's own status is used, and the checks below do not
  // look at what it points to.
  const fs::file_status status = replaced_link ? own : fs::status(target, error);
  error.clear();
  if (fs::is_directory(status)) {
    error = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  // A FIFO or a device would be replaced by a regular file: a pipeline's end, or /dev/null.
  if (fs::exists(status) && !fs::is_regular_file(status) && !replaced_link) {
    error = NotARegularFile();
    return std::nullopt;
  }
  // A rename asks only for write permission on the folder, so without this test a read-only target
  // would be replaced.
  if (fs::exists(status) && !replaced_link && !TargetWritable(target)) {
    error = std::make_error_code(std::errc::permission_denied);
    return std::nullopt;
  }

#ifdef O_TMPFILE
  {
    // O_TMPFILE takes the folder, not a file name. It must be the target's folder, because the
    // file is later linked there and a link cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) return ReplacingFile(std::move(target), {}, fd, true);
    // Other errors (a missing folder, no permission) are the named file's errors too.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error = LastError();
      return std::nullopt;
    }
  }
#endif
  // A name already taken, perhaps left by a killed process with the same number, leads to the next
  // counter value. Any other error would come back for each name, so it ends the search.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path temp = TempName(target);
    const int fd = OpenNew(temp);
    if (fd >= 0) return ReplacingFile(std::move(target), std::move(temp), fd, false);
    if (errno != EEXIST) {
      error = LastError();
      return std::nullopt;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

ReplacingFile::ReplacingFile(fs::path target, fs::path temp, int fd, bool unnamed)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(fd), unnamed_(unnamed) {
  buffer_.reserve(BufferSize);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      unnamed_(other.unnamed_),
      buffer_(std::move(other.buffer_)) {
  // A moved-from path has unspecified content. It must be empty, or the destructor of the old
  // object could remove the file that the new one is still writing.
  other.temp_.clear();
}

ReplacingFile::~ReplacingFile() { Discard(); }

// Can run repeatedly, as after Fail and again in the destructor, since descriptor and name are
// reset once dealt with. The file is closed before it is removed because Windows does not delete a
// file held open this way.
void ReplacingFile::Discard() noexcept {
  if (fd_ >= 0) CloseFile(std::exchange(fd_, -1));
  if (!temp_.empty()) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
    temp_.clear();
  }
}

void ReplacingFile::Fail(std::error_code error) {
  Discard();
  throw FileError("Error writing", target_, error);
}

void ReplacingFile::Write(std::string_view bytes) {
  // The descriptor is -1 after Commit and after a failure, so a later Write throws.
  if (fd_ < 0) Fail(std::make_error_code(std::errc::bad_file_descriptor));
  // Flushing first keeps the bytes in order. With 60,000 bytes waiting, 10,000 more would pass
  // 65,536, so the old ones are written and the new ones wait. A piece of 65,536 or more is
  // written out at once.
  if (buffer_.size() + bytes.size() > BufferSize) Flush();
  if (bytes.size() >= BufferSize) {
    buffer_ = bytes;
    Flush();
  } else {
    buffer_ += bytes;
  }
}

void ReplacingFile::Flush() {
  const char* data = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0) {
    // The system may take fewer bytes than offered, so the loop goes on from where it stopped. A
    // call interrupted by a signal is simply repeated.
    const int written = WriteSome(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(LastError());
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  buffer_.clear();
}

// The unnamed file takes a name beside the target, for the rename that puts it in place.
void ReplacingFile::NameUnnamed() {
#ifdef O_TMPFILE
  // The link in /proc leads to the open file, and AT_SYMLINK_FOLLOW makes linkat name that file
  // rather than the link. linkat does not replace an existing name, so the file first takes a
  // temporary one and MoveOver does the replacing.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path temp = TempName(target_);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      // Set only once the name exists, so that Discard removes it if a later step fails.
      temp_ = std::move(temp);
      return;
    }
    if (errno != EEXIST) Fail(LastError());
  }
  Fail(std::make_error_code(std::errc::file_exists));
#endif
}

// The order matters: content and permissions reach the disk before the file takes the target's
// name, so a crash leaves either the old file or the complete new one there.
void ReplacingFile::Commit() {
  if (fd_ < 0) Fail(std::make_error_code(std::errc::bad_file_descriptor));
  Flush();
#ifndef _WIN32
  struct stat existing {};
  // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. When stat
  // finds no target, the permissions from creation stay.
  if (stat(target_.c_str(), &existing) == 0 && fchmod(fd_, existing.st_mode & 07777) != 0) {
    Fail(LastError());
  }
#endif
  if (SyncFile(fd_) != 0) Fail(LastError());
  if (unnamed_) NameUnnamed();
  // The descriptor is given up before the result is checked, so that Fail does not close it a
  // second time. Closing can still report a write error.
  if (CloseFile(std::exchange(fd_, -1)) != 0) Fail(LastError());
  if (const std::error_code error = MoveOver(temp_, target_)) Fail(error);
  // The temporary name is gone after the rename, and the destructor must have nothing left to
  // remove.
  temp_.clear();
  SyncFolder(target_.parent_path());
}

}  // namespace vantile
