// The art reader: one byte at a time with one byte of look-ahead.
#include "artfile/art_reader.h"

#include <string>
#include <string_view>

#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {
namespace {

constexpr uint8_t CtrlC = 3;
constexpr uint8_t LineFeed = 10;
constexpr uint8_t Escape = 27;

// ANSI art starts silver on black, IRC text in the blank cell's black on white.
constexpr uint8_t AnsiFore = 7;
constexpr uint8_t AnsiBack = 0;

// After a load the region names a row below the picture, so that nothing is written until a
// region is chosen again.
constexpr int32_t LoadedRegionRow = 100;

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// The next byte, with 0 standing for the end.
uint8_t NextOrZero(ByteSource& source) {
  uint8_t byte = 0;
  return source.Next(byte) ? byte : 0;
}

}  // namespace

ArtMode ModeForName(const std::filesystem::path& file) {
  const std::string name = file.string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return ArtMode::Irc;
  const std::string_view extension = std::string_view(name).substr(dot);
  // "/" is the separator here and a second one on Windows.
  if (extension.find_first_of("\\:/") != std::string_view::npos) return ArtMode::Irc;
  return extension == ".ans" ? ArtMode::Ansi : ArtMode::Irc;
}

void HandleAnsiEscape(const ColorText&) {}

namespace {

// Fills a picture that is already cleared.
void FillFrom(ByteSource& source, ArtMode mode, TArtPicture& picture) {
  const bool ansi = mode == ArtMode::Ansi;

  // The column stops counting past the picture's edge, where it no longer matters, so it cannot
  // wrap around on a long line; the row ends the reading when it leaves the picture.
  int column = 0;
  int row = 0;
  uint8_t fore = ansi ? AnsiFore : BlankCell.Fore;
  uint8_t back = ansi ? AnsiBack : BlankCell.Back;
  ColorText text;
  bool pending = false;

  const auto place = [&](uint8_t ch) {
    SetCell(picture, column, row, fore, back, ch);
    if (column < ArtCols) ++column;
  };
  const auto apply = [&] { text.ApplyTo(fore, back); };

  uint8_t current = NextOrZero(source);
  while (current != 0) {
    uint8_t next = NextOrZero(source);

    if (current == LineFeed) {
      column = 0;
      if (++row >= ArtRows) return;
      if (!ansi) {
        fore = BlankCell.Fore;
        back = BlankCell.Back;
      }
    }

    if (ansi && current == Escape) {
      // The escape takes every byte below "A", NUL included; the byte that ends it, or the
      // file's last byte, goes on as any byte. An open colour code stays open.
      text.Clear();
      current = next;
      while (current < 'A' && source.HasMore()) {
        text.Append(current);
        current = NextOrZero(source);
      }
      HandleAnsiEscape(text);
      next = NextOrZero(source);
    }

    if (current == CtrlC) {
      text.Clear();
      if (IsDigit(next)) {
        pending = true;
      } else {
        apply();  // the empty text: black on white at once
      }
    }

    if (current == ',') {
      if (pending && (text.HasComma() || !IsDigit(next))) {
        apply();
        pending = false;
        place(current);
      } else if (pending) {
        text.Append(current);
      } else {
        place(current);
      }
    } else if (IsDigit(current)) {
      if (pending) {
        text.Append(current);
      } else {
        place(current);
      }
    } else if (current >= ' ') {
      if (pending) {
        apply();
        pending = false;
      }
      place(current);
    }

    // A complete code takes effect before the digit that follows it, which is then a character.
    if (pending && IsDigit(next) && text.Complete()) {
      apply();
      pending = false;
    }

    current = next;
  }
}

}  // namespace

void ParseArt(ByteSource& source, ArtMode mode, TArtPicture& picture) {
  ClearArt(picture);
  FillFrom(source, mode, picture);
}

void ParseArt(ByteSource& source, ArtMode mode) {
  // Cleared through the recording writer, so that whatever the read then does (it may fail
  // half-way) counts as a change of the whole picture.
  ClearArt();
  FillFrom(source, mode, ArtBuffer);
}

void ReadArtFile(const std::filesystem::path& file) {
  FileSource source(file);
  ParseArt(source, ModeForName(file));
  SaveRegion.Top = LoadedRegionRow;
  SaveRegion.Bottom = LoadedRegionRow;
}

}  // namespace vantile
