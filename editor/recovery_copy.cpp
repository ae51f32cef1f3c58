// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy's format, and when it is written, read and dropped.
#include "editor/recovery_copy.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include "editor/clipboard_cells.h"
#include "model/art_clip.h"
#include "platform/replacing_file.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view RecoveryMagic = "VREC";
constexpr uint8_t RecoveryVersion = 1;
// Magic, version, run state, byte-order mark.
constexpr size_t HeaderSize = 4 + 1 + 1 + 1;
// No copy of the largest picture comes near it: six bytes a cell and two small headers.
constexpr uintmax_t MaxFileSize = 1024 + uintmax_t{MaxArtCols} * MaxArtRows * 6;

constexpr std::string_view NoteText =
    "The recovery copy could not be written: until the picture is saved, a crash would lose its "
    "changes.\n";

}  // namespace

std::string RecoveryBytes(const TArtPicture& picture, RunState state) {
  std::string out(RecoveryMagic);
  out += static_cast<char>(RecoveryVersion);
  out += static_cast<char>(state);
  out += static_cast<char>(picture.ByteOrderMark ? 1 : 0);
  out += PackClip(ClipOf(picture, {0, 0, picture.Cols() - 1, picture.Rows() - 1}));
  return out;
}

std::optional<RecoveredPicture> ReadRecoveryBytes(std::string_view bytes) {
  if (bytes.size() < HeaderSize || bytes.substr(0, RecoveryMagic.size()) != RecoveryMagic ||
      static_cast<uint8_t>(bytes[4]) != RecoveryVersion) {
    return std::nullopt;
  }
  const auto state = static_cast<uint8_t>(bytes[5]);
  const auto mark = static_cast<uint8_t>(bytes[6]);
  if (state > static_cast<uint8_t>(RunState::Running) || mark > 1) return std::nullopt;
  std::optional<ArtClip> clip = UnpackClip(bytes.substr(HeaderSize));
  if (!clip) return std::nullopt;
  RecoveredPicture recovered{TArtPicture(clip->Cols, clip->Rows), static_cast<RunState>(state)};
  recovered.Picture.Cells() = std::move(clip->Cells);
  recovered.Picture.Encoding = clip->Encoding;
  recovered.Picture.ByteOrderMark = mark == 1;
  return recovered;
}

namespace {

// Up to limit bytes from the start of file, when it is a regular file of our own (never what a
// planted link points to, nor a FIFO, which would never end) of at most MaxFileSize bytes; its
// whole size beside them.
struct FileStart {
  std::string Bytes;
  uintmax_t Size = 0;
};
std::optional<FileStart> ReadFileStart(const fs::path& file, uintmax_t limit) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(file, error))) return std::nullopt;
  const uintmax_t size = fs::file_size(file, error);
  if (error || size > MaxFileSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  FileStart start{std::string(static_cast<size_t>(std::min(size, limit)), '\0'), size};
  in.read(start.Bytes.data(), static_cast<std::streamsize>(start.Bytes.size()));
  if (!in) return std::nullopt;
  return start;
}

// The state a copy's header gives, when the file's size is the one its header gives; the cells
// are not read. Nothing when the file holds no copy.
std::optional<RunState> ReadRecoveryState(const fs::path& file) {
  const std::optional<FileStart> start = ReadFileStart(file, HeaderSize + PackedClipHeaderSize);
  if (!start) return std::nullopt;
  const std::string_view head = start->Bytes;
  if (head.size() < HeaderSize || head.substr(0, RecoveryMagic.size()) != RecoveryMagic ||
      static_cast<uint8_t>(head[4]) != RecoveryVersion) {
    return std::nullopt;
  }
  const auto state = static_cast<uint8_t>(head[5]);
  const auto mark = static_cast<uint8_t>(head[6]);
  if (state > static_cast<uint8_t>(RunState::Running) || mark > 1) return std::nullopt;
  const std::optional<size_t> clip_size = PackedClipSize(head.substr(HeaderSize));
  if (!clip_size || HeaderSize + *clip_size != start->Size) return std::nullopt;
  return static_cast<RunState>(state);
}

}  // namespace

std::optional<RecoveredPicture> ReadRecoveryFile(const fs::path& file) {
  const std::optional<FileStart> whole = ReadFileStart(file, MaxFileSize);
  if (!whole) return std::nullopt;
  return ReadRecoveryBytes(whole->Bytes);
}

RecoveryCopy::RecoveryCopy(const TArtPicture& picture, fs::path file, RecoveryUse use)
    : picture_(picture), file_(std::move(file)), use_(use) {
  AddArtListener(*this);
}

RecoveryCopy::~RecoveryCopy() { RemoveArtListener(*this); }

std::optional<TArtPicture> RecoveryCopy::StartUp() {
  if (use_ == RecoveryUse::Off) return std::nullopt;
  // A copy that a normal end left is only for the menu, which reads it when it is chosen: the
  // start reads no more than its header, however large the picture.
  const std::optional<RunState> state = ReadRecoveryState(file_);
  if (state != RunState::Running) {
    earlier_ = state.has_value();
    return std::nullopt;
  }
  std::optional<RecoveredPicture> copy = ReadRecoveryFile(file_);
  earlier_ = copy.has_value();
  if (!copy || copy->State != RunState::Running || copy->Picture == picture_) return std::nullopt;
  return std::move(copy->Picture);
}

void RecoveryCopy::KeepForLater(const TArtPicture& offered) {
  // Only over the copy it came from: this run may have replaced that since.
  if (use_ == RecoveryUse::Off || !earlier_) return;
  Write(offered, RunState::Ended);
}

std::optional<TArtPicture> RecoveryCopy::EarlierPicture() const {
  if (!earlier_) return std::nullopt;
  std::optional<RecoveredPicture> copy = ReadRecoveryFile(file_);
  if (!copy) return std::nullopt;
  return std::move(copy->Picture);
}

void RecoveryCopy::Tick() {
  if (use_ == RecoveryUse::Off || !changed_) return;
  if (!Write(picture_, RunState::Running)) return;
  changed_ = false;
  written_ = true;
  earlier_ = false;
}

void RecoveryCopy::End() {
  if (use_ == RecoveryUse::Off || (!changed_ && !written_)) return;
  if (!Write(picture_, RunState::Ended)) return;
  changed_ = false;
  written_ = false;
  earlier_ = false;
}

void RecoveryCopy::Drop() {
  changed_ = false;
  if (use_ == RecoveryUse::Off) return;
  std::error_code ignored;
  fs::remove(file_, ignored);
  written_ = false;
  earlier_ = false;
}

void RecoveryCopy::SetUse(RecoveryUse use) {
  if (use == use_) return;
  if (use == RecoveryUse::Off) {
    std::error_code ignored;
    fs::remove(file_, ignored);
    written_ = false;
    earlier_ = false;
    note_.reset();
  }
  use_ = use;
}

std::optional<std::string> RecoveryCopy::TakeNote() { return std::exchange(note_, std::nullopt); }

bool RecoveryCopy::Write(const TArtPicture& picture, RunState state) {
  try {
    std::error_code error;
    // The user never names this file, so a link in its place is replaced, never followed.
    std::optional<ReplacingFile> out = ReplacingFile::Create(file_, error, LinkUse::Replace);
    if (!out) {
      Failed(file_.string() + ": " + error.message());
      return false;
    }
    out->Write(RecoveryBytes(picture, state));
    out->Commit();
  } catch (const std::exception& error) {  // a write error, or no memory for a large picture
    Failed(error.what());
    return false;
  }
  noted_ = false;
  note_.reset();
  return true;
}

void RecoveryCopy::Failed(const std::string& reason) {
  if (noted_) return;
  noted_ = true;
  note_ = std::string(NoteText) + reason;
}

}  // namespace vantile
