// Colour code text: collecting it and turning it into palette indexes.
#include "artfile/color_text.h"

#include "model/color_codes.h"

namespace vantile {

void ColorText::Part::Append(uint8_t byte) {
  present = true;
  if (!in_digits) return;
  if (byte < '0' || byte > '9') {
    in_digits = false;
    return;
  }
  value = static_cast<uint8_t>((value * 10 + (byte - '0')) % 16);
}

void ColorText::Append(uint8_t byte) {
  if (length_ < kLengthCap) ++length_;
  if (byte == ',' && !has_comma_) {
    has_comma_ = true;
    return;
  }
  (has_comma_ ? back_ : fore_).Append(byte);
}

void ColorText::ApplyTo(uint8_t& fore, uint8_t& back) const {
  if (Empty()) {
    fore = 0;
    back = 15;
    return;
  }
  if (fore_.present) fore = IrcToColorIndex(fore_.value);
  if (back_.present) back = IrcToColorIndex(back_.value);
}

void ParseColorPair(std::string_view text, uint8_t& fore, uint8_t& back) {
  ColorText color_text;
  for (const char ch : text) color_text.Append(static_cast<uint8_t>(ch));
  color_text.ApplyTo(fore, back);
}

}  // namespace vantile
