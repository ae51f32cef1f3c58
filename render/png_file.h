// Saves a pixel image as a PNG file (8-bit RGB), for pictures drawn without a display.
#pragma once

#include <filesystem>

#include "render/cell_painter.h"

namespace vantile {

// Throws AppError when the file cannot be created or written; an existing file is replaced only
// once the new one is complete.
void WritePng(const std::filesystem::path& file, const PixelImage& image);

}  // namespace vantile
