// SPDX-License-Identifier: GPL-3.0-or-later
// The sample pictures of docs/examples, drawn in code: each one's file and the picture that
// loading the file gives.
#pragma once

#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"

namespace vantile {

struct ExampleArt {
  std::string Name;     // the file's name in docs/examples
  ArtMode Mode;         // how the editor reads it
  TArtPicture Picture;  // what loading the file puts into the editor, 80 x 50
  std::string Bytes;    // the file
};

// sunset.txt: 8-bit IRC colour text in Windows-1252; blocks.txt: UTF-8 block art in IRC colour
// text; logo.ans: ANSI art in code page 437 with its escape sequences and a SAUCE record.
std::vector<ExampleArt> ExampleArts();

}  // namespace vantile
