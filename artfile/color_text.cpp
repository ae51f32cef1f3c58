// Colour code text: collecting it and turning it into palette indexes.
#include "artfile/color_text.h"

#include "model/art_buffer.h"
#include "model/color_codes.h"

namespace vantile {

void ColorText::ApplyTo(uint8_t& fore, uint8_t& back) const {
  if (Empty()) {
    fore = BlankCell.Fore;
    back = BlankCell.Back;
    return;
  }
  if (fore_.Present) fore = IrcToColorIndex(fore_.Value);
  if (back_.Present) back = IrcToColorIndex(back_.Value);
}

void ParseColorPair(std::string_view text, uint8_t& fore, uint8_t& back) {
  ColorText color_text;
  for (const char ch : text) color_text.Append(static_cast<uint8_t>(ch));
  color_text.ApplyTo(fore, back);
}

}  // namespace vantile
