// The text of a colour code while the reader collects it, and what it does to the colours.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantile {

// The digits and the comma of a colour code; in ANSI files also the text of an escape sequence,
// which may be of any length. Only what the reader asks about it is kept, so its size is fixed:
// whether it is empty, holds a comma, or is a complete code, and the value of each part modulo 16.
class ColorText {
 public:
  void Clear() { *this = ColorText(); }
  // Inline: the reader appends every digit of a file.
  void Append(uint8_t byte) {
    if (length_ < LengthCap) ++length_;
    if (byte == ',' && !has_comma_) {
      has_comma_ = true;
      return;
    }
    (has_comma_ ? back_ : fore_).Append(byte);
  }

  bool Empty() const { return length_ == 0; }
  bool HasComma() const { return has_comma_; }
  // Two foreground digits, or five bytes with the comma: a code that takes no further digit.
  bool Complete() const { return length_ == (has_comma_ ? 5 : 2); }

  // Empty text means black on white. Otherwise the part before the first comma sets the
  // foreground and the part after it the background, each by its IRC colour number; a missing or
  // empty part leaves its colour alone.
  void ApplyTo(uint8_t& fore, uint8_t& back) const;

 private:
  // A part's value is the number that its leading digits spell, modulo 16 (all a colour number
  // can mean); whatever follows the first non-digit is ignored.
  struct Part {
    bool Present = false;
    bool InDigits = true;
    uint8_t Value = 0;

    void Append(uint8_t byte) {
      Present = true;
      if (!InDigits) return;
      if (byte < '0' || byte > '9') {
        InDigits = false;
        return;
      }
      Value = static_cast<uint8_t>((Value * 10 + (byte - '0')) % 16);
    }
  };

  // Counts up to one past the longest complete code; longer texts all behave alike.
  static constexpr uint8_t LengthCap = 6;

  uint8_t length_ = 0;
  bool has_comma_ = false;
  Part fore_;
  Part back_;
};

// Applies the colour code text to fore and back (palette indexes), as ColorText::ApplyTo.
void ParseColorPair(std::string_view text, uint8_t& fore, uint8_t& back);

}  // namespace vantile
