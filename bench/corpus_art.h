// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of real cells for the benchmarks: the shared corpus's files, the top-left 80 x 50 cells
// of its IRC text as tiles, and a picture of any size tiled with them.
#pragma once

#include <filesystem>
#include <vector>

#include "model/art_buffer.h"

namespace vantile {

// The corpus's IRC text and ANSI art, sorted; none where there is no corpus.
std::vector<std::filesystem::path> CorpusFiles();

// Each IRC text file's top-left 80 x 50 cells as a picture of its own, as UTF-8 so that tiles of
// both encodings can meet in one picture.
std::vector<TArtPicture> CorpusTiles();

// A UTF-8 picture of cols x rows filled with the tiles in turn; tiles must not be empty.
TArtPicture TiledPicture(const std::vector<TArtPicture>& tiles, int cols, int rows);

// A tmpfs where there is one, so that the figures are the program's and not the disk's.
std::filesystem::path BenchFolder();

}  // namespace vantile
