// Loads text art files, any other text with IRC colour codes, and ANSI art files into the picture.
#pragma once

#include <filesystem>

#include "artfile/byte_source.h"
#include "artfile/color_text.h"
#include "model/art_buffer.h"

namespace vantile {

// IRC text starts black on white and starts every line so again; ANSI art starts silver on black
// and keeps its colours across lines.
enum class ArtMode { Irc, Ansi };

// Ansi when the name's extension is ".ans", compared byte for byte (ART.ANS is IRC text). The
// extension runs from the last "." to the end of the name when no "\", ":" or path separator
// follows that "."; so a file in a folder named dir.ans has none.
ArtMode ModeForName(const std::filesystem::path& file);

// Does nothing: ANSI files are read as plain text. The reader drops ESC and the bytes below "A"
// that follow it, so the byte that ends that run and the rest of a sequence show as text.
void HandleAnsiEscape(const ColorText& escape);

// Clears the picture and fills it from source, byte by byte from the top-left cell: printable
// bytes are cells, LF ends a line, IRC colour codes change the colours, a NUL byte ends the text,
// and whatever falls outside 80 x 50 is dropped. Reading stops once a line below the picture
// begins. Read errors of the source leave as they are, with the picture as far as it was filled.
void ParseArt(ByteSource& source, ArtMode mode, TArtPicture& picture);
// The same into ArtBuffer, as a change of the whole picture.
void ParseArt(ByteSource& source, ArtMode mode);

// Loads file into ArtBuffer (the mode from its name) and then moves SaveRegion's rows to 100,
// below the picture. Throws AppError naming the file when it cannot be opened, leaving the picture
// and SaveRegion as they were, or when reading fails, leaving SaveRegion.
void ReadArtFile(const std::filesystem::path& file);

}  // namespace vantile
