// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' table.
#include "artfile/art_formats.h"

#include <array>

#include "artfile/file_extension.h"

namespace vantile {
namespace {

std::string WriteIrcText(const TArtPicture& picture, const TGridRect& region,
                         const FormatOptions& options) {
  return ArtFileBytes(picture, region, options.Mark);
}

constexpr std::array<ArtFormat, 1> Formats{{
    {"irc", "IRC colour text", ".txt", WriteIrcText},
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
