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

// "<what> <file>: <the system's message>", for errors while reading or writing a file.
inline AppError FileError(const std::string& what, const std::filesystem::path& file,
                          std::error_code error) {
  return AppError(what + " " + file.string() + ": " + error.message());
}

}  // namespace vantile
