// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' table.
#include "artfile/art_formats.h"

#include <array>
#include <optional>
#include <string>

#include "artfile/ansi_writer.h"
#include "artfile/file_extension.h"
#include "artfile/html_page.h"
#include "platform/app_error.h"
#include "render/png_file.h"

namespace vantile {
namespace {

// Each format is a pair of plain functions, one giving the whole file as a string and one giving
// the message about cells it cannot hold, joined to a name and an extension in one constant table.
// Callers look an entry up by name or by file, then call through its pointers with the same
// arguments whatever the format; each writer picks the options it needs.
std::string WriteIrcText(const TArtPicture& picture, const TGridRect& region,
                         const FormatOptions& options) {
  return ArtFileBytes(picture, region, options.Mark, options.Codes);
}

std::string IrcTextChanged(const TArtPicture& picture, const TGridRect& region) {
  return WrittenAsSpaceMessage(CellsWrittenAsSpace(picture, region));
}

// Dated today when the picture has no date of its own.
std::string WriteAnsiArt(const TArtPicture& picture, const TGridRect& region,
                         const FormatOptions&) {
  return AnsiArtFile(picture, region, TodaysDate());
}

// Only characters count here: a colour beyond the sixteen is written as the nearest one without a
// message.
std::string AnsiArtChanged(const TArtPicture& picture, const TGridRect& region) {
  return Cp437MissMessage(CellsWithoutCp437(picture, region));
}

std::string WriteHtml(const TArtPicture& picture, const TGridRect& region,
                      const FormatOptions& options) {
  return HtmlPage(picture, region, options.Palette, options.Title);
}

// The region's cells as a picture of their own, which the painter draws whole.
TArtPicture RegionPicture(const TArtPicture& picture, const TGridRect& inside) {
  // Both edges are inclusive, so columns 10 to 19 make 10. The rectangle must already be clipped
  // and not empty.
  TArtPicture part(inside.Right - inside.Left + 1, inside.Bottom - inside.Top + 1);
  // Decides how each cell's Ch is read: a Windows-1252 byte in a Bytes picture, else Unicode.
  part.Encoding = picture.Encoding;
  for (int col = 0; col < part.Cols(); ++col) {
    for (int row = 0; row < part.Rows(); ++row) {
      part[col][row] = picture[inside.Left + col][inside.Top + row];
    }
  }
  return part;
}

std::string WritePng(const TArtPicture& picture, const TGridRect& region,
                     const FormatOptions& options) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  // Checked before a font is loaded or a picture sized from the edges.
  if (inside.Right < inside.Left || inside.Bottom < inside.Top) {
    throw AppError("A PNG image needs at least one cell of the picture");
  }
  // Declared out here because font below may refer to it until the drawing is done.
  std::optional<GlyphFont> loaded;
  if (!options.Font) {
    std::string error;
    loaded = LoadDefaultGlyphFont(error);
    if (!loaded) throw AppError(error);
  }
  const GlyphFont& font = options.Font ? *options.Font : *loaded;
  const bool whole = inside.Left == 0 && inside.Top == 0 && inside.Right == picture.Cols() - 1 &&
                     inside.Bottom == picture.Rows() - 1;
  return PicturePngBytes(whole ? picture : RegionPicture(picture, inside), font, options.Palette,
                         options.Colors, options.Grid, options.Scale);
}

// A page or an image shows every cell as the canvas does.
std::string NothingChanged(const TArtPicture&, const TGridRect&) { return {}; }

// The first entry is the fallback of FormatForFile, so IRC text must stay first.
constexpr std::array<ArtFormat, 4> Formats{{
    {"irc", "IRC colour text", ".txt", WriteIrcText, IrcTextChanged},
    {"ans", "ANSI art", ".ans", WriteAnsiArt, AnsiArtChanged},
    {"html", "HTML page", ".html", WriteHtml, NothingChanged},
    {"png", "PNG image", ".png", WritePng, NothingChanged},
}};

}  // namespace

std::span<const ArtFormat> ArtFormats() { return Formats; }

// The match is exact, so "PNG" finds nothing. The pointer leads into the constant table and stays
// valid.
const ArtFormat* FindFormat(std::string_view name) {
  for (const ArtFormat& format : Formats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

// Never fails: "art.jpg" gives the IRC entry.
const ArtFormat& FormatForFile(const std::filesystem::path& file) {
  for (const ArtFormat& format : Formats) {
    if (HasExtension(file, format.Extension)) return format;
  }
  return Formats.front();
}

}  // namespace vantile
