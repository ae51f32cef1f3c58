// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that this process cannot write for as long as the object lives, as on a read-only
// medium: its permissions say so, and a process of root, which writes anywhere, acts as nobody
// meanwhile (its saved user stays root, so it comes back).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace vantile {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    using enum std::filesystem::perms;
    std::filesystem::permissions(
        folder_, owner_read | owner_exec | group_read | group_exec | others_read | others_exec);
    if (geteuid() == 0) as_nobody_ = seteuid(NobodyId) == 0;
  }
  ~ReadOnlyFolder() {
    // A test process that cannot become root again would go on as someone else.
    if (as_nobody_ && seteuid(0) != 0) std::abort();
    using enum std::filesystem::perms;
    std::filesystem::permissions(folder_,
                                 owner_all | group_read | group_exec | others_read | others_exec);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  static constexpr uid_t NobodyId = 65534;

  std::filesystem::path folder_;
  bool as_nobody_ = false;
};

}  // namespace vantile
