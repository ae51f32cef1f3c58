// SPDX-License-Identifier: GPL-3.0-or-later
// Files written through a replacing file, with the message the user sees when there is none.
#include "artfile/file_writing.h"

#include <optional>
#include <string>
#include <system_error>

namespace vantile {

bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes, Prompter& prompter,
                    LinkUse links) {
  std::error_code error;
  std::optional<ReplacingFile> out = ReplacingFile::Create(file, error, links);
  if (!out) {
    ShowError(prompter, "File creation recused by Operating System.\n" + file.string() + ": " +
                            error.message());
    return false;
  }
  out->Write(bytes);
  out->Commit();
  return true;
}

}  // namespace vantile
