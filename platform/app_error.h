// SPDX-License-Identifier: GPL-3.0-or-later
// The one exception type of the program: an unexpected failure (an I/O error, a settings entry that
// cannot be written) that only the application's general handler catches and shows.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vantile {

class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reason given for a file that exists but is no regular file (a FIFO, a device, a socket):
// a picture is read only from, and saved only onto, regular files.
inline std::error_code NotARegularFile() {
  class Category : public std::error_category {
   public:
    const char* name() const noexcept override { return "vantile file kind"; }
    std::string message(int) const override { return "Not a regular file"; }
  };
  static const Category category;
  return {1, category};
}

// "<what> <file>: <the system's message>", for errors while reading or writing a file.
inline AppError FileError(const std::string& what, const std::filesystem::path& file,
                          std::error_code error) {
  return AppError(what + " " + file.string() + ": " + error.message());
}

}  // namespace vantile
