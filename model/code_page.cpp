// Windows-1252, with stand-ins for the bytes that have no character.
#include "model/code_page.h"

#include <array>

namespace vantile {
namespace {

constexpr char32_t Undefined = 0xFFFD;

// Bytes 0x80-0x9F; 0xA0-0xFF are Latin-1 and need no table.
// clang-format off
constexpr std::array<char32_t, 32> High{
    0x20AC, Undefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,     0x2021,
    0x02C6, 0x2030,     0x0160, 0x2039, 0x0152, Undefined, 0x017D, Undefined,
    Undefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,     0x2014,
    0x02DC, 0x2122,     0x0161, 0x203A, 0x0153, Undefined, 0x017E, 0x0178,
};
// clang-format on

}  // namespace

char32_t ByteToChar(uint8_t b) {
  if (b < 0x20) return 0x2400 + b;
  if (b == 0x7F) return 0x2421;
  if (b >= 0x80 && b < 0xA0) return High[b - 0x80];
  return b;
}

bool HasStandInGlyph(uint8_t b) { return b < 0x20 || b == 0x7F || ByteToChar(b) == Undefined; }

std::optional<uint8_t> CharToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  if (c == Undefined) return std::nullopt;
  for (int b = 0; b < 256; ++b) {
    if (ByteToChar(static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
  }
  return std::nullopt;
}

}  // namespace vantile
