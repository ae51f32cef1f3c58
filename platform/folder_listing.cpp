// SPDX-License-Identifier: GPL-3.0-or-later
// Folder listings and mount points for the file panel.
#include "platform/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <mntent.h>
#endif

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Gathers what a file panel needs to move around: the entries of a folder, the levels of its path
// and the drives to choose from. Outside Windows, MachineDrives reads the mount table, and
// PickableMountPoints narrows it down, with MountPointOf finding the mount that holds the home
// folder. A folder or table that cannot be opened gives an empty list, not an error.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Part by part, so that "/media/a" does not hold "/media/ab"; a drive root "C:\\" holds its drive.
bool Within(const fs::path& folder, const fs::path& mount_point) {
  // Resolves "." and ".." in the text alone; symbolic links are not followed.
  const fs::path f = folder.lexically_normal();
  const fs::path m = mount_point.lexically_normal();
  auto fi = f.begin();
  for (auto mi = m.begin(); mi != m.end(); ++mi, ++fi) {
    if (mi->empty()) continue;  // the trailing separator of "/media/a/"
    if (fi == f.end() || *fi != *mi) return false;
  }
  return true;
}

}  // namespace

FolderListing ListFolder(const fs::path& folder) {
  FolderListing listing;
  std::error_code error;
  // An error while stepping ends the loop, and the entries read so far are kept.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Kept apart from error, so that an entry whose type cannot be read is skipped without ending
    // the listing.
    std::error_code type_error;
    if (it->is_directory(type_error))
      listing.Folders.push_back(name);
    else if (it->is_regular_file(type_error))
      listing.Files.push_back(name);
  }
  std::sort(listing.Folders.begin(), listing.Folders.end(), LessIgnoringCase);
  std::sort(listing.Files.begin(), listing.Files.end(), LessIgnoringCase);
  return listing;
}

std::vector<fs::path> PathLevels(const fs::path& folder) {
  const fs::path normal = folder.lexically_normal();
  std::vector<fs::path> levels;
  // The root is one level, drive and separator together on Windows ("C:\\").
  fs::path level = normal.root_path();
  if (!level.empty()) levels.push_back(level);
  for (const fs::path& part : normal.relative_path()) {
    // A trailing separator leaves an empty last part: "/media/a/" gives "/", "/media" and
    // "/media/a", with no fourth level.
    if (part.empty()) continue;
    level /= part;
    levels.push_back(level);
  }
  return levels;
}

std::vector<fs::path> ReadMountPoints(const fs::path& table) {
  std::vector<fs::path> mount_points;
#ifndef _WIN32
  FILE* file = setmntent(table.c_str(), "r");
  if (!file) return mount_points;
  while (const mntent* entry = getmntent(file)) mount_points.emplace_back(entry->mnt_dir);
  endmntent(file);
#else
  (void)table;
#endif
  return mount_points;
}

std::vector<fs::path> PickableMountPoints(const std::vector<fs::path>& mount_points,
                                          const fs::path& home) {
  std::vector<fs::path> picked{"/"};
  auto add = [&](const fs::path& p) {
    if (std::find(picked.begin(), picked.end(), p) == picked.end()) picked.push_back(p);
  };
  // If home lies on the root file system this yields "/" again, which add drops.
  if (!home.empty()) add(MountPointOf(mount_points, home));
  for (const fs::path& p : mount_points) {
    const std::string s = p.string();
    for (const char* removable : {"/media/", "/run/media/", "/mnt/"}) {
      // rfind at position 0 tests for a prefix; the size check refuses the bare prefix itself.
      if (s.rfind(removable, 0) == 0 && s.size() > std::string_view(removable).size()) add(p);
    }
  }
  return picked;
}

fs::path MountPointOf(const std::vector<fs::path>& mount_points, const fs::path& folder) {
  fs::path best = "/";
  for (const fs::path& m : mount_points) {
    // The longest match is the innermost mount: for "/home/me/art", "/home" wins over "/".
    if (Within(folder, m) && m.string().size() > best.string().size()) best = m;
  }
  return best;
}

std::vector<fs::path> MachineDrives(const fs::path& table) {
#ifdef _WIN32
  (void)table;
  // The drive letters the system has, as roots: "C:\\".
  std::vector<fs::path> drives;
  const DWORD letters = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 stands for A, so bit 2 gives "C:\".
    if (letters & (DWORD{1} << i))
      drives.emplace_back(std::wstring{wchar_t(L'A' + i), L':', L'\\'});
  }
  return drives;
#else
  const char* home = std::getenv("HOME");
  // HOME may be unset, and a path cannot be built from a null pointer; the empty path skips the
  // home step.
  return PickableMountPoints(ReadMountPoints(table), home ? fs::path(home) : fs::path());
#endif
}

}  // namespace vantile
