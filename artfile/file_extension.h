// SPDX-License-Identifier: GPL-3.0-or-later
// The extension of a file's name, as the readers and the writers' table tell formats by it.
#pragma once

#include <filesystem>
#include <string_view>

namespace vantile {

// Whether the name ends in extension (".ans", lower case) in any case (ART.ANS too). The
// extension runs from the last "." to the end of the name when no "\", ":" or path separator
// follows that "."; so a file in a folder named dir.ans has none.
bool HasExtension(const std::filesystem::path& file, std::string_view extension);

}  // namespace vantile
