// SPDX-License-Identifier: GPL-3.0-or-later
// Extensions compared without regard to case, over the name as the system spells it.
#include "artfile/file_extension.h"

#include <algorithm>
#include <string>

namespace vantile {

bool HasExtension(const std::filesystem::path& file, std::string_view extension) {
  const std::string name = file.string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view own = std::string_view(name).substr(dot);
  // "/" is the separator here and a second one on Windows.
  if (own.find_first_of("\\:/") != std::string_view::npos) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return own.size() == extension.size() &&
         std::equal(own.begin(), own.end(), extension.begin(),
                    [&](char a, char b) { return lower(a) == b; });
}

}  // namespace vantile
