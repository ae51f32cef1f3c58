// SPDX-License-Identifier: GPL-3.0-or-later
// A limit on the size of files this process writes, for as long as the object lives: writes past
// it fail as on a full disk, without any privileges, once the process has the programs' own signal
// setting.
#pragma once

#include <sys/resource.h>

#include "platform/replacing_file.h"

namespace vantile {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    IgnoreFileSizeSignal();  // as the programs do at start
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_limit_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
};

}  // namespace vantile
