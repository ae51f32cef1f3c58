// Write-beside-then-rename, over POSIX file descriptors (and the same calls of the Windows C
// runtime).
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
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

std::error_code LastError() { return {errno, std::generic_category()}; }

#ifdef _WIN32
int OpenNew(const fs::path& path) {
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
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
}
std::error_code MoveOver(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return {static_cast<int>(GetLastError()), std::system_category()};
}
void SyncFolder(const fs::path&) {}
#else
int OpenNew(const fs::path& path) {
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
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
#endif

}  // namespace

std::optional<ReplacingFile> ReplacingFile::Create(const fs::path& target_name,
                                                   std::error_code& error) {
  fs::path target = target_name;
  // Replace what a symbolic link points to, and keep the link.
  if (fs::is_symlink(target, error)) {
    fs::path resolved = fs::canonical(target, error);
    if (!error) target = std::move(resolved);
  }
  error.clear();

  const fs::file_status status = fs::status(target, error);
  error.clear();
  if (fs::is_directory(status)) {
    error = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  if (fs::exists(status) && !TargetWritable(target)) {
    error = std::make_error_code(std::errc::permission_denied);
    return std::nullopt;
  }

  static int counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(ProcessId());
    name += '-';
    name += std::to_string(++counter);
    name += ".part";
    fs::path temp = target;
    temp.replace_filename(name);
    const int fd = OpenNew(temp);
    if (fd >= 0) return ReplacingFile(std::move(target), std::move(temp), fd);
    if (errno != EEXIST) {
      error = LastError();
      return std::nullopt;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

ReplacingFile::ReplacingFile(fs::path target, fs::path temp, int fd)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {
  buffer_.reserve(BufferSize);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)) {
  other.temp_.clear();
}

ReplacingFile::~ReplacingFile() { Discard(); }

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
  if (fd_ < 0) Fail(std::make_error_code(std::errc::bad_file_descriptor));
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

void ReplacingFile::Commit() {
  if (fd_ < 0) Fail(std::make_error_code(std::errc::bad_file_descriptor));
  Flush();
#ifndef _WIN32
  struct stat existing {};
  if (stat(target_.c_str(), &existing) == 0 && fchmod(fd_, existing.st_mode & 07777) != 0) {
    Fail(LastError());
  }
#endif
  if (SyncFile(fd_) != 0) Fail(LastError());
  if (CloseFile(std::exchange(fd_, -1)) != 0) Fail(LastError());
  if (const std::error_code error = MoveOver(temp_, target_)) Fail(error);
  temp_.clear();
  SyncFolder(target_.parent_path());
}

}  // namespace vantile
