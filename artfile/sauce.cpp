// SPDX-License-Identifier: GPL-3.0-or-later
// The SAUCE record: its fields at their fixed places.
#include "artfile/sauce.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "model/code_page.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// Turns the record at the end of an art file, and the comment block in front of it, into a
// SauceRecord and back. ParseSauce decodes the fixed fields from bytes in memory; ReadSauce
// fetches those bytes from a file, calls it, and then adds the comment lines itself. SauceInfo
// makes UTF-8 text of a record for display, and SauceBytes writes the block and record in the
// layout ReadSauce expects. Both directions share the offsets below, which count from the record's
// first byte.
constexpr size_t TitleAt = 7;
constexpr size_t AuthorAt = 42;
constexpr size_t GroupAt = 62;
constexpr size_t DateAt = 82;
constexpr size_t DateSize = 8;
constexpr size_t FileSizeAt = 90;
constexpr size_t DataTypeAt = 94;
constexpr size_t FileTypeAt = 95;
constexpr size_t WidthAt = 96;
constexpr size_t HeightAt = 98;
constexpr size_t CommentsAt = 104;
constexpr size_t FlagsAt = 105;
constexpr size_t FontNameAt = 106;
constexpr uint8_t IceColorFlag = 0x01;
// Letter spacing "8 pixels": our cells are 8 pixels wide, not the 9 of a VGA text screen.
constexpr uint8_t EightPixelFlag = 0x02;
constexpr std::string_view FontName = "IBM VGA";
// A comment block is "COMNT" and 64 bytes a line.
constexpr std::string_view CommentId = "COMNT";
constexpr uint64_t CommentHeader = CommentId.size();
constexpr uint64_t CommentLine = SauceCommentSize;

uint8_t Byte(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

// Numbers are stored low byte first: the bytes 2C 01 give 0x2C + 256 = 300. Byte's unsigned result
// keeps values from 0x80 up from being sign-extended.
uint16_t Word(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}

// A text field without the spaces and NULs that pad it.
std::string Field(std::string_view bytes, size_t at, size_t size) {
  std::string_view field = bytes.substr(at, size);
  // The explicit length 2 keeps the NUL in the set; a plain literal would end before it. Blanks
  // inside the text stay, and a field of padding alone becomes empty.
  const size_t end = field.find_last_not_of(std::string_view(" \0", 2));
  return std::string(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Replaces exactly as many bytes as it inserts, so the record keeps its length and later offsets
// hold. Longer text is cut to size; after shorter text the record's own fill remains as padding.
void PutField(std::string& record, size_t at, size_t size, std::string_view text) {
  record.replace(at, std::min(size, text.size()), text.substr(0, size));
}

void PutNumber(std::string& record, size_t at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) record[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

// The exact size check comes first because every field below is read at a fixed offset without
// another check. Comments stays empty here, as the lines lie before the record.
std::optional<SauceRecord> ParseSauce(std::string_view last_bytes, uint64_t file_size) {
  if (last_bytes.size() != SauceSize || file_size < SauceSize) return std::nullopt;
  if (last_bytes.substr(0, 7) != "SAUCE00") return std::nullopt;
  SauceRecord sauce;
  sauce.Title = Field(last_bytes, TitleAt, SauceTitleSize);
  sauce.Author = Field(last_bytes, AuthorAt, SauceAuthorSize);
  sauce.Group = Field(last_bytes, GroupAt, SauceGroupSize);
  sauce.Date = Field(last_bytes, DateAt, DateSize);
  sauce.FileSize = static_cast<uint32_t>(Word(last_bytes, FileSizeAt) |
                                         uint32_t{Word(last_bytes, FileSizeAt + 2)} << 16);
  sauce.DataType = Byte(last_bytes, DataTypeAt);
  sauce.FileType = Byte(last_bytes, FileTypeAt);
  sauce.Width = Word(last_bytes, WidthAt);
  sauce.Height = Word(last_bytes, HeightAt);
  sauce.IceColors = (Byte(last_bytes, FlagsAt) & IceColorFlag) != 0;
  const uint8_t comments = Byte(last_bytes, CommentsAt);
  // Two comment lines make a block of 5 + 2 * 64 = 133 bytes.
  const uint64_t block = comments ? CommentHeader + comments * CommentLine : 0;
  const uint64_t before = file_size - SauceSize;
  // A block larger than what precedes the record is taken as absent, which also keeps the unsigned
  // subtraction from wrapping.
  sauce.ArtSize = block <= before ? before - block : before;
  return sauce;
}

// Gives nothing when the file isn't a regular one, is too short, can't be read or has no record.
// Once the record is parsed, trouble with the comment block only leaves Comments empty.
std::optional<SauceRecord> ReadSauce(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const uint64_t size = std::filesystem::file_size(file, error);
  if (error || size < SauceSize) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(size - SauceSize));
  char bytes[SauceSize];
  if (!in.read(bytes, SauceSize)) return std::nullopt;
  std::optional<SauceRecord> sauce = ParseSauce(std::string_view(bytes, SauceSize), size);
  if (!sauce) return sauce;
  const uint8_t comments = static_cast<uint8_t>(bytes[CommentsAt]);
  const uint64_t block = CommentHeader + comments * CommentLine;
  // A count that the file has no room for, or a block without its id, gives no comments.
  if (comments == 0 || block > size - SauceSize) return sauce;
  // The count is one byte, so this buffer never exceeds 5 + 255 * 64 = 16325 bytes.
  std::string lines(block, '\0');
  in.seekg(static_cast<std::streamoff>(size - SauceSize - block));
  if (!in.read(lines.data(), static_cast<std::streamsize>(block))) return sauce;
  if (std::string_view(lines).substr(0, CommentHeader) != CommentId) return sauce;
  for (uint8_t i = 0; i < comments; ++i) {
    sauce->Comments.push_back(Field(lines, CommentHeader + i * CommentLine, CommentLine));
  }
  return sauce;
}

// Both numbers have to match, so file type 1 or 2 under another data type doesn't count.
bool IsAnsiArt(const SauceRecord& sauce) {
  return sauce.DataType == 1 && (sauce.FileType == 1 || sauce.FileType == 2);
}

PictureInfo SauceInfo(const SauceRecord& sauce) {
  const auto text = [](std::string_view cp437) {
    std::string utf8;
    for (const char byte : cp437) AppendUtf8(utf8, Cp437ScreenChar(static_cast<uint8_t>(byte)));
    return utf8;
  };
  PictureInfo info;
  info.Title = text(sauce.Title);
  info.Author = text(sauce.Author);
  info.Group = text(sauce.Group);
  info.Date = sauce.Date;
  for (const std::string& line : sauce.Comments) {
    // The separator depends on text already gathered, so blank lines at the start vanish while
    // inner ones stay: "", "a", "", "b", "" ends up as "a", an empty line and "b".
    if (!info.Comments.empty()) info.Comments += '\n';
    info.Comments += text(line);
  }
  // Lines that a record pads out to its count say nothing.
  while (!info.Comments.empty() && info.Comments.back() == '\n') info.Comments.pop_back();
  return info;
}

// The comment lines go out first and the record last, since a reader finds the record from the end
// of the file and steps back over the block by its count.
std::string SauceBytes(const SauceRecord& sauce) {
  std::string out;
  const size_t comments = std::min(sauce.Comments.size(), SauceMaxComments);
  if (comments > 0) {
    out += CommentId;
    for (size_t i = 0; i < comments; ++i) {
      std::string line(CommentLine, ' ');
      PutField(line, 0, CommentLine, sauce.Comments[i]);
      out += line;
    }
  }
  // The spaces are the padding of the text fields, so each number field has to be written even
  // when it is 0; otherwise it would read back as 0x20 bytes.
  std::string record(SauceSize, ' ');
  PutField(record, 0, 7, "SAUCE00");
  PutField(record, TitleAt, SauceTitleSize, sauce.Title);
  PutField(record, AuthorAt, SauceAuthorSize, sauce.Author);
  PutField(record, GroupAt, SauceGroupSize, sauce.Group);
  PutField(record, DateAt, DateSize, sauce.Date);
  PutNumber(record, FileSizeAt, sauce.FileSize, 4);
  PutNumber(record, DataTypeAt, sauce.DataType, 1);
  PutNumber(record, FileTypeAt, sauce.FileType, 1);
  PutNumber(record, WidthAt, sauce.Width, 2);
  PutNumber(record, HeightAt, sauce.Height, 2);
  PutNumber(record, HeightAt + 2, 0, 4);  // TInfo3 and TInfo4: unused by character art
  // This is the capped count of lines written above, not the size of sauce.Comments, so that the
  // block's start can be worked out from it.
  PutNumber(record, CommentsAt, comments, 1);
  PutNumber(record, FlagsAt, (sauce.IceColors ? IceColorFlag : 0) | EightPixelFlag, 1);
  // The font name, NUL-padded as the record's zero-terminated strings are.
  std::string font(SauceSize - FontNameAt, '\0');
  PutField(font, 0, font.size(), FontName);
  record.replace(FontNameAt, font.size(), font);
  return out + record;
}

}  // namespace vantile
