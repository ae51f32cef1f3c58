// SPDX-License-Identifier: GPL-3.0-or-later
// The initial directory as the setup dialog stores it.
#include "settings/initial_dir.h"

#include "settings/settings.h"

namespace vantile {

std::string CollapseTrailingSeparators(std::string text) {
  while (text.size() >= 2 && text[text.size() - 1] == PathSeparator &&
         text[text.size() - 2] == PathSeparator) {
    text.pop_back();
  }
  return text;
}

std::string InitialDirFromField(std::string_view text) {
  constexpr size_t capacity = decltype(TSettings::InitialDir)::Capacity;
  std::string dir(text.substr(0, capacity));
  dir += PathSeparator;
  return CollapseTrailingSeparators(std::move(dir)).substr(0, capacity);
}

}  // namespace vantile
