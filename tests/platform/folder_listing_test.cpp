#include "platform/folder_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace vantile {
namespace {

namespace fs = std::filesystem;

TEST(FolderListing, PlainFilesAndFoldersSortedWithoutRegardToCase) {
  const fs::path dir = fs::temp_directory_path() / ("vantile-listing-" + std::to_string(getpid()));
  fs::remove_all(dir);
  for (const char* folder : {"zeta", "Alpha", ".hidden-folder", "beta"}) {
    fs::create_directories(dir / folder);
  }
  for (const char* file : {"b.txt", "A.ans", ".secret", "c.TXT", "a.txt"}) {
    std::ofstream(dir / file) << "x";
  }
  fs::create_symlink("b.txt", dir / "link-to-b");
  const FolderListing listing = ListFolder(dir);
  fs::remove_all(dir);
  EXPECT_EQ(listing.Folders, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(listing.Files,
            (std::vector<std::string>{"A.ans", "a.txt", "b.txt", "c.TXT", "link-to-b"}));
  EXPECT_TRUE(ListFolder(dir).Files.empty());  // gone: nothing to list
}

TEST(FolderListing, PathLevels) {
  EXPECT_EQ(PathLevels("/home/ann/art"),
            (std::vector<fs::path>{"/", "/home", "/home/ann", "/home/ann/art"}));
  EXPECT_EQ(PathLevels("/"), (std::vector<fs::path>{"/"}));
  EXPECT_EQ(PathLevels("/a/b/../c/"), (std::vector<fs::path>{"/", "/a", "/a/c"}));
}

TEST(FolderListing, MountPointsAPersonWouldPick) {
  const char* table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sdb1 /media/ann/MY\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /run/media/ann/CARD exfat rw 0 0\n"
      "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
      "/dev/sdb1 /media/ann/MY\\040STICK vfat rw 0 0\n";
  const auto picked = PickableMountPoints(table, "/home/ann");
  EXPECT_EQ(picked, (std::vector<fs::path>{"/", "/home", "/media/ann/MY STICK",
                                           "/run/media/ann/CARD", "/mnt/backup"}));
  EXPECT_EQ(PickableMountPoints("/dev/sda1 / ext4 rw 0 0\n", "/root"),
            (std::vector<fs::path>{"/"}));
  EXPECT_EQ(MountPointOf(picked, "/home/ann/art"), fs::path("/home"));
  EXPECT_EQ(MountPointOf(picked, "/homework"), fs::path("/"));
  EXPECT_EQ(MountPointOf(picked, "/media/ann/MY STICK/pics"), fs::path("/media/ann/MY STICK"));
}

}  // namespace
}  // namespace vantile
