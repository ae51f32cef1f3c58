// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the chosen region of the picture as a text art file: one line per row, IRC colour codes
// where the colours change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

namespace vantile {

// How the colour codes are chosen. Full: a code wherever a cell's colours differ from the cell
// before, every number in two digits, as the first version wrote (and Save As still does unless
// told otherwise). Compact: the same picture as a client shows it, in the fewest bytes of codes.
// The colour a cell does not show is free (a space's foreground, a full block's background), and
// each row takes the free colours that need the fewest codes; a number takes one digit unless a
// digit follows (or, for a foreground alone, a comma); before a comma and a digit a code names
// both colours, since a foreground alone would take them as a background number; a row that ends in
// blanks of a background other than white ends with Ctrl-O after them, since servers and clients
// trim the blanks at a message's end. A row that holds a control code other than those written as a
// space (bold, reverse, Ctrl-C and the like, typed on purpose) is written Full but for that Ctrl-O:
// what those codes do to the colours after them is the client's to decide.
enum class CodeWriting : uint8_t { Full, Compact };

// How a row that ends in blanks of a background other than white ends, in the Full writing:
// Bare, as the first version wrote it, or Kept, with Ctrl-O after its last blank so that a
// client keeps them. The Compact writing always keeps them.
enum class RowEnd : uint8_t { Bare, Kept };

// The bytes of a text art file for region of the picture: each row's cells from Left to Right,
// every row ended by CR LF, the colours starting again from black on white on every row. The part
// of region outside the picture is left out. A Bytes picture's cells are their bytes, a Utf8
// picture's their UTF-8; the colour codes are ASCII either way. A cell that holds NUL, LF or CR is
// written as a space (WrittenAsSpace). The text never opens with a byte-order mark: that is for
// WriteArtFile to add.
std::string ArtFileText(const TArtPicture& picture, const TGridRect& region,
                        CodeWriting codes = CodeWriting::Full, RowEnd end = RowEnd::Bare);
// The same of the picture the canvas shows.
std::string ArtFileText(const TGridRect& region, CodeWriting codes = CodeWriting::Full);

// One line of ArtFileText without its CR LF: the picture's row row, from region's Left to Right
// inside the picture; "" for a row outside region or the picture. The region's top row is the
// text's first line (a leading U+FEFF gets a code in front of it, as it does there).
std::string ArtRowText(const TArtPicture& picture, const TGridRect& region, int row,
                       CodeWriting codes, RowEnd end = RowEnd::Bare);

// Whether a cell holding ch is written as a space: NUL would end the text where it stands and LF
// or CR its line, so the file would read back cut or shifted. The other control codes (IRC's
// bold, underline and the like, which an artist types on purpose) are written as they are.
bool WrittenAsSpace(char32_t ch);
// How many cells of region, inside the picture, ArtFileText writes as a space.
int CellsWrittenAsSpace(const TArtPicture& picture, const TGridRect& region);
// What the saving says about them: "" for none.
std::string WrittenAsSpaceMessage(int cells);

// How many lines ArtFileText writes for region: its rows that lie inside the picture.
int ArtFileLines(const TArtPicture& picture, const TGridRect& region);
// The lines of the file WriteArtFile writes: SaveRegion of the picture the canvas shows.
int ArtFileLines();

// Whether a file written from a Utf8 picture that remembers a byte-order mark opens with it again.
// Save As keeps it; the play file omits it, since a client would send the mark as part of the
// first line.
enum class ByteOrderMarkUse : uint8_t { Keep, Omit };

// The whole text art file of region of the picture: its text, after the byte-order mark when mark
// keeps the one the picture remembers.
std::string ArtFileBytes(const TArtPicture& picture, const TGridRect& region, ByteOrderMarkUse mark,
                         CodeWriting codes = CodeWriting::Full);
// The whole file WriteArtFile writes: SaveRegion of the picture the canvas shows.
std::string ArtFileBytes(ByteOrderMarkUse mark, CodeWriting codes = CodeWriting::Full);

// Writes ArtFileBytes to file through WriteFileBytes (file_writing.h), with its messages and its
// handling of links.
bool WriteArtFile(const std::filesystem::path& file, Prompter& prompter,
                  ByteOrderMarkUse mark = ByteOrderMarkUse::Keep, LinkUse links = LinkUse::Follow,
                  CodeWriting codes = CodeWriting::Full);

}  // namespace vantile
