// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/app_error.h"
#include "tests/fakes/file_size_limit.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Checks that a target file changes completely or not at all, using real files in a scratch folder
// that each test gets afresh. Create returns a file object or sets an error code, Write adds
// bytes, and only Commit puts them in the target's place; failures in the later steps arrive as
// AppError. WriteWhole runs the three steps for targets that should succeed. Many tests end by
// counting the folder's entries, since a leftover temporary file would show up there.
class ReplacingFileTest : public testing::Test {
 protected:
  static void WriteWhole(const fs::path& target, const std::string& bytes) {
    std::error_code error;
    auto file = ReplacingFile::Create(target, error);
    ASSERT_TRUE(file) << error.message();
    file->Write(bytes);
    file->Commit();
  }

  ScratchDir dir;
};

TEST_F(ReplacingFileTest, CreatesANewFileWithTheUsualPermissions) {
  // The mask belongs to the whole process and decides a new file's permissions: 0666 without 022
  // gives the 0644 expected below. It is fixed here so that the result does not depend on who runs
  // the tests, then put back.
  const mode_t old_mask = umask(022);
  // The length of 6 is needed because a plain literal would end at the NUL. The CR, LF and NUL
  // must all arrive unchanged.
  WriteWhole(dir / "new.txt", std::string("a\r\nb\0c", 6));
  umask(old_mask);
  EXPECT_EQ(ReadBytes(dir / "new.txt"), std::string("a\r\nb\0c", 6));
  EXPECT_EQ(fs::status(dir / "new.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(ReplacingFileTest, ReplacesALongerFileAndKeepsItsPermissions) {
  WriteBytes(dir / "art.txt", std::string(1000, 'x'));
  // 0640 differs from the 0644 that a new file gets under the common mask 022, so permissions that
  // were not carried over would show.
  fs::permissions(dir / "art.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // 5 bytes take the place of 1000, so any tail of the old content would show in the comparison.
  WriteWhole(dir / "art.txt", "short");
  EXPECT_EQ(ReadBytes(dir / "art.txt"), "short");
  EXPECT_EQ(fs::status(dir / "art.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(ReplacingFileTest, LargeWritesArriveWhole) {
  std::string big;
  // 7 is odd, so the bytes run through all 256 values before they repeat.
  for (int i = 0; i < 300000; ++i) big += static_cast<char>(i * 7);
  std::error_code error;
  auto file = ReplacingFile::Create(dir / "big", error);
  ASSERT_TRUE(file);
  // The pieces are 10, 200000 and 99990 bytes, a mix of small and large writes that must join
  // without gap or overlap.
  file->Write(big.substr(0, 10));
  file->Write(big.substr(10, 200000));
  file->Write(big.substr(200010));
  file->Commit();
  EXPECT_EQ(ReadBytes(dir / "big"), big);
}

TEST_F(ReplacingFileTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
  WriteBytes(dir / "real.txt", "old");
  fs::create_symlink("real.txt", dir / "link.txt");
  // Without a LinkUse argument Create follows the link, so real.txt gets the new bytes.
  WriteWhole(dir / "link.txt", "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadBytes(dir / "real.txt"), "new");
}

// A link in the play file's place is replaced, and what it points to never touched.
TEST_F(ReplacingFileTest, ALinkToReplaceIsReplacedAndItsTargetKept) {
  WriteBytes(dir / "real.txt", "old");
  fs::create_symlink("real.txt", dir / "link.txt");
  // This link's target does not exist, and replacing the link must not create it.
  fs::create_symlink("gone.txt", dir / "dangling.txt");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir / "to-fifo.txt");
  for (const char* name : {"link.txt", "dangling.txt", "to-fifo.txt"}) {
    std::error_code error;
    // With LinkUse::Replace the kind of file behind the link does not matter: the fifo, which
    // Create refuses as a direct target, is no obstacle here.
    auto file = ReplacingFile::Create(dir / name, error, LinkUse::Replace);
    ASSERT_TRUE(file) << name << ": " << error.message();
    file->Write("new");
    file->Commit();
    EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
    EXPECT_EQ(ReadBytes(dir / name), "new") << name;
  }
  EXPECT_EQ(ReadBytes(dir / "real.txt"), "old");
  EXPECT_FALSE(fs::exists(dir / "gone.txt"));
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
}

TEST_F(ReplacingFileTest, RefusesWhatCannotBeCreated) {
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const struct {
    fs::path Target;
    std::error_code Reason;
  } cases[] = {
      {dir / "missing" / "a.txt", std::make_error_code(std::errc::no_such_file_or_directory)},
      {dir / "folder", std::make_error_code(std::errc::is_a_directory)},
      {dir / "fifo", NotARegularFile()},
      {"/dev/null", NotARegularFile()},
  };
  for (const auto& c : cases) {
    // Fresh for every case, so that a reason cannot carry over from the one before.
    std::error_code error;
    EXPECT_FALSE(ReplacingFile::Create(c.Target, error)) << c.Target;
    EXPECT_EQ(error, c.Reason) << c.Target;
  }
  // The two entries are the folder and the fifo made above: a refusal leaves no temporary file and
  // does not create the missing folder.
  EXPECT_EQ(dir.Entries(), 2);
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
}

// The file beside the target has a short name of its own, so a target's name may take all of the
// file system's limit (255 bytes): it is written and replaced like any other. A longer one fails
// and leaves nothing behind.
TEST_F(ReplacingFileTest, ANameAsLongAsTheFileSystemAllows) {
  // The lengths below are only meaningful where the limit is 255 bytes, so this is checked first.
  ASSERT_EQ(pathconf(dir.Path().c_str(), _PC_NAME_MAX), 255);
  // A temporary name made by lengthening the target's would have 12, 1 and 0 bytes to spare.
  for (const size_t length : {243u, 254u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".txt";
    WriteWhole(dir / name, "first");
    // Set between the two writes, so the second has to take these permissions over from the file
    // it replaces.
    fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write);
    WriteWhole(dir / name, "second");
    EXPECT_EQ(ReadBytes(dir / name), "second") << length;
    EXPECT_EQ(fs::status(dir / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << length;
    EXPECT_EQ(dir.Entries(), 1) << length;
    fs::remove(dir / name);
  }

  // 252 bytes and the 4 of the ending make 256, one over the limit.
  const std::string too_long = std::string(252, 'n') + ".txt";
  std::error_code error;
  auto file = ReplacingFile::Create(dir / too_long, error);
  // The name may be refused by Create or only at Commit; the test accepts either, as long as the
  // reason is the same.
  if (file) {
    file->Write("new");
    try {
      file->Commit();
      ADD_FAILURE() << "a name of 256 bytes was written";
    } catch (const AppError& e) {
      EXPECT_NE(
          std::string(e.what()).find(std::make_error_code(std::errc::filename_too_long).message()),
          std::string::npos)
          << e.what();
    }
  } else {
    EXPECT_EQ(error, std::errc::filename_too_long);
  }
  // The file object is still alive here, so nothing may be left over even before its destructor
  // runs.
  EXPECT_EQ(dir.Entries(), 0);
}

// A process killed while it writes leaves no temporary file beside the target.
TEST_F(ReplacingFileTest, AKilledSaveLeavesNothingBehind) {
  WriteBytes(dir / "keep.txt", "precious");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::error_code error;
    auto file = ReplacingFile::Create(dir / "keep.txt", error);
    if (file) file->Write(std::string(100000, 'x'));
    // SIGKILL ends the child at once, without destructors or exit handlers, so no cleanup code can
    // run. It also keeps the child from going on into the rest of the test.
    raise(SIGKILL);
  }
  int status = 0;
  // Waits until the child is dead, so the folder is examined in its final state.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadBytes(dir / "keep.txt"), "precious");
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(ReplacingFileTest, WithoutCommitTheTargetStaysAsItWas) {
  WriteBytes(dir / "keep.txt", "precious");
  {
    // The inner block destroys the file object uncommitted before the target is checked.
    std::error_code error;
    auto file = ReplacingFile::Create(dir / "keep.txt", error);
    ASSERT_TRUE(file);
    file->Write("half");
  }
  EXPECT_EQ(ReadBytes(dir / "keep.txt"), "precious");
  EXPECT_EQ(dir.Entries(), 1);
}

// A file size limit makes writes fail the way a full disk does.
TEST_F(ReplacingFileTest, AFullDiskLeavesTheOldFileIntact) {
  WriteBytes(dir / "keep.txt", "precious");
  std::error_code error;
  auto file = ReplacingFile::Create(dir / "keep.txt", error);
  ASSERT_TRUE(file);

  // Stays empty if nothing is thrown, and then both searches below fail.
  std::string message;
  try {
    // Lives only inside the try block, so it is gone before the message and the files are checked.
    const FileSizeLimit limit(4096);
    // 200000 bytes are far beyond the limit of 4096. The error may surface here or in Commit, so
    // both calls are in the try block.
    file->Write(std::string(200000, 'z'));
    file->Commit();
  } catch (const AppError& e) {
    message = e.what();
  }

  // The message must name the target that was asked for as well as the system's reason.
  EXPECT_NE(message.find((dir / "keep.txt").string()), std::string::npos) << message;
  EXPECT_NE(message.find(std::make_error_code(std::errc::file_too_large).message()),
            std::string::npos)
      << message;
  EXPECT_EQ(ReadBytes(dir / "keep.txt"), "precious");
  EXPECT_EQ(dir.Entries(), 1);
}

}  // namespace
}  // namespace vantile
