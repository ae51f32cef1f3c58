// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the character picker: the art's own sets first (CP437, blocks and shades, box
// drawing, Braille, geometric shapes and arrows), then every block of the Basic Multilingual
// Plane by its Unicode name; and the field that finds a character by U+XXXX or by itself.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

// A block of the Basic Multilingual Plane as Unicode names it (Blocks.txt of Unicode 14), from
// its first code point to its last. The surrogates and the private use area are no blocks of
// characters and are left out.
struct UnicodeBlock {
  char32_t First;
  char32_t Last;
  std::string_view Name;
};
std::span<const UnicodeBlock> UnicodeBlocks();

// The pages in the picker's order: the art's sets, then one per Unicode block.
size_t CharacterPageCount();
std::string_view CharacterPageName(size_t page);
// A page's characters, in the order the picker shows them: CP437 by byte (its pictures of the
// control codes included), a block by code point, unassigned ones too, as the canvas would draw
// them.
std::vector<char32_t> CharacterPageCharacters(size_t page);
// The page of the block that holds ch; none for a character past the plane.
std::optional<size_t> BlockPageOf(char32_t ch);

// What the picker's field names: "U+2665" (any case, one to six hex digits), or the one
// character typed in it as UTF-8. None for anything else, or for no Unicode scalar value.
std::optional<char32_t> CharacterOfField(std::string_view text);

// "U+2665", as the picker names a character.
std::string CodePointText(char32_t ch);

}  // namespace vantile
