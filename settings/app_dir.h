// SPDX-License-Identifier: GPL-3.0-or-later
// The start directory AppDir and the names of the program's own files in it.
#pragma once

#include <filesystem>

namespace vantile {

// The process's current directory as LoadSettings found it; empty until then. It stays put while
// the file panel moves the current directory around.
extern std::filesystem::path AppDir;

// Sets AppDir to the current directory. Throws AppError when the system cannot tell it (the
// directory was removed, say).
void TakeAppDir();

// AppDir, the platform's separator and the fixed name, joined as they are: a root start directory
// gives a doubled separator, which names the same file in the root.
std::filesystem::path SettingsFileName();
std::filesystem::path IntroFileName();
std::filesystem::path PlayFileName();
// The picture's recovery copy (editor/recovery_copy.h).
std::filesystem::path RecoveryFileName();

}  // namespace vantile
