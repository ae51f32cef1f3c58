// SPDX-License-Identifier: GPL-3.0-or-later
// SAUCE, the 128-byte record that ANSI art files carry at their end: what kind of art the file
// holds, how wide it is drawn, and whether blink means a bright background.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vantile {

struct SauceRecord {
  uint8_t DataType = 0;  // 1: character art
  uint8_t FileType = 0;  // with character art: 0 ASCII, 1 ANSi, 2 ANSImation, ...
  uint16_t Width = 0;    // columns, 0 when not given
  bool IceColors = false;
  // Where the art ends: before the record, its comment block and the end-of-file byte.
  uint64_t ArtSize = 0;
};

inline constexpr size_t SauceSize = 128;

// The record in the last 128 bytes of a file of file_size bytes, or nullopt when they are none.
std::optional<SauceRecord> ParseSauce(std::string_view last_bytes, uint64_t file_size);

// The record at the end of a regular file; nullopt for other files and files without one.
std::optional<SauceRecord> ReadSauce(const std::filesystem::path& file);

// Character art of file type ANSi or ANSImation.
bool IsAnsiArt(const SauceRecord& sauce);

}  // namespace vantile
