// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/glyph_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "model/code_page.h"
#include "render/cell_painter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Checks how PSF console fonts are read and how a cell's character is turned into a glyph. Small
// fonts are built byte by byte, written to a scratch folder and loaded again, with a different
// fill byte for each glyph so that a result tells which glyph was picked. Fonts filled in by hand
// then pin the order in which CellGlyph tries its sources, and the moment at which the supplement
// is read. The box glyphs are checked for their shape and for being distinct. The last tests load
// the installed fonts, so they need those files to be present.
GlyphRows Filled(uint8_t value) {
  GlyphRows rows;
  rows.fill(value);
  return rows;
}

// Low byte first, whatever the byte order of the host: 0x864AB572 becomes 72 B5 4A 86.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

class GlyphFontTest : public testing::Test {
 protected:
  fs::path Put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed to a loader. Binary mode keeps the bytes as given.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  fs::path PutCompressed(const std::string& name, const std::string& bytes) {
    gzFile out = gzopen((dir / name).c_str(), "wb");
    gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes out what is still buffered and the end of the gzip stream; a file loaded
    // before this would be incomplete.
    gzclose(out);
    return dir / name;
  }

  ScratchDir dir;
};

// Three glyphs: 'A'; the euro sign's, which e-acute is listed under as a stand-in; one that only
// draws a sequence.
std::string SmallPsf2() {
  // The header is eight 32-bit numbers: magic, version, header size, the flag for a Unicode table,
  // glyph count, bytes per glyph, height and width.
  std::string font =
      Le32(0x864AB572) + Le32(0) + Le32(32) + Le32(1) + Le32(3) + Le32(16) + Le32(16) + Le32(8);
  font += std::string(16, '\x11') + std::string(16, '\x22') + std::string(16, '\x33');
  // In the table 0xFF ends the entry of one glyph, and the entries stand in the order of the
  // glyphs.
  font += "A\xFF";
  font += "\xE2\x82\xAC\xC3\xA9\xFF";
  // 0xFE starts a sequence, here 'e' with a combining accent. The literal is split because 'e' is
  // a hex digit and would be taken into the escape before it.
  font +=
      "\xFE"
      "e\xCC\x81\xFF";
  return font;
}

// A version 2 font with one glyph per entry: every row the fill byte, drawing the UTF-8 characters.
std::string Psf2With(const std::vector<std::pair<uint8_t, std::string>>& glyphs) {
  std::string font = Le32(0x864AB572) + Le32(0) + Le32(32) + Le32(1) +
                     Le32(static_cast<uint32_t>(glyphs.size())) + Le32(16) + Le32(16) + Le32(8);
  // All bitmaps come first and then all table entries, in the same order, since an entry belongs
  // to its glyph by position alone.
  for (const auto& glyph : glyphs) font += std::string(16, static_cast<char>(glyph.first));
  for (const auto& glyph : glyphs) font += glyph.second + "\xFF";
  return font;
}

TEST_F(GlyphFontTest, PicksGlyphsThroughTheUnicodeTable) {
  std::string error;
  const auto font = LoadGlyphFont(Put("small.psfu", SmallPsf2()), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->Glyphs['A'], Filled(0x11));
  EXPECT_EQ(font->Glyphs[0x80], Filled(0x22));       // the euro sign's byte
  EXPECT_EQ(font->Glyphs[0xE9], HexBoxGlyph(0xE9));  // not the font's own character
  EXPECT_EQ(font->Glyphs['e'], HexBoxGlyph('e'));    // only part of a sequence
  EXPECT_EQ(font->Glyphs['B'], HexBoxGlyph('B'));    // not in the font
  EXPECT_EQ(font->Glyphs[0x03], HexBoxGlyph(0x03));
  EXPECT_EQ(font->Glyphs[0x81], HexBoxGlyph(0x81));
  EXPECT_EQ(font->Chars.at(U'\u20AC'), Filled(0x22));  // the table by character
  EXPECT_EQ(font->Chars.count(U'\u00E9'), 0u);
  EXPECT_EQ(font->Chars.count(U'e'), 0u);
  // The bytes whose characters a supplement may have; those without one keep their boxes.
  EXPECT_TRUE(font->Lacks[0xE9] && font->Lacks['e'] && font->Lacks['B']);
  EXPECT_FALSE(font->Lacks['A'] || font->Lacks[0x80] || font->Lacks[0x03] || font->Lacks[0x81]);
}

// A glyph of 16 rows of 4 hex digits, from the picture's rows of '.' and 'X' (16 columns).
std::string HexRows(const std::array<const char*, GlyphHeight>& picture) {
  std::string digits;
  for (const char* row : picture) {
    unsigned bits = 0;
    for (int col = 0; col < 16; ++col) bits = bits << 1 | (row[col] == 'X');
    char text[5];
    std::snprintf(text, sizeof text, "%04X", bits);
    digits += text;
  }
  return digits;
}

std::array<uint16_t, GlyphHeight> WideRows(const std::array<const char*, GlyphHeight>& picture) {
  std::array<uint16_t, GlyphHeight> rows{};
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < 16; ++col) {
      if (picture[row][col] == 'X') rows[row] |= static_cast<uint16_t>(0x8000 >> col);
    }
  }
  return rows;
}

GlyphRows NarrowRows(const std::array<const char*, GlyphHeight>& picture) {
  GlyphRows rows{};
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      if (picture[row][col] == 'X') rows[row] |= static_cast<uint8_t>(0x80 >> col);
    }
  }
  return rows;
}

// Two arrows: one whose ink is 5 pixels wide in the right half of its 16 columns, one as wide as
// the cell is twice over.
constexpr std::array<const char*, GlyphHeight> NarrowInk = {
    "................", "................", "...........X....", "..........XXX...",
    ".........X.X.X..", "...........X....", "...........X....", "...........X....",
    "...........X....", "...........X....", "...........X....", "................",
    "................", "................", "................", "................",
};
constexpr std::array<const char*, GlyphHeight> WideInk = {
    "................", "................", "................", "................",
    "..........X.....", "...........X....", "XXXXXXXXXXXXX...", "...........X....",
    "..........X.....", "................", "................", "................",
    "................", "................", "................", "X..............X",
};

TEST(NarrowGlyph, CentresNarrowInkAndHalvesWideInk) {
  const struct {
    const char* Name;
    std::array<const char*, GlyphHeight> Wide;
    std::array<const char*, GlyphHeight> Cell;
  } cases[] = {
      {"narrow ink keeps its pixels, centred",
       NarrowInk,
       {"........", "........", "...X....", "..XXX...", ".X.X.X..", "...X....", "...X....",
        "...X....", "...X....", "...X....", "...X....", "........", "........", "........",
        "........", "........"}},
      {"wide ink: a pixel where either of two has ink",
       WideInk,
       {"........", "........", "........", "........", ".....X..", ".....X..", "XXXXXXX.",
        ".....X..", ".....X..", "........", "........", "........", "........", "........",
        "........", "X......X"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NarrowGlyph(WideRows(c.Wide)), NarrowRows(c.Cell)) << c.Name;
  EXPECT_EQ(NarrowGlyph({}), GlyphRows{});
}

TEST_F(GlyphFontTest, ReadsUnifontHexFiles) {
  // A line ending in CR LF and a blank line among them.
  std::string hex;
  for (const std::string& line :
       {std::string("0041:0000000018242442427E424242420000\n"),
        "20AC:" + std::string(32, '2') + "\r\n", std::string("\n"),
        "2191:" + HexRows(NarrowInk) + "\n", "4E00:" + HexRows(WideInk) + "\n"}) {
    hex += line;
  }
  std::string error;
  for (const fs::path& file : {Put("u.hex", hex), PutCompressed("u.hex.gz", hex)}) {
    const auto font = LoadGlyphFont(file, error);
    ASSERT_TRUE(font) << error;
    const GlyphRows a = {0,    0,    0,    0,    0x18, 0x24, 0x24, 0x42,
                         0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0,    0};
    EXPECT_EQ(font->Glyphs['A'], a);
    EXPECT_EQ(font->Glyphs[0x80], Filled(0x22));  // the euro sign's byte
    EXPECT_EQ(font->Glyphs['B'], HexBoxGlyph('B'));
    EXPECT_TRUE(font->Lacks['B']);
    EXPECT_EQ(font->Chars.at(U'\u2191'), NarrowGlyph(WideRows(NarrowInk)));
    EXPECT_EQ(font->Chars.at(U'\u4E00'), NarrowGlyph(WideRows(WideInk)));
    EXPECT_EQ(font->Chars.size(), 4u);
  }

  const struct {
    const char* Name;
    std::string Text;
    const char* Reason;
  } bad[] = {
      {"not hex", "0041 0000000018242442427E424242420000\n", "not a PSF"},
      {"short glyph", "0041:00000000182424\n", "not a PSF"},
      {"12 pixels wide", "0041:" + std::string(48, '0') + "\n", "not a PSF"},
      {"a bad line later", hex + "0042:00000000001824244242ZZ4242420000\n", "line 6"},
      {"beyond Unicode", hex + "110000:" + std::string(32, '0') + "\n", "line 6"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(LoadGlyphFont(Put("bad.hex", c.Text), error)) << c.Name;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
  }
}

TEST_F(GlyphFontTest, ReadsCompressedVersionOneFonts) {
  std::string font = "\x36\x04\x02\x10";  // 256 glyphs with a table, 16 rows
  // Glyph g is filled with the byte g, so the fill in a loaded glyph is its number in the file.
  for (int g = 0; g < 256; ++g) font += std::string(16, static_cast<char>(g));
  for (int g = 0; g < 256; ++g) {
    // This table holds 16-bit numbers, low byte first, each entry ended by FFFF. The length 2 is
    // needed because the second byte is zero and would otherwise end the string.
    if (g == 0x41) font += std::string("\x41\x00", 2);
    if (g == 0x42) font += std::string("\xAC\x20", 2);  // U+20AC on glyph 0x42
    font += "\xFF\xFF";
  }
  std::string error;
  const auto loaded = LoadGlyphFont(PutCompressed("v1.psf.gz", font), error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Glyphs['A'], Filled(0x41));
  EXPECT_EQ(loaded->Glyphs[0x80], Filled(0x42));
  // Glyph 0x43 exists in the file but its table entry is empty. With a table, a glyph's position
  // alone must not stand for a character.
  EXPECT_EQ(loaded->Glyphs['C'], HexBoxGlyph('C'));
}

TEST_F(GlyphFontTest, RefusesFilesThatAreNotUsableFonts) {
  // Each file breaks one rule. The third promises 256 glyphs of 16 bytes, 4096 in all, but has
  // 100; the last has the header's final number, the width at byte 28, changed from 8 to 9.
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"text", "hello, world", "not a PSF"},
      {"eight rows", std::string("\x36\x04\x00\x08", 4) + std::string(256 * 8, '\0'), "16 pixels"},
      {"cut short", std::string("\x36\x04\x00\x10", 4) + std::string(100, '\0'), "cut short"},
      {"wide", SmallPsf2().replace(28, 4, Le32(9)), "8 pixels wide"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a message left by an earlier one cannot satisfy the search
    // below.
    std::string error;
    EXPECT_FALSE(LoadGlyphFont(Put("bad", c.Bytes), error)) << c.Name;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(LoadGlyphFont(dir / "missing.psf", error));
  EXPECT_NE(error.find("missing.psf"), std::string::npos) << error;
}

// A cell's character goes to the first that draws it: the code, the font, the supplement, a box.
TEST_F(GlyphFontTest, CellGlyphsComeFromTheCodeTheFontTheSupplementOrABox) {
  GlyphFont font;
  font.Glyphs[0x80] = Filled(0x11);
  // The euro sign has another fill here than in Glyphs, which shows whether the byte or the
  // character was looked up. U+2580 competes with the glyph drawn in code, and 'A' with the
  // supplement's 0x66.
  font.Chars = {{U'\u20AC', Filled(0x22)}, {U'\u2580', Filled(0x33)}, {U'A', Filled(0x44)}};
  font.Supplement = std::make_shared<LazyGlyphFont>(
      Put("supplement.psfu", Psf2With({{0x55, "\xE2\x98\xBA"}, {0x66, "A"}})));  // U+263A, A
  GlyphRows upper_half{};
  for (int row = 0; row < 8; ++row) upper_half[row] = 0xFF;
  const struct {
    TextEncoding Encoding;
    char32_t Ch;
    GlyphRows Glyph;
  } cases[] = {
      {TextEncoding::Bytes, 0x80, Filled(0x11)},
      {TextEncoding::Bytes, 0x4E0B, CodePointBoxGlyph(0x4E0B)},  // no byte at all
      {TextEncoding::Utf8, 0x80, HexBoxGlyph(0x80)},
      {TextEncoding::Utf8, 0x01, HexBoxGlyph(0x01)},
      {TextEncoding::Utf8, 0x7F, HexBoxGlyph(0x7F)},
      {TextEncoding::Utf8, 0x9F, HexBoxGlyph(0x9F)},
      {TextEncoding::Utf8, 0x20AC, Filled(0x22)},
      {TextEncoding::Utf8, 0x2580, upper_half},  // drawn in code before the font's own
      {TextEncoding::Utf8, 'A', Filled(0x44)},   // the console font before the supplement
      {TextEncoding::Utf8, 0x263A, Filled(0x55)},
      {TextEncoding::Utf8, 0x4E0B, CodePointBoxGlyph(0x4E0B)},
      {TextEncoding::Utf8, 0x1F600, CodePointBoxGlyph(0x1F600)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(font.CellGlyph(c.Encoding, c.Ch), c.Glyph) << std::hex << uint32_t(c.Ch);
  }
}

TEST_F(GlyphFontTest, TheSupplementIsReadOnlyWhenACharacterNeedsIt) {
  GlyphFont font;
  font.Chars = {{U'A', Filled(0x44)}};
  const auto supplement = std::make_shared<LazyGlyphFont>(SupplementFontPath());
  font.Supplement = supplement;
  TArtPicture picture;
  for (int b = 0; b < 256; ++b) picture[b % ArtCols][b / ArtCols].Ch = static_cast<char32_t>(b);
  PaintPicture(picture, font, ArtPalette, {}, false, 1);
  EXPECT_FALSE(supplement->Loaded()) << "a Bytes picture";
  font.CellGlyph(TextEncoding::Utf8, U'A');
  font.CellGlyph(TextEncoding::Utf8, U'\u2588');
  EXPECT_FALSE(supplement->Loaded()) << "characters found before it";
  EXPECT_NE(font.CellGlyph(TextEncoding::Utf8, U'\u2500'), CodePointBoxGlyph(0x2500));
  EXPECT_TRUE(supplement->Loaded());

  // Without the file the box stands in.
  font.Supplement = std::make_shared<LazyGlyphFont>(dir / "missing.psf.gz");
  EXPECT_EQ(font.CellGlyph(TextEncoding::Utf8, U'\u2500'), CodePointBoxGlyph(0x2500));
}

TEST(CodePointBoxGlyph, ShowsTheDigitsInTwoRowsWithALineAboveAndBelow) {
  // Each digit is 3 x 5 pixels, with column 3 blank between the two of a row. Column 7 stays blank
  // as well, which keeps boxes in neighbouring cells apart.
  const char* const picture[GlyphHeight] = {
      "XXXXXXX.",  //
      "........",  //
      "XXX.XXX.",  // 2 0
      "..X.X.X.",  //
      "XXX.X.X.",  //
      "X...X.X.",  //
      "XXX.XXX.",  //
      "........",  //
      "........",  //
      ".X...XX.",  // A C
      "X.X.X...",  //
      "XXX.X...",  //
      "X.X.X...",  //
      "X.X..XX.",  //
      "........",  //
      "XXXXXXX.",  //
  };
  const GlyphRows glyph = CodePointBoxGlyph(0x20AC);
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      EXPECT_EQ((glyph[row] & (0x80 >> col)) != 0, picture[row][col] == 'X') << col << "," << row;
    }
  }
}

TEST(CodePointBoxGlyph, IsDifferentForEveryCodePoint) {
  // Equal glyphs fall together in the set, so its size matches the number of boxes made only if no
  // two are alike.
  std::set<GlyphRows> seen;
  size_t boxes = 0;
  for (char32_t c = 0; c <= 0xFFFF; ++c, ++boxes) seen.insert(CodePointBoxGlyph(c));
  // Above the plane: every plane, with a spread of the other digits.
  for (char32_t plane = 1; plane <= 0x10; ++plane) {
    // Steps of 0x1111 give 16 values from 0 to 0xFFFF. Over 16 planes that adds 256 boxes to the
    // 65536 of the first loop.
    for (char32_t low = 0; low <= 0xFFFF; low += 0x1111, ++boxes) {
      // The shift binds tighter than the OR: plane 0x10 with 0x2222 is 0x102222.
      seen.insert(CodePointBoxGlyph(plane << 16 | low));
    }
  }
  EXPECT_EQ(seen.size(), boxes);
}

TEST(HexBoxGlyph, IsDifferentForEveryByte) {
  std::set<GlyphRows> seen;
  for (int b = 0; b < 256; ++b) seen.insert(HexBoxGlyph(static_cast<uint8_t>(b)));
  EXPECT_EQ(seen.size(), 256u);
}

// The fonts that the set-up installs cover every character of the code page.
TEST(DefaultGlyphFont, DrawsEveryCharacterOfTheCodePage) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;
  for (int b = 0x21; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (HasStandInGlyph(byte) || b == 0xA0) continue;
    const GlyphRows glyph = font->CellGlyph(TextEncoding::Bytes, byte);
    EXPECT_NE(glyph, HexBoxGlyph(byte)) << b;
    EXPECT_NE(glyph, GlyphRows{}) << b;
  }
  EXPECT_EQ(font->CellGlyph(TextEncoding::Bytes, ' '), GlyphRows{});
  EXPECT_EQ(font->CellGlyph(TextEncoding::Bytes, 0xA0), GlyphRows{});
}

// ANSI art's characters: every one of the DOS code page's 256, its pictures of the control codes
// included, has a glyph of its own; no two share one but the three blanks (0, space and 0xFF).
TEST(DefaultGlyphFont, DrawsEveryCharacterOfTheDosCodePageWithItsOwnGlyph) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;
  std::map<GlyphRows, uint8_t> first_with;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp437ScreenChar(static_cast<uint8_t>(b));
    const GlyphRows glyph = font->CellGlyph(TextEncoding::Utf8, c);
    EXPECT_NE(glyph, CodePointBoxGlyph(c)) << std::hex << uint32_t(c);
    const bool blank = b == 0 || b == ' ' || b == 0xFF;
    EXPECT_EQ(glyph == GlyphRows{}, blank) << std::hex << uint32_t(c);
    if (blank) continue;
    const auto [seen, added] = first_with.emplace(glyph, static_cast<uint8_t>(b));
    EXPECT_TRUE(added) << std::hex << uint32_t(c) << " is drawn as "
                       << uint32_t(Cp437ScreenChar(seen->second));
  }

  // The console font's stand-ins that drew them before: double lines as single ones, the
  // triangles as arrows.
  const std::pair<char32_t, char32_t> not_as[] = {
      {U'═', U'─'}, {U'║', U'│'}, {U'╔', U'┌'}, {U'╗', U'┐'}, {U'╚', U'└'}, {U'╝', U'┘'},
      {U'╠', U'├'}, {U'╣', U'┤'}, {U'╦', U'┬'}, {U'╩', U'┴'}, {U'╬', U'┼'}, {U'╒', U'┌'},
      {U'╓', U'┌'}, {U'╕', U'┐'}, {U'╖', U'┐'}, {U'╘', U'└'}, {U'╙', U'└'}, {U'╛', U'┘'},
      {U'╜', U'┘'}, {U'╞', U'├'}, {U'╟', U'├'}, {U'╡', U'┤'}, {U'╢', U'┤'}, {U'╤', U'┬'},
      {U'╥', U'┬'}, {U'╧', U'┴'}, {U'╨', U'┴'}, {U'╪', U'┼'}, {U'╫', U'┼'}, {U'▲', U'↑'},
      {U'▼', U'↓'}, {U'►', U'→'}, {U'◄', U'←'},
  };
  for (const auto& [c, other] : not_as) {
    EXPECT_NE(font->CellGlyph(TextEncoding::Utf8, c), font->CellGlyph(TextEncoding::Utf8, other))
        << std::hex << uint32_t(c);
  }
  // The double horizontal line is two lines where the single one is one.
  const GlyphRows double_line = font->CellGlyph(TextEncoding::Utf8, U'═');
  EXPECT_EQ(std::count(double_line.begin(), double_line.end(), 0xFF), 2);
}

// Unifont's characters beyond the console font's, a wide one in one cell.
TEST(DefaultGlyphFont, DrawsUnifontsCharactersOfThePlane) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;
  for (const char32_t c : {U'♥', U'☻', U'⌂', U'ა', U'ह', U'下', U'가', U'※'}) {
    const GlyphRows glyph = font->CellGlyph(TextEncoding::Utf8, c);
    EXPECT_NE(glyph, CodePointBoxGlyph(c)) << std::hex << uint32_t(c);
    EXPECT_NE(glyph, GlyphRows{}) << std::hex << uint32_t(c);
  }
  // Not in Unifont: a private use character, and one beyond the plane.
  for (const char32_t c : {U'\uE000', U'\U0001F600'}) {
    EXPECT_EQ(font->CellGlyph(TextEncoding::Utf8, c), CodePointBoxGlyph(c));
  }
}

// The supplement the set-up installs, read through the same loader.
TEST(DefaultGlyphFont, HasUnifontBehindIt) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;
  ASSERT_TRUE(font->Supplement);
  // Loading the default font only attaches the supplement. The Find call below is what makes it
  // read its file.
  EXPECT_FALSE(font->Supplement->Loaded());
  const GlyphRows* glyph = font->Supplement->Find(U'\u2500');  // a box-drawing line
  ASSERT_NE(glyph, nullptr);
  EXPECT_NE(*glyph, GlyphRows{});
}

// Fonts carried as bytes, as the Windows program carries them: compressed or not, the same font.
TEST(DefaultGlyphFont, ReadsTheSameFromItsBytes) {
  std::string error;
  const auto from_file = LoadGlyphFont(DefaultGlyphFontPath(), error);
  ASSERT_TRUE(from_file) << error;
  const std::string compressed = ReadBytes(DefaultGlyphFontPath());
  std::string plain;
  // With gzclose as its deleter the handle is closed on every way out, a failed assertion in the
  // loop below included.
  const std::unique_ptr<gzFile_s, decltype(&gzclose)> in(
      gzopen(DefaultGlyphFontPath().c_str(), "rb"), gzclose);
  char chunk[4096];
  // gzread returns 0 at the end and a negative number on an error, and both end the loop. Only the
  // bytes it reports are appended, as the last chunk is usually shorter than the buffer.
  for (int got; (got = gzread(in.get(), chunk, sizeof chunk)) > 0;) plain.append(chunk, got);
  for (const std::string& bytes : {compressed, plain}) {
    const auto from_bytes = ParseGlyphFont(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "test", error);
    ASSERT_TRUE(from_bytes) << error;
    EXPECT_EQ(from_bytes->Glyphs, from_file->Glyphs);
    EXPECT_EQ(from_bytes->Chars, from_file->Chars);
  }
  // Half a compressed stream must be refused as a whole, not give a font with the glyphs read so
  // far. The name passed in takes the place of a path in the message.
  const std::string cut = compressed.substr(0, compressed.size() / 2);
  EXPECT_FALSE(ParseGlyphFont(std::span(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()),
                              "cut", error));
  EXPECT_NE(error.find("cut"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantile
