// SPDX-License-Identifier: GPL-3.0-or-later
// make_examples FOLDER: writes the sample pictures (docs/example_art.h) into FOLDER, replacing
// files of their names. `make examples` runs it on docs/examples.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "docs/example_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_examples FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const vantile::ExampleArt& art : vantile::ExampleArts()) {
    const std::filesystem::path file = folder / art.Name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(art.Bytes.data(), static_cast<std::streamsize>(art.Bytes.size()));
    out.close();
    if (!out) {
      std::cerr << "make_examples: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return 0;
}
