// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8, the text of Utf8 pictures in files, in the play file and on the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantile {

// What a UTF-8 file may open with: U+FEFF, the byte-order mark. It is no cell of the picture.
inline constexpr char32_t ByteOrderMarkCodePoint = 0xFEFF;
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether c is a Unicode scalar value: a code point up to U+10FFFF that is no surrogate.
constexpr bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Appends c in UTF-8. A value that is no Unicode scalar value (a surrogate, or past U+10FFFF)
// goes out as U+FFFD, so what is written is always valid UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// UTF-8 decoded one byte at a time, strictly: no overlong forms, no surrogates, nothing above
// U+10FFFF.
class Utf8Decoder {
 public:
  enum class Step {
    More,       // the byte was taken; the character needs more
    Char,       // the byte ended a character
    Bad,        // the byte cannot start a character
    CutBefore,  // the character before the byte was cut short; the byte was not taken
  };

  Step Push(uint8_t byte, char32_t& c) {
    if (need_ == 0) {
      if (byte < 0x80) {
        c = byte;
        return Step::Char;
      }
      // The lowest and highest second byte of each lead rule out overlong forms (E0, F0),
      // surrogates (ED) and code points above U+10FFFF (F4).
      if (byte >= 0xC2 && byte <= 0xDF) {
        Start(1, byte & 0x1F, 0x80, 0xBF);
      } else if (byte >= 0xE0 && byte <= 0xEF) {
        Start(2, byte & 0x0F, byte == 0xE0 ? 0xA0 : 0x80, byte == 0xED ? 0x9F : 0xBF);
      } else if (byte >= 0xF0 && byte <= 0xF4) {
        Start(3, byte & 0x07, byte == 0xF0 ? 0x90 : 0x80, byte == 0xF4 ? 0x8F : 0xBF);
      } else {
        return Step::Bad;
      }
      return Step::More;
    }
    if (byte < low_ || byte > high_) {
      need_ = 0;
      return Step::CutBefore;
    }
    low_ = 0x80;
    high_ = 0xBF;
    value_ = (value_ << 6) | (byte & 0x3F);
    if (--need_ > 0) return Step::More;
    c = value_;
    return Step::Char;
  }

  // True in the middle of a character.
  bool Pending() const { return need_ != 0; }

 private:
  void Start(int need, char32_t value, uint8_t low, uint8_t high) {
    need_ = need;
    value_ = value;
    low_ = low;
    high_ = high;
  }

  int need_ = 0;
  char32_t value_ = 0;
  uint8_t low_ = 0x80;
  uint8_t high_ = 0xBF;
};

}  // namespace vantile
