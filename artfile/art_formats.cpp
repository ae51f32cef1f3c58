// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' table.
#include "artfile/art_formats.h"

#include <array>

#include "artfile/ansi_writer.h"
#include "artfile/file_extension.h"

namespace vantile {
namespace {

std::string WriteIrcText(const TArtPicture& picture, const TGridRect& region,
                         const FormatOptions& options) {
  return ArtFileBytes(picture, region, options.Mark);
}

std::string IrcTextChanged(const TArtPicture& picture, const TGridRect& region) {
  return WrittenAsSpaceMessage(CellsWrittenAsSpace(picture, region));
}

// Dated today when the picture has no date of its own.
std::string WriteAnsiArt(const TArtPicture& picture, const TGridRect& region,
                         const FormatOptions&) {
  return AnsiArtFile(picture, region, TodaysDate());
}

std::string AnsiArtChanged(const TArtPicture& picture, const TGridRect& region) {
  return Cp437MissMessage(CellsWithoutCp437(picture, region));
}

constexpr std::array<ArtFormat, 2> Formats{{
    {"irc", "IRC colour text", ".txt", WriteIrcText, IrcTextChanged},
    {"ans", "ANSI art", ".ans", WriteAnsiArt, AnsiArtChanged},
}};

}  // namespace

std::span<const ArtFormat> ArtFormats() { return Formats; }

const ArtFormat* FindFormat(std::string_view name) {
  for (const ArtFormat& format : Formats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

const ArtFormat& FormatForFile(const std::filesystem::path& file) {
  for (const ArtFormat& format : Formats) {
    if (HasExtension(file, format.Extension)) return format;
  }
  return Formats.front();
}

}  // namespace vantile
