// SPDX-License-Identifier: GPL-3.0-or-later
// The SAUCE record: its fields at their fixed places.
#include "artfile/sauce.h"

#include <fstream>
#include <system_error>

namespace vantile {
namespace {

constexpr size_t DataTypeAt = 94;
constexpr size_t FileTypeAt = 95;
constexpr size_t WidthAt = 96;
constexpr size_t CommentsAt = 104;
constexpr size_t FlagsAt = 105;
constexpr uint8_t IceColorFlag = 0x01;
// A comment block is "COMNT" and 64 bytes a line.
constexpr uint64_t CommentHeader = 5;
constexpr uint64_t CommentLine = 64;

// Going through uint8_t keeps bytes above 127 from turning negative when they are shifted and
// combined.
uint8_t Byte(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

}  // namespace

std::optional<SauceRecord> ParseSauce(std::string_view last_bytes, uint64_t file_size) {
  // The file size check also keeps the subtraction of SauceSize below from wrapping around.
  if (last_bytes.size() != SauceSize || file_size < SauceSize) return std::nullopt;
  if (last_bytes.substr(0, 7) != "SAUCE00") return std::nullopt;
  SauceRecord sauce;
  sauce.DataType = Byte(last_bytes, DataTypeAt);
  sauce.FileType = Byte(last_bytes, FileTypeAt);
  // Low byte first: 0x40 then 0x01 gives 64 + 256 = 320 columns.
  sauce.Width = static_cast<uint16_t>(Byte(last_bytes, WidthAt) | Byte(last_bytes, WidthAt + 1) << 8);
  sauce.IceColors = (Byte(last_bytes, FlagsAt) & IceColorFlag) != 0;
  const uint8_t comments = Byte(last_bytes, CommentsAt);
  // The count is of lines, so 2 gives 5 + 2 * 64 = 133 bytes; a count of 0 means that there is no
  // block, not even its header.
  const uint64_t block = comments ? CommentHeader + comments * CommentLine : 0;
  const uint64_t before = file_size - SauceSize;
  // A count that claims more bytes than precede the record is ignored, since subtracting it would
  // wrap around.
  sauce.ArtSize = block <= before ? before - block : before;
  return sauce;
}

std::optional<SauceRecord> ReadSauce(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code a failed check counts as no record instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const uint64_t size = std::filesystem::file_size(file, error);
  if (error || size < SauceSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(size - SauceSize));
  char bytes[SauceSize];
  // A failed open or seek also ends here, as does a short read, so a partly filled buffer is never
  // parsed.
  if (!in.read(bytes, SauceSize)) return std::nullopt;
  return ParseSauce(std::string_view(bytes, SauceSize), size);
}

bool IsAnsiArt(const SauceRecord& sauce) {
  return sauce.DataType == 1 && (sauce.FileType == 1 || sauce.FileType == 2);
}

}  // namespace vantile
