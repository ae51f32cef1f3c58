// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture says about itself besides its cells: the title, author, group and comments that
// ANSI art carries in its SAUCE record, kept so that a saved picture carries them again.
#pragma once

#include <string>

namespace vantile {

// Text in UTF-8, as the dialog shows it; the record's own limits (title 35, author 20 and group
// 20 characters, comments in lines of 64) are for its writer to keep.
struct PictureInfo {
  std::string Title;
  std::string Author;
  std::string Group;
  std::string Comments;  // lines separated by "\n"
  std::string Date;      // CCYYMMDD as the loaded record gave it; empty for a new picture

  bool Empty() const { return *this == PictureInfo{}; }
  friend bool operator==(const PictureInfo&, const PictureInfo&) = default;
};

}  // namespace vantile
