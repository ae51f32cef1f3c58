// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus's files and the tiles cut from them.
#include "bench/corpus_art.h"

#include <algorithm>

#include "artfile/art_reader.h"

namespace vantile {

namespace fs = std::filesystem;

// Lists the corpus in a fixed order, cuts one tile from each IRC file, and repeats those tiles
// across a picture of the requested size.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> paths;
  for (const char* folder : {"irc", "ans"}) {
    const fs::path dir = fs::path(VANTILE_CORPUS_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) paths.push_back(entry.path());
  }
  // Directory iteration has no guaranteed order; sorting keeps the tile order, and so the tiled
  // picture, the same between runs.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<TArtPicture> CorpusTiles() {
  std::vector<TArtPicture> tiles;
  for (const fs::path& file : CorpusFiles()) {
    if (ModeForName(file) != ArtMode::Irc) continue;
    TArtPicture picture;
    ReadArtFile(file, picture);
    TArtPicture tile(ArtCols, ArtRows);
    // Set before MakeUtf8, which is given only the tile and not the picture it came from.
    tile.Encoding = picture.Encoding;
    for (int col = 0; col < ArtCols; ++col) {
      for (int row = 0; row < ArtRows; ++row) tile[col][row] = picture[col][row];
    }
    MakeUtf8(tile);
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

TArtPicture TiledPicture(const std::vector<TArtPicture>& tiles, int cols, int rows) {
  TArtPicture picture(cols, rows);
  picture.Encoding = TextEncoding::Utf8;
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      // Each band of tiles starts 13 tiles further on: with 80 x 50 tiles and 20 of them, column
      // 170, row 60 gives (1 * 13 + 2) % 20 = 15.
      const size_t tile = (size_t(row / ArtRows) * 13 + col / ArtCols) % tiles.size();
      picture[col][row] = tiles[tile][col % ArtCols][row % ArtRows];
    }
  }
  return picture;
}

fs::path BenchFolder() {
  return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

}  // namespace vantile
