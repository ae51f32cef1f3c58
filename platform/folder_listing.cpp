// Folder listings and mount points for the file panel.
#include "platform/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifndef _WIN32
#include <mntent.h>
#endif

namespace vantile {
namespace {

namespace fs = std::filesystem;

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool Within(const fs::path& folder, const fs::path& mount_point) {
  const std::string f = folder.lexically_normal().string();
  const std::string m = mount_point.lexically_normal().string();
  if (m == "/") return true;
  return f == m || (f.size() > m.size() && f.compare(0, m.size(), m) == 0 && f[m.size()] == '/');
}

}  // namespace

FolderListing ListFolder(const fs::path& folder) {
  FolderListing listing;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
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
  std::vector<fs::path> levels;
  fs::path level;
  for (const fs::path& part : folder.lexically_normal()) {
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
  if (!home.empty()) add(MountPointOf(mount_points, home));
  for (const fs::path& p : mount_points) {
    const std::string s = p.string();
    for (const char* removable : {"/media/", "/run/media/", "/mnt/"}) {
      if (s.rfind(removable, 0) == 0 && s.size() > std::string_view(removable).size()) add(p);
    }
  }
  return picked;
}

fs::path MountPointOf(const std::vector<fs::path>& mount_points, const fs::path& folder) {
  fs::path best = "/";
  for (const fs::path& m : mount_points) {
    if (Within(folder, m) && m.string().size() > best.string().size()) best = m;
  }
  return best;
}

std::vector<fs::path> MachineDrives() {
  const char* home = std::getenv("HOME");
  return PickableMountPoints(ReadMountPoints(), home ? fs::path(home) : fs::path());
}

}  // namespace vantile
