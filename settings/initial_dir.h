// SPDX-License-Identifier: GPL-3.0-or-later
// How the setup dialog turns the typed initial directory into the stored setting.
#pragma once

#include <string>
#include <string_view>

namespace vantile {

// The separator the setting gets appended: "/" on every platform, since Windows' file functions
// take it too.
inline constexpr char PathSeparator = '/';

// Any run of separators at the end of the text reduced to one.
std::string CollapseTrailingSeparators(std::string text);

// The first 40 characters of the field, one separator appended, the final run of separators
// collapsed, and cut to the setting's 40 characters again.
std::string InitialDirFromField(std::string_view text);

}  // namespace vantile
