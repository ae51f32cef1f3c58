// SPDX-License-Identifier: GPL-3.0-or-later
// The digits and the comma of a colour code while the reader collects it, and what the code does
// to the colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/art_buffer.h"
#include "model/color_codes.h"

namespace vantile {

// The colours a line starts with, which the colour number 99 and the plain code stand for.
struct LineColors {
  uint8_t Fore;
  uint8_t Back;
};

// A colour code takes at most two foreground digits, then a comma and at most two background
// digits, as IRC clients read it.
class ColorText {
 public:
  void Clear() { *this = ColorText(); }

  // Whether the code takes this digit or comma; a comma only after the foreground digits, and the
  // reader appends it only once a digit follows it.
  bool TakesDigit() const { return (has_comma_ ? back_ : fore_).Digits < 2; }
  bool TakesComma() const { return !has_comma_ && fore_.Digits > 0; }
  void Append(uint8_t byte) {
    if (byte == ',') {
      has_comma_ = true;
      return;
    }
    Part& part = has_comma_ ? back_ : fore_;
    part.Value = static_cast<uint8_t>(part.Value * 10 + (byte - '0'));
    ++part.Digits;
  }

  bool Empty() const { return fore_.Digits == 0 && !has_comma_; }
  bool HasComma() const { return has_comma_; }

  // Empty text means black on white. Otherwise each part that holds digits sets its colour by its
  // IRC colour number, 99 being the line's start colour; a missing part leaves its colour alone.
  // Inline: the reader applies every colour code of a file.
  void ApplyTo(uint8_t& fore, uint8_t& back, LineColors start) const {
    if (Empty()) {
      fore = BlankCell.Fore;
      back = BlankCell.Back;
      return;
    }
    if (fore_.Digits > 0) fore = Color(fore_, start.Fore);
    if (back_.Digits > 0) back = Color(back_, start.Back);
  }

 private:
  struct Part {
    uint8_t Digits = 0;
    uint8_t Value = 0;
  };

  static uint8_t Color(Part part, uint8_t line_start) {
    return part.Value == IrcDefaultColor ? line_start : IrcToColorIndex(part.Value);
  }

  bool has_comma_ = false;
  Part fore_;
  Part back_;
};

// Applies the colour code text ("4", "04,12", "" for a lone Ctrl-C) to fore and back (palette
// indexes) for a line that starts black on white. Digits beyond what a code takes are ignored.
void ParseColorPair(std::string_view text, uint8_t& fore, uint8_t& back);

}  // namespace vantile
