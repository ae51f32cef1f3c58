// SPDX-License-Identifier: GPL-3.0-or-later
// The palettes' names.
#include "model/palette.h"

#include <algorithm>
#include <cctype>

namespace vantile {
namespace {

// Finds the palette choice whose PaletteChoiceName matches a given text, letter case aside; the
// size check comes first because std::equal would otherwise read past a shorter b.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<PaletteChoice> ParsePaletteChoice(std::string_view name) {
  // A new choice must join this list, or its name gives nullopt.
  for (const PaletteChoice choice : {PaletteChoice::Classic, PaletteChoice::Mirc}) {
    if (SameLetters(name, PaletteChoiceName(choice))) return choice;
  }
  return std::nullopt;
}

}  // namespace vantile
