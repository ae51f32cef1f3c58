#include "artfile/art_writer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "model/save_region.h"
#include "platform/app_error.h"
#include "tests/fakes/file_size_limit.h"

namespace vantile {
namespace {

using namespace testing_art;

class ArtWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }
  // Cells along row from column 0.
  static void PaintRow(int row, const std::vector<TArtCell>& cells) {
    for (size_t col = 0; col < cells.size(); ++col) {
      SetCell(static_cast<int>(col), row, cells[col].Fore, cells[col].Back, cells[col].Ch);
    }
  }
  // A picture whose every cell needs a full code: the largest file there is.
  static void PaintBusyPicture() {
    for (int col = 0; col < ArtCols; ++col) {
      for (int row = 0; row < ArtRows; ++row) SetCell(col, row, col % 16, (col + 1) % 16, '#');
    }
  }
};

TEST_F(ArtWriterTest, CodesAndLines) {
  const TArtCell red_a{Red, White, 'a'};
  const struct {
    const char* What;
    std::vector<std::vector<TArtCell>> Rows;  // from row 0, column 0
    TGridRect Region;
    std::string Bytes;
  } cases[] = {
      {"worked example",
       {{{Black, White, 'A'},
         {Red, White, 'B'},
         {Red, Blue, 'C'},
         {Black, White, 'D'},
         {Black, White, '7'}}},
       {0, 0, 4, 0},
       Hex("41 03 30 34 42 03 30 34 2C 31 32 43 03 44 37 0D 0A")},
      {"every line starts again from black on white",
       {{{Red, White, 'x'}}, {{Red, White, 'x'}}},
       {0, 0, 0, 1},
       Hex("03 30 34 78 0D 0A 03 30 34 78 0D 0A")},
      {"background changes write both colours",
       {{{Red, White, 'a'},
         {Red, Navy, 'b'},
         {Black, Blue, 'c'},
         {Navy, White, 'd'},
         {Navy, White, 'e'}}},
       {0, 0, 4, 0},
       Hex("03 30 34 61 03 30 34 2C 30 32 62 03 30 31 2C 31 32 63 03 30 32 2C 30 30 64 65 0D "
           "0A")},
      {"no rows: an empty file", {{red_a}}, {0, 1, 79, 0}, ""},
      {"rows without columns: CR LF each", {{red_a}}, {5, 0, 4, 2}, "\r\n\r\n\r\n"},
      {"blank cells: spaces only", {}, {0, 0, 3, 1}, "    \r\n    \r\n"},
      {"a row opening black on white after one ending in colour",
       {{{Red, Blue, 'a'}}, {{Black, White, 'b'}}},
       {0, 0, 0, 1},
       Art("^C04,12a\r\nb\r\n")},
      {"black on white after another background is the lone byte 3",
       {{{Red, Blue, 'a'}, {Black, White, 'b'}}},
       {0, 0, 1, 0},
       Art("^C04,12a^Cb\r\n")},
      {"navy on white after red on blue",
       {{{Red, Blue, 'a'}, {Navy, White, 'b'}}},
       {0, 0, 1, 0},
       Art("^C04,12a^C02,00b\r\n")},
      {"black on blue after black on white",
       {{{Black, White, 'a'}, {Black, Blue, 'b'}}},
       {0, 0, 1, 0},
       Art("a^C01,12b\r\n")},
      {"a foreground change alone never repeats the background",
       {{{Red, Blue, 'a'}, {Lime, Blue, 'b'}, {Lime, Blue, 'c'}}},
       {0, 0, 2, 0},
       Art("^C04,12a^C09bc\r\n")},
      {"numbers take two digits",
       {{{Black, Silver, 'a'}, {White, Silver, 'b'}, {Silver, White, 'c'}}},
       {0, 0, 2, 0},
       Art("^C01,15a^C00b^C15,00c\r\n")},
      {"a digit or comma right after a code stays as it is",
       {{{Black, White, 'a'}, {Red, White, '5'}, {Red, Blue, ','}}},
       {0, 0, 2, 0},
       Hex("61 03 30 34 35 03 30 34 2C 31 32 2C 0D 0A")},
      {"control bytes are written unchanged",
       {{{Black, White, 3}, {Black, White, 0}, {Black, White, 10}}},
       {0, 0, 2, 0},
       Hex("03 00 0A 0D 0A")},
      {"the region's own columns and rows",
       {{red_a, red_a, red_a}, {red_a, {Black, White, 'q'}, {Red, White, 'r'}}},
       {1, 1, 2, 1},
       Art("q^C04r\r\n")},
      {"a blank picture's smart region", {}, {80, 50, -1, -1}, ""},
      // Regions that reach outside the picture write the part inside it.
      {"rows below the picture, as a load leaves them", {{red_a}}, {0, 100, 0, 100}, ""},
      {"columns beside the picture", {{red_a}}, {100, 0, 120, 1}, "\r\n\r\n"},
      {"a region over the top-left corner", {{red_a, red_a}}, {-5, -5, 0, 0}, Art("^C04a\r\n")},
  };
  for (const auto& c : cases) {
    ClearArt();
    for (size_t row = 0; row < c.Rows.size(); ++row) PaintRow(static_cast<int>(row), c.Rows[row]);
    EXPECT_EQ(Shown(ArtFileText(c.Region)), Shown(c.Bytes)) << c.What;
  }
}

TEST_F(ArtWriterTest, WritesSaveRegionOverALongerFile) {
  ScratchDir dir;
  WriteBytes(dir / "art.txt", std::string(100000, 'z'));
  fs::permissions(dir / "art.txt", fs::perms::owner_read | fs::perms::owner_write);
  PaintRow(3, {{Black, White, 'a'}, {Red, Blue, 'b'}});
  SaveRegion = {0, 3, 1, 3};
  const TArtPicture before = ArtBuffer;

  RecordingPrompter prompter;
  EXPECT_TRUE(WriteArtFile(dir / "art.txt", prompter));

  EXPECT_EQ(Shown(ReadBytes(dir / "art.txt")), Shown(Art("a^C04,12b\r\n")));
  EXPECT_EQ(fs::status(dir / "art.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_EQ(Differences(before, ArtBuffer), "");
  EXPECT_EQ(SaveRegion, (TGridRect{0, 3, 1, 3}));
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(ArtWriterTest, ACleanPictureWritesAnEmptyFile) {
  ScratchDir dir;
  SaveRegion = {80, 50, -1, -1};
  RecordingPrompter prompter;
  EXPECT_TRUE(WriteArtFile(dir / "empty.txt", prompter));
  EXPECT_TRUE(fs::exists(dir / "empty.txt"));
  EXPECT_EQ(fs::file_size(dir / "empty.txt"), 0u);
}

TEST_F(ArtWriterTest, RefusedCreationShowsTheMessageAndWritesNothing) {
  ScratchDir dir;
  fs::create_directory(dir / "folder");
  for (const fs::path& target : {dir / "missing" / "art.txt", dir / "folder"}) {
    RecordingPrompter prompter;
    EXPECT_FALSE(WriteArtFile(target, prompter)) << target;
    ASSERT_EQ(prompter.Boxes.size(), 1u) << target;
    EXPECT_EQ(prompter.Boxes[0].Text, "File creation recused by Operating System.");
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::None);
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_EQ(dir.Entries(), 1);
}

// Writes the busy picture over a small old file while the disk "fills": the write must fail as the
// I/O error, naming the file, and leave the old file whole and no partial file behind.
void ExpectFullDiskKeepsOldFile(const fs::path& target, const std::string& reason) {
  WriteBytes(target, "precious");
  SaveRegion = {0, 0, 79, 49};
  RecordingPrompter prompter;
  std::string message;
  try {
    WriteArtFile(target, prompter);
  } catch (const AppError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find(reason), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
            1);
}

// A file size limit makes writes fail the way a full disk does; no privileges needed.
TEST_F(ArtWriterTest, AFileSizeLimitLeavesTheOldFileIntact) {
  ScratchDir dir;
  PaintBusyPicture();
  ASSERT_GT(ArtFileText({0, 0, 79, 49}).size(), 16384u);

  const FileSizeLimit limit(4096);
  ExpectFullDiskKeepsOldFile(dir / "art.txt",
                             std::make_error_code(std::errc::file_too_large).message());
}

// A real full disk: a tmpfs of 12 KiB, where the old file takes one page. Needs the right to mount.
TEST_F(ArtWriterTest, AFullTmpfsLeavesTheOldFileIntact) {
  ScratchDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  if (mount("vantile-test", disk.c_str(), "tmpfs", 0, "size=12k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    const fs::path& Disk;
    ~Unmount() { umount(Disk.c_str()); }
  } unmount{disk};
  PaintBusyPicture();
  ExpectFullDiskKeepsOldFile(disk / "art.txt",
                             std::make_error_code(std::errc::no_space_on_device).message());
}

}  // namespace
}  // namespace vantile
