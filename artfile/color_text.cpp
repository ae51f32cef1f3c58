// SPDX-License-Identifier: GPL-3.0-or-later
// Colour code text: collecting it and turning it into palette indexes.
#include "artfile/color_text.h"

#include "model/art_buffer.h"
#include "model/color_codes.h"

namespace vantile {

void ParseColorPair(std::string_view text, uint8_t& fore, uint8_t& back) {
  ColorText color_text;
  for (const char ch : text) {
    const auto byte = static_cast<uint8_t>(ch);
    if (byte == ',' ? color_text.TakesComma()
                    : (byte >= '0' && byte <= '9' && color_text.TakesDigit()))
      color_text.Append(byte);
  }
  color_text.ApplyTo(fore, back, {BlankCell.Fore, BlankCell.Back});
}

}  // namespace vantile
