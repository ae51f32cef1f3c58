// SPDX-License-Identifier: GPL-3.0-or-later
// The start directory and the file names built on it.
#include "settings/app_dir.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "platform/app_error.h"

namespace vantile {

namespace fs = std::filesystem;

// Holds no value until TakeAppDir runs; the four name functions read it anew at each call and
// check nothing, so that call has to come first.
fs::path AppDir;

namespace {

fs::path InAppDir(std::string_view name) {
  // Joined in the platform's native character type, so the directory's own characters go through
  // no conversion.
  fs::path::string_type joined = AppDir.native();
  joined += fs::path::preferred_separator;
  joined += fs::path(name).native();
  return fs::path(std::move(joined));
}

}  // namespace

void TakeAppDir() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  // Thrown before the assignment, so a failed call leaves the earlier AppDir in place.
  if (error) throw AppError("Unable to read the current directory: " + error.message());
  AppDir = std::move(current);
}

fs::path SettingsFileName() { return InAppDir("VANTILE1.INI"); }
fs::path IntroFileName() { return InAppDir("intro"); }
fs::path PlayFileName() { return InAppDir("~vantile.tmp"); }
fs::path RecoveryFileName() { return InAppDir("~vantile.recover"); }

}  // namespace vantile
