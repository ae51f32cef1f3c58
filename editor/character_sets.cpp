// SPDX-License-Identifier: GPL-3.0-or-later
// The F-keys' sets as text and the keys that type and choose them.
#include "editor/character_sets.h"

#include "model/utf8.h"

namespace vantile {

bool CanBeInSet(char32_t ch) {
  // The upper range drops DEL, the C1 controls and the no-break space U+00A0.
  return IsScalarValue(ch) && ch > U' ' && !(ch >= 0x7F && ch <= 0xA0);
}

CharacterSet CharacterSetOf(std::string_view utf8, const CharacterSet& fallback) {
  CharacterSet set = fallback;
  Utf8Decoder decoder;
  size_t place = 0;
  char32_t ch = 0;
  for (const char byte : utf8) {
    // Text past the tenth place is ignored, which also keeps the write below inside the array.
    if (place == set.size()) break;
    const auto step = decoder.Push(static_cast<uint8_t>(byte), ch);
    if (step == Utf8Decoder::Step::More) continue;
    if (step == Utf8Decoder::Step::Char && CanBeInSet(ch)) set[place] = ch;
    // A malformed or refused character still uses up its place, so later ones keep theirs: "A B"
    // sets places 0 and 2 and leaves the fallback's at 1.
    ++place;
  }
  return set;
}

std::string CharacterSetText(const CharacterSet& set) {
  std::string text;
  for (const char32_t ch : set) AppendUtf8(text, ch);
  return text;
}

std::optional<FKeyAction> FKeyActionFor(int fkey, ShiftState shift) {
  if (fkey < 1 || fkey > CharacterSetSize || shift.Alt) return std::nullopt;
  if (!shift.Ctrl) {
    if (shift.Shift) return std::nullopt;
    return FKeyAction{FKeyAction::Kind::Type, fkey - 1};
  }
  // Ctrl+Shift+F3 gives 2 + 10 = 12, which SetKeyText turns back into the same key.
  return FKeyAction{FKeyAction::Kind::ChooseSet, fkey - 1 + (shift.Shift ? 10 : 0)};
}

std::string SetKeyText(int set) {
  return std::string(set >= 10 ? "Ctrl+Shift+F" : "Ctrl+F") + std::to_string(set % 10 + 1);
}

}  // namespace vantile
