// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's pages and the Unicode block table they end with.
#include "editor/character_pages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "model/code_page.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// From Unicode's Blocks.txt, version 14.0.0, the blocks below U+10000.
constexpr UnicodeBlock Blocks[] = {
    {0x0000, 0x007F, "Basic Latin"},
    {0x0080, 0x00FF, "Latin-1 Supplement"},
    {0x0100, 0x017F, "Latin Extended-A"},
    {0x0180, 0x024F, "Latin Extended-B"},
    {0x0250, 0x02AF, "IPA Extensions"},
    {0x02B0, 0x02FF, "Spacing Modifier Letters"},
    {0x0300, 0x036F, "Combining Diacritical Marks"},
    {0x0370, 0x03FF, "Greek and Coptic"},
    {0x0400, 0x04FF, "Cyrillic"},
    {0x0500, 0x052F, "Cyrillic Supplement"},
    {0x0530, 0x058F, "Armenian"},
    {0x0590, 0x05FF, "Hebrew"},
    {0x0600, 0x06FF, "Arabic"},
    {0x0700, 0x074F, "Syriac"},
    {0x0750, 0x077F, "Arabic Supplement"},
    {0x0780, 0x07BF, "Thaana"},
    {0x07C0, 0x07FF, "NKo"},
    {0x0800, 0x083F, "Samaritan"},
    {0x0840, 0x085F, "Mandaic"},
    {0x0860, 0x086F, "Syriac Supplement"},
    {0x0870, 0x089F, "Arabic Extended-B"},
    {0x08A0, 0x08FF, "Arabic Extended-A"},
    {0x0900, 0x097F, "Devanagari"},
    {0x0980, 0x09FF, "Bengali"},
    {0x0A00, 0x0A7F, "Gurmukhi"},
    {0x0A80, 0x0AFF, "Gujarati"},
    {0x0B00, 0x0B7F, "Oriya"},
    {0x0B80, 0x0BFF, "Tamil"},
    {0x0C00, 0x0C7F, "Telugu"},
    {0x0C80, 0x0CFF, "Kannada"},
    {0x0D00, 0x0D7F, "Malayalam"},
    {0x0D80, 0x0DFF, "Sinhala"},
    {0x0E00, 0x0E7F, "Thai"},
    {0x0E80, 0x0EFF, "Lao"},
    {0x0F00, 0x0FFF, "Tibetan"},
    {0x1000, 0x109F, "Myanmar"},
    {0x10A0, 0x10FF, "Georgian"},
    {0x1100, 0x11FF, "Hangul Jamo"},
    {0x1200, 0x137F, "Ethiopic"},
    {0x1380, 0x139F, "Ethiopic Supplement"},
    {0x13A0, 0x13FF, "Cherokee"},
    {0x1400, 0x167F, "Unified Canadian Aboriginal Syllabics"},
    {0x1680, 0x169F, "Ogham"},
    {0x16A0, 0x16FF, "Runic"},
    {0x1700, 0x171F, "Tagalog"},
    {0x1720, 0x173F, "Hanunoo"},
    {0x1740, 0x175F, "Buhid"},
    {0x1760, 0x177F, "Tagbanwa"},
    {0x1780, 0x17FF, "Khmer"},
    {0x1800, 0x18AF, "Mongolian"},
    {0x18B0, 0x18FF, "Unified Canadian Aboriginal Syllabics Extended"},
    {0x1900, 0x194F, "Limbu"},
    {0x1950, 0x197F, "Tai Le"},
    {0x1980, 0x19DF, "New Tai Lue"},
    {0x19E0, 0x19FF, "Khmer Symbols"},
    {0x1A00, 0x1A1F, "Buginese"},
    {0x1A20, 0x1AAF, "Tai Tham"},
    {0x1AB0, 0x1AFF, "Combining Diacritical Marks Extended"},
    {0x1B00, 0x1B7F, "Balinese"},
    {0x1B80, 0x1BBF, "Sundanese"},
    {0x1BC0, 0x1BFF, "Batak"},
    {0x1C00, 0x1C4F, "Lepcha"},
    {0x1C50, 0x1C7F, "Ol Chiki"},
    {0x1C80, 0x1C8F, "Cyrillic Extended-C"},
    {0x1C90, 0x1CBF, "Georgian Extended"},
    {0x1CC0, 0x1CCF, "Sundanese Supplement"},
    {0x1CD0, 0x1CFF, "Vedic Extensions"},
    {0x1D00, 0x1D7F, "Phonetic Extensions"},
    {0x1D80, 0x1DBF, "Phonetic Extensions Supplement"},
    {0x1DC0, 0x1DFF, "Combining Diacritical Marks Supplement"},
    {0x1E00, 0x1EFF, "Latin Extended Additional"},
    {0x1F00, 0x1FFF, "Greek Extended"},
    {0x2000, 0x206F, "General Punctuation"},
    {0x2070, 0x209F, "Superscripts and Subscripts"},
    {0x20A0, 0x20CF, "Currency Symbols"},
    {0x20D0, 0x20FF, "Combining Diacritical Marks for Symbols"},
    {0x2100, 0x214F, "Letterlike Symbols"},
    {0x2150, 0x218F, "Number Forms"},
    {0x2190, 0x21FF, "Arrows"},
    {0x2200, 0x22FF, "Mathematical Operators"},
    {0x2300, 0x23FF, "Miscellaneous Technical"},
    {0x2400, 0x243F, "Control Pictures"},
    {0x2440, 0x245F, "Optical Character Recognition"},
    {0x2460, 0x24FF, "Enclosed Alphanumerics"},
    {0x2500, 0x257F, "Box Drawing"},
    {0x2580, 0x259F, "Block Elements"},
    {0x25A0, 0x25FF, "Geometric Shapes"},
    {0x2600, 0x26FF, "Miscellaneous Symbols"},
    {0x2700, 0x27BF, "Dingbats"},
    {0x27C0, 0x27EF, "Miscellaneous Mathematical Symbols-A"},
    {0x27F0, 0x27FF, "Supplemental Arrows-A"},
    {0x2800, 0x28FF, "Braille Patterns"},
    {0x2900, 0x297F, "Supplemental Arrows-B"},
    {0x2980, 0x29FF, "Miscellaneous Mathematical Symbols-B"},
    {0x2A00, 0x2AFF, "Supplemental Mathematical Operators"},
    {0x2B00, 0x2BFF, "Miscellaneous Symbols and Arrows"},
    {0x2C00, 0x2C5F, "Glagolitic"},
    {0x2C60, 0x2C7F, "Latin Extended-C"},
    {0x2C80, 0x2CFF, "Coptic"},
    {0x2D00, 0x2D2F, "Georgian Supplement"},
    {0x2D30, 0x2D7F, "Tifinagh"},
    {0x2D80, 0x2DDF, "Ethiopic Extended"},
    {0x2DE0, 0x2DFF, "Cyrillic Extended-A"},
    {0x2E00, 0x2E7F, "Supplemental Punctuation"},
    {0x2E80, 0x2EFF, "CJK Radicals Supplement"},
    {0x2F00, 0x2FDF, "Kangxi Radicals"},
    {0x2FF0, 0x2FFF, "Ideographic Description Characters"},
    {0x3000, 0x303F, "CJK Symbols and Punctuation"},
    {0x3040, 0x309F, "Hiragana"},
    {0x30A0, 0x30FF, "Katakana"},
    {0x3100, 0x312F, "Bopomofo"},
    {0x3130, 0x318F, "Hangul Compatibility Jamo"},
    {0x3190, 0x319F, "Kanbun"},
    {0x31A0, 0x31BF, "Bopomofo Extended"},
    {0x31C0, 0x31EF, "CJK Strokes"},
    {0x31F0, 0x31FF, "Katakana Phonetic Extensions"},
    {0x3200, 0x32FF, "Enclosed CJK Letters and Months"},
    {0x3300, 0x33FF, "CJK Compatibility"},
    {0x3400, 0x4DBF, "CJK Unified Ideographs Extension A"},
    {0x4DC0, 0x4DFF, "Yijing Hexagram Symbols"},
    {0x4E00, 0x9FFF, "CJK Unified Ideographs"},
    {0xA000, 0xA48F, "Yi Syllables"},
    {0xA490, 0xA4CF, "Yi Radicals"},
    {0xA4D0, 0xA4FF, "Lisu"},
    {0xA500, 0xA63F, "Vai"},
    {0xA640, 0xA69F, "Cyrillic Extended-B"},
    {0xA6A0, 0xA6FF, "Bamum"},
    {0xA700, 0xA71F, "Modifier Tone Letters"},
    {0xA720, 0xA7FF, "Latin Extended-D"},
    {0xA800, 0xA82F, "Syloti Nagri"},
    {0xA830, 0xA83F, "Common Indic Number Forms"},
    {0xA840, 0xA87F, "Phags-pa"},
    {0xA880, 0xA8DF, "Saurashtra"},
    {0xA8E0, 0xA8FF, "Devanagari Extended"},
    {0xA900, 0xA92F, "Kayah Li"},
    {0xA930, 0xA95F, "Rejang"},
    {0xA960, 0xA97F, "Hangul Jamo Extended-A"},
    {0xA980, 0xA9DF, "Javanese"},
    {0xA9E0, 0xA9FF, "Myanmar Extended-B"},
    {0xAA00, 0xAA5F, "Cham"},
    {0xAA60, 0xAA7F, "Myanmar Extended-A"},
    {0xAA80, 0xAADF, "Tai Viet"},
    {0xAAE0, 0xAAFF, "Meetei Mayek Extensions"},
    {0xAB00, 0xAB2F, "Ethiopic Extended-A"},
    {0xAB30, 0xAB6F, "Latin Extended-E"},
    {0xAB70, 0xABBF, "Cherokee Supplement"},
    {0xABC0, 0xABFF, "Meetei Mayek"},
    {0xAC00, 0xD7AF, "Hangul Syllables"},
    {0xD7B0, 0xD7FF, "Hangul Jamo Extended-B"},
    {0xF900, 0xFAFF, "CJK Compatibility Ideographs"},
    {0xFB00, 0xFB4F, "Alphabetic Presentation Forms"},
    {0xFB50, 0xFDFF, "Arabic Presentation Forms-A"},
    {0xFE00, 0xFE0F, "Variation Selectors"},
    {0xFE10, 0xFE1F, "Vertical Forms"},
    {0xFE20, 0xFE2F, "Combining Half Marks"},
    {0xFE30, 0xFE4F, "CJK Compatibility Forms"},
    {0xFE50, 0xFE6F, "Small Form Variants"},
    {0xFE70, 0xFEFF, "Arabic Presentation Forms-B"},
    {0xFF00, 0xFFEF, "Halfwidth and Fullwidth Forms"},
    {0xFFF0, 0xFFFF, "Specials"},
};

// Both ends belong to the range. A range whose Last lies below its First is empty, and the pages
// below use this for a slot they do not need.
struct CharacterRange {
  char32_t First;
  char32_t Last;
};

// The art's own pages; CP437 has no range, it goes by byte.
struct ArtPage {
  // Points at a string literal, so a name handed out stays valid for the whole run.
  std::string_view Name;
  // Every page has two slots, shown in this order. A page with one range must still fill the
  // second with {1, 0}: left out, it would become {0, 0}, which is a range of one character,
  // U+0000.
  std::array<CharacterRange, 2> Ranges;
};
constexpr std::string_view Cp437PageName = "CP437";
// The position here fixes the page number: entry 0 is page 1, because CP437 is page 0. Pages may
// share characters; U+25A0 to U+25AF stand both on the first page here and on the last.
constexpr std::array<ArtPage, 4> ArtPages{{
    {"Blocks and shades", {{{0x2580, 0x259F}, {0x25A0, 0x25AF}}}},
    {"Box drawing", {{{0x2500, 0x257F}, {1, 0}}}},
    {"Braille", {{{0x2800, 0x28FF}, {1, 0}}}},
    {"Geometric shapes and arrows", {{{0x25A0, 0x25FF}, {0x2190, 0x21FF}}}},
}};
// The pages are numbered in three runs: 0 is CP437, 1 to 4 are the art pages, and from 5 on come
// the Unicode blocks in table order. Taking the 1 from the size of ArtPages keeps every function
// below in step when an art page is added.
constexpr size_t FirstBlockPage = 1 + ArtPages.size();

// Reads one to six hexadecimal digits of either case and nothing else: no sign, space or prefix.
// Six digits reach at most 0xFFFFFF, so the sum cannot overflow 32 bits. The result may still be
// no Unicode character; CharacterOfField checks that.
std::optional<uint32_t> HexValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // Each digit moves the earlier ones up one place: "2588" goes 2, 37, 600, 9608, which is
    // 0x2588.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace

// A view of the constant table, not a copy; it stays valid for the whole run.
std::span<const UnicodeBlock> UnicodeBlocks() { return Blocks; }

// Valid page numbers run from 0 to one less than this.
size_t CharacterPageCount() { return FirstBlockPage + std::size(Blocks); }

// page must be below CharacterPageCount(), since it is used as an index once the CP437 and art
// pages are ruled out.
std::string_view CharacterPageName(size_t page) {
  if (page == 0) return Cp437PageName;
  if (page < FirstBlockPage) return ArtPages[page - 1].Name;
  return Blocks[page - FirstBlockPage].Name;
}

// The characters in the order the page shows them. A block gives every code point between its
// ends, unassigned ones and control codes included. A page number past the last gives an empty
// list.
std::vector<char32_t> CharacterPageCharacters(size_t page) {
  std::vector<char32_t> characters;
  if (page == 0) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop. A
    // character's place in this list is its CP437 byte.
    for (int byte = 0; byte < 256; ++byte) {
      characters.push_back(Cp437ScreenChar(static_cast<uint8_t>(byte)));
    }
    return characters;
  }
  const auto add = [&](char32_t first, char32_t last) {
    // The first test makes {1, 0} add nothing, as 1 is already above 0. The second ends the loop
    // should ch ever wrap round to 0 after the highest value.
    for (char32_t ch = first; ch <= last && ch >= first; ++ch) characters.push_back(ch);
  };
  if (page < FirstBlockPage) {
    for (const CharacterRange range : ArtPages[page - 1].Ranges) add(range.First, range.Last);
  } else if (page < CharacterPageCount()) {
    add(Blocks[page - FirstBlockPage].First, Blocks[page - FirstBlockPage].Last);
  }
  return characters;
}

// Finds only block pages, never an art page that also holds ch: U+2588 gives the page of Block
// Elements, not page 1. The table has gaps, such as U+D800 to U+F8FF, and ends at U+FFFF; a
// character outside its blocks gives none.
std::optional<size_t> BlockPageOf(char32_t ch) {
  const auto* found = std::find_if(std::begin(Blocks), std::end(Blocks), [ch](const auto& block) {
    return ch >= block.First && ch <= block.Last;
  });
  if (found == std::end(Blocks)) return std::nullopt;
  // The place in the table becomes a page number: U+0416 is in Cyrillic, entry 8, so page 13.
  return FirstBlockPage + static_cast<size_t>(found - std::begin(Blocks));
}

// Reads either a code point such as "U+2588" or the character itself in UTF-8. Spaces around it
// are dropped first, so a space can only be given by its number, as "U+20"; an empty or blank
// field gives none.
std::optional<char32_t> CharacterOfField(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::optional<char32_t> found;
  // More than two bytes are required, so that a lone "U" is still read as the letter. "U+" without
  // digits goes to the decoder too, and fails there as two characters.
  if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
    found = HexValue(text.substr(2));
  } else {
    // One character and nothing more.
    Utf8Decoder decoder;
    // Filled by the decoder once a sequence is complete.
    char32_t ch = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      // The cast matters where char is signed: bytes above 0x7F would otherwise be negative.
      const auto step = decoder.Push(static_cast<uint8_t>(text[i]), ch);
      if (step == Utf8Decoder::Step::More) continue;
      // A character must end on the last byte. "AB" completes one at i = 0 with a byte to come and
      // is refused; the two bytes of U+00E9 give More, then Char at i = 1, and pass.
      if (step != Utf8Decoder::Step::Char || i + 1 != text.size()) return std::nullopt;
      found = ch;
    }
  }
  // found is still empty after bad digits, an empty field or a sequence cut short. The scalar
  // check stops numbers that HexValue lets through, such as the surrogate D800 or 110000, which is
  // past Unicode's end.
  if (!found || !IsScalarValue(*found)) return std::nullopt;
  return found;
}

// Writes the form CharacterOfField reads back: capitals, padded to at least four digits, longer
// where needed, so U+0041 and U+1F600.
std::string CodePointText(char32_t ch) {
  // Room to spare: "U+", at most eight digits of a 32-bit value and the closing null take 11
  // bytes.
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(ch));
  return text.data();
}

}  // namespace vantile
