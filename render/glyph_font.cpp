// SPDX-License-Identifier: GPL-3.0-or-later
// PSF console fonts (versions 1 and 2) with their Unicode tables and GNU Unifont's .hex files, read
// through zlib, and the order in which a cell's character finds its glyph.
#include "render/glyph_font.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

#include "model/code_page.h"
#include "model/utf8.h"
#include "render/block_glyphs.h"

namespace vantile {
namespace {

// Unifont's .hex of the whole Basic Multilingual Plane is 3.8 MB.
constexpr size_t MaxFontFile = 16 * 1024 * 1024;

// Reads the whole file, gzip-compressed or plain (gzread passes plain files through).
std::optional<std::vector<uint8_t>> ReadMaybeCompressed(const std::filesystem::path& file) {
#ifdef _WIN32
  gzFile opened = gzopen_w(file.c_str(), "rb");  // Windows paths are wide
#else
  gzFile opened = gzopen(file.c_str(), "rb");
#endif
  const std::unique_ptr<gzFile_s, decltype(&gzclose)> in(opened, gzclose);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    const int got = gzread(in.get(), chunk, sizeof chunk);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > MaxFontFile) return std::nullopt;
  }
  return bytes;
}

// Inflates gzip bytes in memory; bytes without the gzip mark are taken as they are.
std::optional<std::vector<uint8_t>> Gunzipped(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    if (out.size() > MaxFontFile) status = Z_DATA_ERROR;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

// Decodes one UTF-8 character at b[i], moving i past it; nullopt for a malformed one, which
// leaves i at the byte that broke it.
std::optional<char32_t> NextUtf8(const std::vector<uint8_t>& b, size_t& i) {
  Utf8Decoder decoder;
  while (i < b.size()) {
    char32_t c = 0;
    switch (decoder.Push(b[i], c)) {
      case Utf8Decoder::Step::More:
        ++i;
        break;
      case Utf8Decoder::Step::Char:
        ++i;
        return c;
      case Utf8Decoder::Step::Bad:
        ++i;
        return std::nullopt;
      case Utf8Decoder::Step::CutBefore:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

struct ParsedFont {
  std::vector<GlyphRows> glyphs;                    // a console font's, in its order
  std::unordered_map<char32_t, GlyphRows> by_char;  // from the Unicode table
};

std::optional<ParsedFont> ParsePsf(const std::vector<uint8_t>& b, std::string& error) {
  ParsedFont font;
  size_t glyph_count = 0;
  size_t glyph_size = 0;
  size_t glyphs_at = 0;
  bool has_table = false;
  bool psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    glyph_count = (b[2] & 0x01) ? 512 : 256;
    has_table = (b[2] & 0x02) != 0;
    glyph_size = b[3];
    glyphs_at = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    psf2 = true;
    glyphs_at = Le32(b, 8);
    has_table = (Le32(b, 12) & 1) != 0;
    glyph_count = Le32(b, 16);
    glyph_size = Le32(b, 20);
    if (Le32(b, 28) != GlyphWidth) {
      error = "its glyphs are not 8 pixels wide";
      return std::nullopt;
    }
  } else {
    error = "it is not a PSF console font or a Unifont .hex file";
    return std::nullopt;
  }
  if (glyph_size != GlyphHeight) {
    error = "its glyphs are not 16 pixels high";
    return std::nullopt;
  }
  if (glyph_count == 0 || glyph_count > 65536 || glyphs_at > b.size() ||
      (b.size() - glyphs_at) / glyph_size < glyph_count) {
    error = "it is cut short";
    return std::nullopt;
  }
  for (size_t g = 0; g < glyph_count; ++g) {
    GlyphRows rows;
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(glyphs_at + g * glyph_size), GlyphHeight,
                rows.begin());
    font.glyphs.push_back(rows);
  }
  if (!has_table) return font;

  // The table lists, glyph after glyph, the characters each one draws: its own character first,
  // then those it stands in for on a console that has no better (console-setup lists ═ under ─
  // and ▲ under ↑), which are not this font's to draw. Sequences of combining characters (after
  // 0xFFFE, or 0xFE in version 2) are of no use for single cells.
  size_t i = glyphs_at + glyph_count * glyph_size;
  for (size_t g = 0; g < glyph_count && i < b.size(); ++g) {
    bool in_sequence = false;
    bool first = true;
    if (psf2) {
      while (i < b.size() && b[i] != 0xFF) {
        if (b[i] == 0xFE) {
          in_sequence = true;
          ++i;
          continue;
        }
        const auto c = NextUtf8(b, i);
        if (c && !in_sequence && first) font.by_char.emplace(*c, font.glyphs[g]);
        first = false;
      }
      ++i;
    } else {
      while (i + 1 < b.size()) {
        const char32_t c = b[i] | (b[i + 1] << 8);
        i += 2;
        if (c == 0xFFFF) break;
        if (c == 0xFFFE)
          in_sequence = true;
        else if (!in_sequence && first)
          font.by_char.emplace(c, font.glyphs[g]);
        first = false;
      }
    }
  }
  return font;
}

// -1 for a byte that is not a hex digit; a table, as a .hex font is millions of them.
constexpr std::array<int8_t, 256> HexDigits = [] {
  std::array<int8_t, 256> digits{};
  for (int c = 0; c < 256; ++c) {
    digits[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
                : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
                                       : int8_t{-1};
  }
  return digits;
}();

int HexDigit(uint8_t c) { return HexDigits[c]; }

bool LooksLikeHexFont(const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < b.size() && i < 8 && HexDigit(b[i]) >= 0) ++i;
  return i >= 4 && i < b.size() && b[i] == ':';
}

// Unifont's .hex: a line per glyph, the code point in hex, a colon and the rows in hex, 2 digits a
// row for an 8-wide glyph and 4 for a 16-wide one.
std::optional<ParsedFont> ParseHex(const std::vector<uint8_t>& b, std::string& error) {
  ParsedFont font;
  font.by_char.reserve(b.size() / 40);
  size_t line = 0;
  for (size_t i = 0; i < b.size();) {
    ++line;
    size_t end = i;
    while (end < b.size() && b[end] != '\n') ++end;
    size_t last = end;
    if (last > i && b[last - 1] == '\r') --last;
    const size_t next = end + 1;
    if (last == i) {  // a blank line
      i = next;
      continue;
    }
    char32_t c = 0;
    size_t at = i;
    for (; at < last && at - i <= 6 && HexDigit(b[at]) >= 0; ++at) c = c << 4 | HexDigit(b[at]);
    const size_t digits = last - at - 1;
    bool good = at > i && at - i <= 6 && at < last && b[at] == ':' &&
                (digits == 2 * GlyphHeight || digits == 4 * GlyphHeight) && c <= 0x10FFFF;
    std::array<uint16_t, GlyphHeight> wide{};
    GlyphRows rows{};
    const size_t per_row = digits / GlyphHeight;
    for (size_t row = 0; good && row < GlyphHeight; ++row) {
      unsigned bits = 0;
      for (size_t d = 0; d < per_row; ++d) {
        const int digit = HexDigit(b[at + 1 + row * per_row + d]);
        good = good && digit >= 0;
        bits = bits << 4 | static_cast<unsigned>(std::max(digit, 0));
      }
      wide[row] = static_cast<uint16_t>(bits);
      rows[row] = static_cast<uint8_t>(bits);
    }
    if (!good) {
      error = line == 1 ? "it is not a PSF console font or a Unifont .hex file"
                        : "its line " + std::to_string(line) + " is not a glyph of 16 rows";
      return std::nullopt;
    }
    font.by_char.emplace(c, per_row == 2 ? rows : NarrowGlyph(wide));
    i = next;
  }
  return font;
}

// Hex digits of 3 x 5 pixels, one row of bits per line.
constexpr uint8_t Digits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

// The same in 3 x 4, for a plane number above the four digits of a code point.
constexpr uint8_t SmallDigits[16][4] = {
    {7, 5, 5, 7}, {6, 2, 2, 7}, {6, 1, 2, 7}, {7, 3, 1, 7}, {5, 5, 7, 1}, {7, 6, 1, 6},
    {4, 7, 5, 7}, {7, 1, 2, 2}, {7, 7, 5, 7}, {7, 5, 7, 1}, {2, 5, 7, 5}, {6, 7, 5, 6},
    {7, 4, 4, 7}, {6, 5, 5, 6}, {7, 6, 4, 7}, {7, 6, 4, 4},
};

// Two figures side by side from row top down, the left one in pixel columns 0-2 and the right one
// in 4-6, so that a column stays free between them and towards the next cell.
template <size_t Rows>
void PutDigitPair(GlyphRows& rows, int top, const uint8_t (&figures)[16][Rows], unsigned pair) {
  for (size_t r = 0; r < Rows; ++r) {
    rows[top + r] |=
        static_cast<uint8_t>(figures[(pair >> 4) & 15][r] << 5 | figures[pair & 15][r] << 1);
  }
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The font of a PSF file's bytes; name is for the message.
std::optional<GlyphFont> FontOf(const std::vector<uint8_t>& bytes, const std::string& name,
                                std::string& error) {
  std::string why;
  auto parsed = LooksLikeHexFont(bytes) ? ParseHex(bytes, why) : ParsePsf(bytes, why);
  if (!parsed) {
    error = "cannot use the font " + name + ": " + why;
    return std::nullopt;
  }
  GlyphFont font;
  font.Chars = std::move(parsed->by_char);
  const bool has_table = !font.Chars.empty();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    font.Glyphs[b] = HexBoxGlyph(byte);
    if (HasStandInGlyph(byte)) continue;
    const char32_t c = ByteToChar(byte);
    if (const auto found = font.Chars.find(c); found != font.Chars.end()) {
      font.Glyphs[b] = found->second;
    } else if (has_table) {
      font.Lacks.set(b);
    } else if (b < static_cast<int>(parsed->glyphs.size())) {
      font.Glyphs[b] = parsed->glyphs[b];  // no table: glyphs in byte order
      font.Chars.emplace(c, parsed->glyphs[b]);
    }
  }
  return font;
}

}  // namespace

// Made by render/CMakeLists.txt from the fonts of the build machine.
std::span<const uint8_t> ConsoleFontFile();
#ifdef _WIN32
std::span<const uint8_t> SupplementFontFile();
#endif

std::filesystem::path DefaultGlyphFontPath() { return "/usr/share/consolefonts/Uni2-VGA16.psf.gz"; }

std::filesystem::path SupplementFontPath() { return "/usr/share/unifont/unifont.hex"; }

GlyphRows HexBoxGlyph(uint8_t byte) {
  GlyphRows rows{};
  // A frame from row 2 to row 13, the high digit above the low one.
  rows[2] = rows[13] = 0x7E;
  for (int r = 3; r < 13; ++r) rows[r] = 0x42;
  for (int r = 0; r < 5; ++r) {
    rows[3 + r] |= static_cast<uint8_t>(Digits[byte >> 4][r] << 2);
    rows[8 + r] |= static_cast<uint8_t>(Digits[byte & 15][r] << 2);
  }
  return rows;
}

GlyphRows CodePointBoxGlyph(char32_t c) {
  GlyphRows rows{};
  if (c <= 0xFFFF) {
    // A line above and below, the high byte's digits over the low byte's.
    rows[0] = rows[15] = 0xFE;
    PutDigitPair(rows, 2, Digits, c >> 8);
    PutDigitPair(rows, 9, Digits, c);
    return rows;
  }
  // No room for the lines: the plane in smaller figures over the other four digits.
  PutDigitPair(rows, 0, SmallDigits, c >> 16);
  PutDigitPair(rows, 5, Digits, c >> 8);
  PutDigitPair(rows, 11, Digits, c);
  return rows;
}

GlyphRows NarrowGlyph(const std::array<uint16_t, GlyphHeight>& wide) {
  unsigned ink = 0;
  for (const uint16_t row : wide) ink |= row;
  GlyphRows rows{};
  if (ink == 0) return rows;
  const int left = std::countl_zero(static_cast<uint16_t>(ink));
  const int width = 16 - left - std::countr_zero(static_cast<uint16_t>(ink));
  if (width <= GlyphWidth) {
    // Shifted so that its first inked column lands (8 - width) / 2 columns into the cell.
    const int shift = 8 + (GlyphWidth - width) / 2 - left;
    for (int row = 0; row < GlyphHeight; ++row) {
      const unsigned bits = wide[row];
      rows[row] = static_cast<uint8_t>(shift >= 0 ? bits >> shift : bits << -shift);
    }
    return rows;
  }
  // Each byte of a row halved to a nibble by a table: Unifont has some 50,000 wide glyphs.
  static const auto halved = [] {
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
      for (int pair = 0; pair < 4; ++pair) {
        if (byte & (0xC0 >> 2 * pair)) table[byte] |= static_cast<uint8_t>(0x8 >> pair);
      }
    }
    return table;
  }();
  for (int row = 0; row < GlyphHeight; ++row) {
    rows[row] = static_cast<uint8_t>(halved[wide[row] >> 8] << 4 | halved[wide[row] & 0xFF]);
  }
  return rows;
}

GlyphRows GlyphFont::CellGlyph(TextEncoding encoding, char32_t ch) const {
  if (encoding == TextEncoding::Bytes) {
    if (ch >= 256) return CodePointBoxGlyph(ch);
    if (Lacks[ch] && Supplement) {
      if (const GlyphRows* glyph = Supplement->Find(ByteToChar(static_cast<uint8_t>(ch)))) {
        return *glyph;
      }
    }
    return Glyphs[ch];
  }
  // The same box as the byte of that value, so that a picture made Utf8 looks as it did.
  if (IsControl(ch)) return HexBoxGlyph(static_cast<uint8_t>(ch));
  if (const auto drawn = BlockGlyph(ch)) return *drawn;
  if (const auto found = Chars.find(ch); found != Chars.end()) return found->second;
  if (Supplement) {
    if (const GlyphRows* glyph = Supplement->Find(ch)) return *glyph;
  }
  return CodePointBoxGlyph(ch);
}

LazyGlyphFont::LazyGlyphFont(std::filesystem::path file)
    : load_([file = std::move(file)] {
        std::string error;
        return LoadGlyphFont(file, error);
      }) {}

const GlyphRows* LazyGlyphFont::Find(char32_t c) const {
  if (!chars_) {
    auto font = load_();
    chars_ = font ? std::move(font->Chars) : std::unordered_map<char32_t, GlyphRows>{};
  }
  const auto found = chars_->find(c);
  return found == chars_->end() ? nullptr : &found->second;
}

std::optional<GlyphFont> LoadGlyphFont(const std::filesystem::path& file, std::string& error) {
  const auto bytes = ReadMaybeCompressed(file);
  if (!bytes) {
    error = "cannot read the font " + file.string();
    return std::nullopt;
  }
  return FontOf(*bytes, file.string(), error);
}

std::optional<GlyphFont> ParseGlyphFont(std::span<const uint8_t> bytes, const std::string& name,
                                        std::string& error) {
  const auto plain = Gunzipped(bytes);
  if (!plain) {
    error = "cannot read the font " + name;
    return std::nullopt;
  }
  return FontOf(*plain, name, error);
}

std::optional<GlyphFont> LoadDefaultGlyphFont(std::string& error) {
  auto font = ParseGlyphFont(ConsoleFontFile(), "built into the program", error);
  if (!font) return font;
#ifdef _WIN32
  font->Supplement = std::make_shared<LazyGlyphFont>([] {
    std::string ignored;
    return ParseGlyphFont(SupplementFontFile(), "built into the program", ignored);
  });
#else
  font->Supplement = std::make_shared<LazyGlyphFont>(SupplementFontPath());
#endif
  return font;
}

}  // namespace vantile
