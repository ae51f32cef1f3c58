// SPDX-License-Identifier: GPL-3.0-or-later
// What the file panel lists: the folders and files of a directory, the levels of its path, and
// the mounted file systems a person would pick in place of drive letters.
#pragma once

#include <filesystem>
#include <string>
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

// The mount points a mount table file lists, in its order, read with getmntent (which undoes the
// table's octal escapes of blanks and backslashes). A table that cannot be read lists nothing;
// so does every table on Windows, which names its drives by letter.
std::vector<std::filesystem::path> ReadMountPoints(
    const std::filesystem::path& table = "/proc/self/mounts");

// Of those mount points: the root, the one that holds the home folder, and removable media
// (mounted under /media, /run/media or /mnt), each once, in that order.
std::vector<std::filesystem::path> PickableMountPoints(
    const std::vector<std::filesystem::path>& mount_points, const std::filesystem::path& home);

// What the drive box lists on this machine: the pickable mount points of the system's table, with
// the home folder from $HOME. The root comes first even where the table has no line for it, as in
// a chroot, whose root is no mount point.
std::vector<std::filesystem::path> MachineDrives(
    const std::filesystem::path& table = "/proc/self/mounts");

// The mount point among these that holds the folder: the longest that is a prefix of it.
std::filesystem::path MountPointOf(const std::vector<std::filesystem::path>& mount_points,
                                   const std::filesystem::path& folder);

}  // namespace vantile
