// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the art file tests: bytes written the way the tests read best, pictures made of a few
// cells, comparisons that name the cells that differ, and (from tests/fakes) scratch folders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "model/save_region.h"
#include "model/utf8.h"
#include "platform/prompter.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::testing_art {

namespace fs = std::filesystem;

using namespace palette;

// "^C" stands for byte 3, "^B" for 2, "^O" for 15, "^V" for 22, "^[" for ESC (27) and "^@" for
// NUL; everything else, C++ escapes such as "\r\n" included, is itself.
inline std::string Art(std::string_view notation) {
  std::string out;
  for (size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] == '^' && i + 1 < notation.size()) {
      const char code = notation[i + 1];
      const char byte = code == 'C'   ? 3
                        : code == 'B' ? 2
                        : code == 'O' ? 15
                        : code == 'V' ? 22
                        : code == '[' ? 27
                        : code == '@' ? 0
                                      : -1;
      if (byte >= 0) {
        out += byte;
        ++i;
        continue;
      }
    }
    out += notation[i];
  }
  return out;
}

// Bytes given as hexadecimal pairs separated by spaces: "41 03 30".
inline std::string Hex(std::string_view pairs) {
  std::string out;
  for (size_t i = 0; i < pairs.size(); i += 3) {
    out += static_cast<char>(std::stoi(std::string(pairs.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// Bytes for a failure message, control bytes and bytes above 126 as \xNN.
inline std::string Shown(std::string_view bytes) {
  static constexpr char HexDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 32 && b < 127 && b != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += HexDigits[b >> 4];
      out += HexDigits[b & 0xF];
    }
  }
  return out;
}

// Cells along a row: chars from column col on, all in the same colours.
struct CellRun {
  int Col;
  int Row;
  uint8_t Fore;
  uint8_t Back;
  std::string Chars;
};

// The characters of a run: its bytes in a Bytes picture, its UTF-8 characters in a Utf8 one.
inline std::u32string RunChars(const std::string& chars, TextEncoding encoding) {
  std::u32string out;
  Utf8Decoder decoder;
  for (const char byte : chars) {
    char32_t c = static_cast<uint8_t>(byte);
    if (encoding == TextEncoding::Bytes ||
        decoder.Push(static_cast<uint8_t>(byte), c) == Utf8Decoder::Step::Char) {
      out += c;
    }
  }
  return out;
}

// A picture of blank cells in the given encoding with the given runs of cells.
inline TArtPicture PictureOf(const std::vector<CellRun>& runs,
                             TextEncoding encoding = TextEncoding::Bytes,
                             const TArtCell& blank = BlankCell) {
  // As a reader sizes a picture to its text: the default size, or larger to hold the runs.
  int cols = ArtCols;
  int rows = ArtRows;
  for (const CellRun& run : runs) {
    cols = std::max(cols, run.Col + static_cast<int>(RunChars(run.Chars, encoding).size()));
    rows = std::max(rows, run.Row + 1);
  }
  TArtPicture picture(cols, rows, blank);
  picture.Encoding = encoding;
  for (const CellRun& run : runs) {
    const std::u32string chars = RunChars(run.Chars, encoding);
    for (size_t i = 0; i < chars.size(); ++i) {
      picture[run.Col + i][run.Row] = {run.Fore, run.Back, chars[i]};
    }
  }
  return picture;
}

// A cell's character for a failure message.
inline std::string ShownChar(char32_t c) {
  if (c < 0x100) return Shown(std::string(1, static_cast<char>(c)));
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// " (col,row) want F/B 'c' got F/B 'c'", for failure messages.
inline std::string CellDifference(int col, int row, const TArtCell& w, const TArtCell& g) {
  return " (" + std::to_string(col) + "," + std::to_string(row) + ") want " +
         std::to_string(w.Fore) + "/" + std::to_string(w.Back) + " '" + ShownChar(w.Ch) + "' got " +
         std::to_string(g.Fore) + "/" + std::to_string(g.Back) + " '" + ShownChar(g.Ch) + "'";
}

// Empty when the two pictures are equal, else the first cells that differ.
inline std::string Differences(const TArtPicture& want, const TArtPicture& got) {
  std::string out;
  if (want.Encoding != got.Encoding) {
    out += want.Encoding == TextEncoding::Utf8 ? " want Utf8 got Bytes" : " want Bytes got Utf8";
  }
  if (want.ByteOrderMark != got.ByteOrderMark) {
    out += want.ByteOrderMark ? " want a byte-order mark" : " want no byte-order mark";
  }
  if (want.Cols() != got.Cols() || want.Rows() != got.Rows()) {
    return out + " want " + std::to_string(want.Cols()) + " x " + std::to_string(want.Rows()) +
           " got " + std::to_string(got.Cols()) + " x " + std::to_string(got.Rows());
  }
  int shown = 0;
  for (int row = 0; row < want.Rows(); ++row) {
    for (int col = 0; col < want.Cols(); ++col) {
      const TArtCell& w = want[col][row];
      const TArtCell& g = got[col][row];
      if (w == g) continue;
      if (++shown > 6) return out + " ...";
      out += CellDifference(col, row, w, g);
    }
  }
  return out;
}

// Whether the cell would not come back from a file as it was: a control byte is not a character
// there (0 ends the file, 3 opens a colour code, 10 ends a line, the others are skipped).
inline bool LostOnReadBack(const TArtPicture& picture, int col, int row) {
  return picture[col][row].Ch < 32;
}

// Empty when got, read back from text written of region of want, shows what want shows there (from
// its top-left cell): the same characters, and the colours they show. A space shows only its
// background and, in a Utf8 picture, a full block only its foreground; a cell written as a space
// is a space.
inline std::string ShownDifferences(const TArtPicture& want, const TGridRect& region,
                                    const TArtPicture& got) {
  std::string out;
  int shown = 0;
  for (int row = region.Top; row <= region.Bottom; ++row) {
    for (int col = region.Left; col <= region.Right; ++col) {
      TArtCell w = want[col][row];
      if (w.Ch == 0 || w.Ch == '\n' || w.Ch == '\r') w.Ch = ' ';
      const int got_col = col - region.Left;
      const int got_row = row - region.Top;
      const TArtCell g = got.Contains(got_col, got_row) ? got[got_col][got_row] : BlankCell;
      const bool fore_shows = w.Ch != ' ';
      const bool back_shows = !(want.Encoding == TextEncoding::Utf8 && w.Ch == 0x2588);
      if (g.Ch == w.Ch && (!fore_shows || g.Fore == w.Fore) && (!back_shows || g.Back == w.Back))
        continue;
      if (++shown > 6) return out + " ...";
      out += CellDifference(col, row, w, g);
    }
  }
  return out;
}

using vantile::RecordingPrompter;

}  // namespace vantile::testing_art
