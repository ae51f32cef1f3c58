// SPDX-License-Identifier: GPL-3.0-or-later
// SAUCE, the 128-byte record that ANSI art files carry at their end: what kind of art the file
// holds, how wide it is drawn, whether blink means a bright background, and who made it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/picture_info.h"

namespace vantile {

struct SauceRecord {
  // Code page 437 bytes, without the spaces (or NULs) that pad them.
  std::string Title;                  // at most 35
  std::string Author;                 // at most 20
  std::string Group;                  // at most 20
  std::string Date;                   // CCYYMMDD
  std::vector<std::string> Comments;  // lines of at most 64, from the comment block
  uint32_t FileSize = 0;              // of the art, without the end-of-file byte and what follows
  uint8_t DataType = 0;               // 1: character art
  uint8_t FileType = 0;               // with character art: 0 ASCII, 1 ANSi, 2 ANSImation, ...
  uint16_t Width = 0;                 // columns, 0 when not given
  uint16_t Height = 0;                // rows, 0 when not given
  bool IceColors = false;
  // Where the art ends: before the record, its comment block and the end-of-file byte.
  uint64_t ArtSize = 0;
};

inline constexpr size_t SauceSize = 128;
inline constexpr size_t SauceTitleSize = 35;
inline constexpr size_t SauceAuthorSize = 20;
inline constexpr size_t SauceGroupSize = 20;
inline constexpr size_t SauceCommentSize = 64;
inline constexpr size_t SauceMaxComments = 255;

// The record in the last 128 bytes of a file of file_size bytes, or nullopt when they are none.
// Its comment lines are for ReadSauce to add.
std::optional<SauceRecord> ParseSauce(std::string_view last_bytes, uint64_t file_size);

// The record at the end of a regular file, with its comment block; nullopt for other files and
// files without one.
std::optional<SauceRecord> ReadSauce(const std::filesystem::path& file);

// Character art of file type ANSi or ANSImation.
bool IsAnsiArt(const SauceRecord& sauce);

// The record's title, author, group, date and comment lines as the picture keeps them: code page
// 437 read as a DOS screen shows it, in UTF-8.
PictureInfo SauceInfo(const SauceRecord& sauce);

// What follows the art's end-of-file byte: the comment block when there are comments, then the
// record. Fields longer than their place are cut; at most 255 comment lines are kept.
std::string SauceBytes(const SauceRecord& sauce);

}  // namespace vantile
