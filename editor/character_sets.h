// SPDX-License-Identifier: GPL-3.0-or-later
// The F-keys' sets of characters: twenty sets of ten, F1 to F10 typing the chosen set's, Ctrl and
// Ctrl+Shift with them choosing the set; kept as UTF-8 text in the settings file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid_input.h"

namespace vantile {

inline constexpr int CharacterSetCount = 20;
inline constexpr int CharacterSetSize = 10;
using CharacterSet = std::array<char32_t, CharacterSetSize>;
using CharacterSets = std::array<CharacterSet, CharacterSetCount>;

// Whether a set can hold ch: a character to type, neither a control code nor a blank.
bool CanBeInSet(char32_t ch);

// The set of a settings text: its first ten characters; where it holds fewer, or a character no
// set can hold, fallback's in their place.
CharacterSet CharacterSetOf(std::string_view utf8, const CharacterSet& fallback);
std::string CharacterSetText(const CharacterSet& set);

// What an F-key does on the canvas: F1 to F10 type the set's character at that place (Key 0 to
// 9), Ctrl with them chooses set 1 to 10 and Ctrl+Shift set 11 to 20 (Set 0 to 19). Alt, Shift
// alone and other F-keys do nothing.
struct FKeyAction {
  enum class Kind { Type, ChooseSet };
  Kind What;
  int Index;

  friend bool operator==(const FKeyAction&, const FKeyAction&) = default;
};
std::optional<FKeyAction> FKeyActionFor(int fkey, ShiftState shift);

// "Ctrl+F3", "Ctrl+Shift+F1": the key that chooses a set, as the picker names it.
std::string SetKeyText(int set);

}  // namespace vantile
