// SPDX-License-Identifier: GPL-3.0-or-later
// The one step that puts a written file on the disk, whatever its format.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/prompter.h"
#include "platform/replacing_file.h"

namespace vantile {

// Writes bytes as the whole of file, replacing what was there only once the new file is on the
// disk; links says what a symbolic link in the file's place stands for. When the file cannot be
// created (a folder, a FIFO or a device in its place, a folder that is not there, no
// permission), shows "File creation recused by Operating System." with the file's name and the
// system's reason on a second line, and returns false; a write error throws AppError naming the
// file and leaves the old file as it was.
bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes, Prompter& prompter,
                    LinkUse links = LinkUse::Follow);

}  // namespace vantile
