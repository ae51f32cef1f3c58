// What the file panel lists: the folders and files of a directory, the levels of its path, and
// the mounted file systems a person would pick in place of drive letters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

struct FolderListing {
  std::vector<std::string> Folders;  // subdirectories, by name
  std::vector<std::string> Files;    // plain files, by name
};

// Hidden entries (names starting with ".") are left out; both lists are sorted by name without
// regard to case. A folder that cannot be read lists nothing.
FolderListing ListFolder(const std::filesystem::path& folder);

// "/home/ann/art" gives "/", "/home", "/home/ann", "/home/ann/art".
std::vector<std::filesystem::path> PathLevels(const std::filesystem::path& folder);

// From the system's mount table (the text of /proc/self/mounts): the root, the file system that
// holds the home folder, and removable media (mounted under /media, /run/media or /mnt), each
// once, in that order.
std::vector<std::filesystem::path> PickableMountPoints(std::string_view mount_table,
                                                       const std::filesystem::path& home);

// The mount point among these that holds the folder: the longest that is a prefix of it.
std::filesystem::path MountPointOf(const std::vector<std::filesystem::path>& mount_points,
                                   const std::filesystem::path& folder);

}  // namespace vantile
