// How the setup dialog turns the typed initial directory into the stored setting.
#pragma once

#include <string>
#include <string_view>

namespace vantile {

// The platform's path separator, as the settings texts spell it.
inline constexpr char PathSeparator = '/';

// Any run of separators at the end of the text reduced to one.
std::string CollapseTrailingSeparators(std::string text);

// The first 40 characters of the field, one separator appended, the final run of separators
// collapsed, and cut to the setting's 40 characters again.
std::string InitialDirFromField(std::string_view text);

}  // namespace vantile
