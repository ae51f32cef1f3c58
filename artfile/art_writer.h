// Writes the chosen region of the picture as a text art file: one line per row, IRC colour codes
// where the colours change.
#pragma once

#include <filesystem>
#include <string>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/prompter.h"

namespace vantile {

// The bytes of a text art file for region of the picture: each row's cells from Left to Right,
// every row ended by CR LF, the colours starting again from black on white on every row. The part
// of region outside the picture is left out.
std::string ArtFileText(const TArtPicture& picture, const TGridRect& region);
// The same of ArtBuffer.
std::string ArtFileText(const TGridRect& region);

// Writes SaveRegion of ArtBuffer to file, replacing what was there only once the whole new file is
// on the disk. When the file cannot be created, shows "File creation recused by Operating System."
// and returns false; a write error throws AppError naming the file and leaves the old file as it
// was.
bool WriteArtFile(const std::filesystem::path& file, Prompter& prompter);

}  // namespace vantile
