// Loads text art files, any other text with IRC colour codes, and ANSI art files into the picture.
#pragma once

#include <filesystem>

#include "artfile/ansi_reader.h"
#include "artfile/byte_source.h"
#include "model/art_buffer.h"

namespace vantile {

// IRC text with IRC colour codes, or ANSI art (ansi_reader.h).
enum class ArtMode { Irc, Ansi };

// Ansi when the name's extension is ".ans" in any case (ART.ANS too). The extension runs from the
// last "." to the end of the name when no "\", ":" or path separator follows that "."; so a file
// in a folder named dir.ans has none.
ArtMode ModeForName(const std::filesystem::path& file);

// How much of the picture a text filled: Cols is the column after the last character placed on
// any row, Rows the rows up to and including the last one on which a character was placed.
// Colour codes and what falls outside the picture place nothing, so a text without a character
// gives 0 x 0.
struct ArtExtent {
  int Cols = 0;
  int Rows = 0;

  friend bool operator==(const ArtExtent&, const ArtExtent&) = default;
};

// IRC text: clears the picture and fills it from source, character by character from the top-left
// cell: printable characters are cells, LF ends a line, IRC colour codes change the colours, NUL
// ends the text, and whatever falls outside 80 x 50 is dropped. Reading stops once a line below
// the picture begins. Read errors of the source leave as they are, with the picture as far as it
// was filled. Gives what the text filled, counted in the encoding the picture keeps (a UTF-8
// character is one column).
//
// The encoding is decided once, before any cell is placed, over what is read: UTF-8 after a
// UTF-8 byte-order mark (remembered in the picture) or when the text holds a multi-byte character
// and is well-formed UTF-8 throughout; UTF-16 after its byte-order mark (the picture is Utf8);
// otherwise Bytes, every byte one cell.
//
// Colour codes as IRC clients read them: at most two digits for each colour, and a code ends at
// the first character that cannot continue it, which takes effect there whatever it is; 99 is
// the line's start colour and 16-98 the nearest palette colour. Ctrl-O restores the line's start
// colours and ends reverse; Ctrl-V turns reverse on or off, which swaps each placed cell's
// colours; a line's end ends it.
ArtExtent ParseIrcArt(ByteSource& source, TArtPicture& picture);

// IRC text is read by ParseIrcArt, ANSI art by ParseAnsiArt with options.
void ParseArt(ByteSource& source, ArtMode mode, TArtPicture& picture,
              const AnsiOptions& options = {});
// The same into ArtBuffer, as a change of the whole picture.
void ParseArt(ByteSource& source, ArtMode mode, const AnsiOptions& options = {});

// Loads file into ArtBuffer and then moves SaveRegion's rows to 100, below the picture. It is ANSI
// art when its name says so or its SAUCE record says it is ANSi or ANSImation (whose width and
// iCE colours the reader then follows), else IRC text. Throws AppError naming the file when it cannot be opened, leaving the picture
// and SaveRegion as they were, or when reading fails, leaving SaveRegion.
void ReadArtFile(const std::filesystem::path& file);

}  // namespace vantile
