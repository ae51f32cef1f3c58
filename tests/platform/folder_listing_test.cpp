// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <mntent.h>

#include <algorithm>
#include <cstdio>

#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Checks folder listing, path splitting and mount point selection, partly on real files and tables
// in a scratch folder and partly on plain lists of paths. ReadMountPoints turns a table into
// paths, PickableMountPoints thins such a list out for a given home folder, and MountPointOf finds
// the entry that a path belongs to. MachineDrives is checked as a whole, on the system's own table
// and on small written ones.
TEST(FolderListing, PlainFilesAndFoldersSortedWithoutRegardToCase) {
  ScratchDir dir;
  for (const char* folder : {"zeta", "Alpha", ".hidden-folder", "beta"}) {
    fs::create_directory(dir / folder);
  }
  // Names that begin with a dot are left out of both lists, folders and files alike.
  for (const char* file : {"b.txt", "A.ans", ".secret", "c.TXT", "a.txt"}) {
    WriteBytes(dir / file, "x");
  }
  // The relative target resolves against the link's own folder, so this leads to b.txt and is
  // listed as a file under the link's name.
  fs::create_symlink("b.txt", dir / "link-to-b");
  const FolderListing listing = ListFolder(dir.Path());
  // Removed before the checks, so the listing must hold its own names, and the last check has a
  // folder that no longer exists.
  fs::remove_all(dir.Path());
  EXPECT_EQ(listing.Folders, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(listing.Files,
            (std::vector<std::string>{"A.ans", "a.txt", "b.txt", "c.TXT", "link-to-b"}));
  EXPECT_TRUE(ListFolder(dir.Path()).Files.empty());  // gone: nothing to list
}

TEST(FolderListing, PathLevels) {
  EXPECT_EQ(PathLevels("/home/ann/art"),
            (std::vector<fs::path>{"/", "/home", "/home/ann", "/home/ann/art"}));
  EXPECT_EQ(PathLevels("/"), (std::vector<fs::path>{"/"}));
  // The levels come from the tidied path: b and the .. after it cancel out, and the trailing slash
  // adds no level.
  EXPECT_EQ(PathLevels("/a/b/../c/"), (std::vector<fs::path>{"/", "/a", "/a/c"}));
}

// The table as getmntent reads it: written by addmntent, which escapes the blank in a name.
TEST(FolderListing, ReadsMountPointsWithTheTablesEscapesUndone) {
  const ScratchDir dir;
  const fs::path table = dir / "mtab";
  FILE* out = setmntent(table.c_str(), "w");
  ASSERT_NE(out, nullptr);
  const struct {
    const char* Device;
    const char* Dir;
    const char* Type;
  } entries[] = {
      {"/dev/sda1", "/", "ext4"},
      {"proc", "/proc", "proc"},
      {"/dev/sdb1", "/media/ann/MY STICK", "vfat"},
      {"/dev/sdc1", "/mnt/back\\slash", "ext4"},
  };
  for (const auto& e : entries) {
    // The fields of mntent are plain char*, hence the casts; addmntent only reads them. The two
    // zeros are the dump frequency and the fsck pass.
    mntent entry{const_cast<char*>(e.Device),
                 const_cast<char*>(e.Dir),
                 const_cast<char*>(e.Type),
                 const_cast<char*>("rw"),
                 0,
                 0};
    ASSERT_EQ(addmntent(out, &entry), 0);
  }
  // Closing flushes the stream; read any earlier, the table could still be incomplete.
  endmntent(out);
  const std::string text = ReadBytes(table);
  const auto read = ReadMountPoints(table);
  fs::remove(table);
  // 040 is octal for 32, the blank. The plain blank at the end of the searched text is the one
  // that separates the fields.
  EXPECT_NE(text.find("/media/ann/MY\\040STICK "), std::string::npos) << text;
  // Reading does not filter: /proc is still here, and only PickableMountPoints drops it.
  EXPECT_EQ(read, (std::vector<fs::path>{"/", "/proc", "/media/ann/MY STICK", "/mnt/back\\slash"}));
  EXPECT_TRUE(ReadMountPoints(table).empty());  // gone: nothing to read
}

TEST(FolderListing, MountPointsAPersonWouldPick) {
  const std::vector<fs::path> mounted = {
      "/",
      "/proc",
      "/run",
      "/home",
      "/media/ann/MY STICK",
      "/run/media/ann/CARD",
      "/mnt/backup",
      "/media/ann/MY STICK",  // mounted twice
  };
  const auto picked = PickableMountPoints(mounted, "/home/ann");
  // /proc and /run go, while the card mounted below /run stays; the stick mounted twice appears
  // once, and the table's order is kept.
  EXPECT_EQ(picked, (std::vector<fs::path>{"/", "/home", "/media/ann/MY STICK",
                                           "/run/media/ann/CARD", "/mnt/backup"}));
  EXPECT_EQ(PickableMountPoints({"/"}, "/root"), (std::vector<fs::path>{"/"}));
  // /media and /mnt are dropped when they are mount points themselves, with or without a trailing
  // slash.
  EXPECT_EQ(PickableMountPoints({"/", "/media", "/mnt/"}, ""), (std::vector<fs::path>{"/"}));
  // Both / and /home contain this path, and the deeper one wins.
  EXPECT_EQ(MountPointOf(picked, "/home/ann/art"), fs::path("/home"));
  // Whole path components count: /homework starts with the text /home but does not lie in it.
  EXPECT_EQ(MountPointOf(picked, "/homework"), fs::path("/"));
  EXPECT_EQ(MountPointOf(picked, "/media/ann/MY STICK/pics"), fs::path("/media/ann/MY STICK"));
}

// The system's own table, as the drive box reads it: the root first, mounted or not.
TEST(FolderListing, TheMachinesDrivesComeFromTheSystemsTable) {
  const auto mounted = ReadMountPoints();
  const auto drives = MachineDrives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front(), fs::path("/"));
  EXPECT_EQ(std::count(drives.begin(), drives.end(), fs::path("/")), 1);
  for (const fs::path& drive : drives) {
    // The root is skipped because it is in the list even when the table has no line for it.
    if (drive == "/") continue;
    EXPECT_NE(std::find(mounted.begin(), mounted.end(), drive), mounted.end()) << drive;
  }
}

// In a chroot the root is no mount point, so the table has no line for it; with the root bound
// onto itself it has two. The drive box holds the root once, first, either way.
TEST(FolderListing, TheDrivesHoldTheRootOnceWhateverTheTableSays) {
  const ScratchDir dir;
  const struct {
    const char* Name;
    const char* Table;
  } cases[] = {
      {"chroot",
       "proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\n"
       "/dev/sdb1 /media/ann/STICK vfat rw 0 0\n"},
      {"root bound onto itself",
       "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/ann/STICK vfat rw 0 0\n"
       "/dev/sda1 / ext4 rw 0 0\n"},
      {"stick first", "/dev/sdb1 /media/ann/STICK vfat rw 0 0\nproc /proc proc rw 0 0\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "mounts", c.Table);
    EXPECT_EQ(MachineDrives(dir / "mounts"), (std::vector<fs::path>{"/", "/media/ann/STICK"}))
        << c.Name;
  }
  // A table that cannot be read counts as empty, which leaves just the root.
  EXPECT_EQ(MachineDrives(dir / "no such table"), (std::vector<fs::path>{"/"}));
}

}  // namespace
}  // namespace vantile
