// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Vantile's icon, a "V" of coloured cells, as an SVG file and as PNG files of the sizes the
// desktop asks for. One design, so the two forms cannot drift apart.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/palette.h"
#include "render/cell_painter.h"
#include "render/png_file.h"

namespace {

constexpr int Cells = 8;
// Each row of the icon: which cells belong to the "V", and its colour (a palette index).
constexpr struct {
  const char* Pattern;
  int Colour;
} Rows[Cells] = {
    {"X......X", 9},  {"X......X", 9},  {".X....X.", 11}, {".X....X.", 11},
    {"..X..X..", 10}, {"..X..X..", 10}, {"...XX...", 14}, {"...XX...", 14},
};
constexpr int Background = 0;

std::string Hex(vantile::TColorRef c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", vantile::RedOf(c), vantile::GreenOf(c),
                vantile::BlueOf(c));
  return text;
}

void WriteSvg(const std::filesystem::path& file) {
  std::ofstream svg(file);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 "
      << Cells << " " << Cells << "\" shape-rendering=\"crispEdges\">\n"
      << "  <rect width=\"" << Cells << "\" height=\"" << Cells << "\" fill=\""
      << Hex(vantile::ArtPalette[Background]) << "\"/>\n";
  for (int row = 0; row < Cells; ++row) {
    for (int col = 0; col < Cells; ++col) {
      if (Rows[row].Pattern[col] != 'X') continue;
      svg << "  <rect x=\"" << col << "\" y=\"" << row << "\" width=\"1\" height=\"1\" fill=\""
          << Hex(vantile::ArtPalette[Rows[row].Colour]) << "\"/>\n";
    }
  }
  svg << "</svg>\n";
}

void WritePng(const std::filesystem::path& file, int size) {
  vantile::PixelImage image(size, size);
  const int cell = size / Cells;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int row = y / cell;
      const int col = x / cell;
      const int colour = Rows[row].Pattern[col] == 'X' ? Rows[row].Colour : Background;
      image.At(x, y) = vantile::ToRgb32(vantile::ArtPalette[colour]);
    }
  }
  vantile::WritePng(file, image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  WriteSvg(folder / "vantile.svg");
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    WritePng(folder / ("vantile-" + std::to_string(size) + ".png"), size);
  }
  return 0;
}
