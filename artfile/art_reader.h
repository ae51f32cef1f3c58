// SPDX-License-Identifier: GPL-3.0-or-later
// Loads text art files, any other text with IRC colour codes, and ANSI art files into the picture.
#pragma once

#include <filesystem>
#include <optional>

#include <string>

#include "artfile/ansi_reader.h"
#include "artfile/art_reading.h"
#include "artfile/byte_source.h"
#include "model/art_buffer.h"

namespace vantile {

// IRC text with IRC colour codes, or ANSI art (ansi_reader.h).
enum class ArtMode { Irc, Ansi };

// Ansi when the name's extension is ".ans" in any case (file_extension.h).
ArtMode ModeForName(const std::filesystem::path& file);

// IRC text: clears the picture and fills it from source, character by character from the top-left
// cell: printable characters are cells, LF ends a line, IRC colour codes change the colours, NUL
// ends the text. Sized ToText, the picture takes the text's size (at least the default, at most
// the largest picture, and all of its rows when rows were left out below it); Fixed, it keeps its
// own. What falls outside is dropped; below the last row the reading only counts the rows left
// out, and stops at a character further below than they are counted. Read errors of the source
// leave as they are, with the picture as far as it was filled. Gives what the text filled,
// counted in the encoding the picture keeps (a UTF-8 character is one column).
//
// The encoding is decided once, before any cell is placed, over what is read: UTF-8 after a
// UTF-8 byte-order mark (remembered in the picture) or when the text holds a multi-byte character
// and is well-formed UTF-8 throughout; UTF-16 after its byte-order mark (the picture is Utf8);
// otherwise Bytes, every byte one cell.
//
// Colour codes as IRC clients read them: at most two digits for each colour, and a code ends at
// the first character that cannot continue it, which takes effect there whatever it is; 99 is
// the line's start colour and 16-98 the extended colours of those numbers. Ctrl-O restores the
// line's start colours and ends reverse; Ctrl-V turns reverse on or off, which swaps each placed
// cell's colours; a line's end ends it.
ArtExtent ParseIrcArt(ByteSource& source, TArtPicture& picture, Sizing sizing = Sizing::ToText);

// IRC text is read as ParseIrcArt reads it, ANSI art by ParseAnsiArt with options; a picture sized
// ToText takes a size within bounds.
ArtReading ParseArt(ByteSource& source, ArtMode mode, TArtPicture& picture,
                    const AnsiOptions& options = {}, Sizing sizing = Sizing::ToText,
                    SizeBounds bounds = {});
// The same into the picture the canvas shows, as a change of the whole picture.
ArtReading ParseArt(ByteSource& source, ArtMode mode, const AnsiOptions& options = {},
                    Sizing sizing = Sizing::ToText);

// What the person chose for reading ANSI art: the colours its 256 and 24-bit colours become, and
// a width of columns that holds over its SAUCE record's.
struct AnsiChoices {
  ColorDepth Colors = ColorDepth::Sixteen;
  std::optional<int> Width;
};

// Loads file into picture. It is ANSI art when its name says so or its SAUCE record says it is
// ANSi or ANSImation (whose width and iCE colours the reader then follows), else IRC text; ANSI
// art's 256 and 24-bit colours become the nearest of the choices' colours, and it is read their
// width of columns when that is given, whatever SAUCE says, for art drawn on a wider terminal than
// the record tells (80 columns without a record). Throws AppError naming the file when it cannot
// be opened, leaving the picture as it was, or when reading fails.
ArtReading ReadArtFile(const std::filesystem::path& file, TArtPicture& picture,
                       Sizing sizing = Sizing::ToText, const AnsiChoices& choices = {});
// Loads file into the picture the canvas shows, as a change of the whole picture, and then moves
// SaveRegion's rows below the picture (to row 100, or to the picture's row count when it has more
// rows); when the file cannot be opened or read, SaveRegion stays as it was.
ArtReading ReadArtFile(const std::filesystem::path& file, Sizing sizing = Sizing::ToText,
                       const AnsiChoices& choices = {});

// What a reading into picture left out, as a message for the person who loaded it, with the width
// of the widest row and the count of rows left out; empty when it left out nothing.
std::string DroppedMessage(const ArtReading& reading, const TArtPicture& picture);
// The same of a reading into the picture the canvas shows.
std::string DroppedMessage(const ArtReading& reading);

}  // namespace vantile
