// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a file beside its target and puts it in the target's place only once every byte is
// written and flushed, so that a full disk or a crash never destroys the file that was there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vantile {

// What a symbolic link in the target's place stands for. Follow: the file it points to, which is
// replaced and the link kept (users link their art and settings on purpose). Replace: a name like
// any other, so the link itself is replaced and what it points to is never touched (for a file the
// user never names, where a planted link would aim the write elsewhere).
enum class LinkUse { Follow, Replace };

// Makes a write past the file-size limit (ulimit -f) fail with "File too large", as on a full
// disk, where SIGXFSZ would end the process and lose the picture. Both programs call it at start.
void IgnoreFileSizeSignal();

class ReplacingFile {
 public:
  // Starts a new file for target. Fails (nullopt, with the reason in error) when the target could
  // not be created or overwritten in place: its folder is missing or not writable, the target is a
  // folder or another file that is no regular file (a FIFO, a device: NotARegularFile), or an
  // existing target is not writable.
  static std::optional<ReplacingFile> Create(const std::filesystem::path& target,
                                             std::error_code& error,
                                             LinkUse links = LinkUse::Follow);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Without Commit the new file is removed and the target stays as it was.
  ~ReplacingFile();

  // Both throw AppError naming the target and the system's error; the target stays untouched.
  void Write(std::string_view bytes);
  // Flushes the new file to disk, gives it the target's permissions (or the usual ones for a new
  // file) and renames it over the target.
  void Commit();

  const std::filesystem::path& Target() const { return target_; }

 private:
  ReplacingFile(std::filesystem::path target, std::filesystem::path temp, int fd, bool unnamed);
  void Flush();
  void NameUnnamed();
  [[noreturn]] void Fail(std::error_code error);
  void Discard() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;  // the name it takes beside the target
  int fd_ = -1;
  // Made without a name (Linux's O_TMPFILE), so that a process killed while writing leaves
  // nothing behind; it is named temp_ only just before the rename.
  bool unnamed_ = false;
  std::string buffer_;
};

}  // namespace vantile
