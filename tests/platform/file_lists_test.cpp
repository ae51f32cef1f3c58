// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/file_lists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "platform/app_error.h"
#include "tests/fakes/recording_prompter.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Drives the drive box, the directory list and the file list with real key presses over a real
// folder tree, and checks that a move in one carries over to the others, to the name field and to
// the process's current folder. The fixture links the lists and records every Changed signal
// together with what the name field held at that moment. The tests then compare the lists with
// these records, and a recording prompter catches the error boxes. Because the current folder
// belongs to the whole process, each test has to put it back.
QImage Picture(const QIcon& icon) {
  // One size and one pixel format for all icons lets the images be compared directly and their
  // alpha be read pixel by pixel.
  return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text().trimmed();
  return texts;
}

// The three lists and a name field, linked as the file panel links them, over a folder of their
// own: "art" with two files and a subfolder, and "stick", which the drive box lists as a drive.
class FileListsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Opening a folder in the list changes the process's current folder, so the old one is kept
    // for TearDown.
    old_dir = fs::current_path();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir =
        fs::temp_directory_path() / ("vantile-lists-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "art" / "old");
    fs::create_directories(dir / "stick" / "deep");
    for (const char* file : {"art/b.txt", "art/A.txt", "art/.hidden", "stick/on-stick.txt"}) {
      std::ofstream(dir / file) << "x";
    }
    // The first drive, "/", also contains the second, so the box has to choose the deeper one for
    // paths below "stick".
    drives = std::make_unique<DriveComboBox>(std::vector<fs::path>{"/", dir / "stick"}, prompter);
    drives->SetDirList(&folders);
    folders.SetFileList(&files);
    files.SetFileEdit(&name);
    QObject::connect(&files, &FileListBox::Changed, [this] {
      // The field is read inside the signal handler; read later, it could not show whether the
      // name was written before or after the signal.
      changes.push_back({files.FileName(), name.text(), name.selectedText()});
    });
  }
  void TearDown() override {
    // This comes before the removal, since a process whose current folder is gone cannot ask for
    // its path, and the next SetUp does just that.
    fs::current_path(old_dir);
    fs::remove_all(dir);
  }
  // Enter on an entry of the directory list; it opens once the list is done with the key.
  void Open(int row) {
    folders.setCurrentRow(row);
    QTest::keyClick(&folders, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  struct Change {
    fs::path FileName;
    QString Field;
    QString FieldSelected;
  };

  fs::path old_dir, dir;
  RecordingPrompter prompter;
  DirectoryListBox folders{prompter};
  FileListBox files;
  QLineEdit name;
  // Built in SetUp because its drives depend on dir. It is declared after the folder list and the
  // prompter it uses, so it is destroyed before them.
  std::unique_ptr<DriveComboBox> drives;
  std::vector<Change> changes;
};

TEST_F(FileListsTest, EachListMovesTheNextOne) {
  // The path is given with ".." to show that the list resolves it before passing it on.
  folders.SetDirectory(dir / "art" / "old" / "..");
  EXPECT_EQ(folders.Directory(), dir / "art");
  EXPECT_EQ(fs::current_path(), dir / "art");
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_EQ(Texts(folders).last(), "old");
  // The rows are the levels of the path from the root down, followed by the subfolders. With "old"
  // as the only subfolder, the open folder is the last row but one.
  EXPECT_EQ(folders.currentRow(), folders.count() - 2);  // the folder's own level
  EXPECT_EQ(files.Directory(), dir / "art");
  EXPECT_EQ(Texts(files), (QStringList{"A.txt", "b.txt"}));
  // One move gives one signal, although the drive box and both lists were updated. No file is
  // selected yet, so the name is empty and the field shows the mask, selected for typing over.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].FileName, fs::path());
  EXPECT_EQ(changes[0].Field, "*.*");
  EXPECT_EQ(changes[0].FieldSelected, "*.*");

  QTest::keyClick(drives.get(), Qt::Key_Down);  // the second drive
  EXPECT_EQ(folders.Directory(), dir / "stick");
  EXPECT_EQ(fs::current_path(), dir / "stick");
  EXPECT_EQ(Texts(files), (QStringList{"on-stick.txt"}));
  EXPECT_EQ(changes.size(), 2u);

  Open(folders.count() - 1);  // "deep", on the same drive
  EXPECT_EQ(folders.Directory(), dir / "stick" / "deep");
  EXPECT_EQ(drives->currentIndex(), 1);
  EXPECT_TRUE(Texts(files).isEmpty());
  EXPECT_EQ(changes.size(), 3u);

  // The files and subfolders of "/" depend on the machine, so only its first row is checked.
  Open(0);  // the root level, on the first drive
  EXPECT_EQ(folders.Directory(), fs::path("/"));
  EXPECT_EQ(fs::current_path(), fs::path("/"));
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_EQ(Texts(folders).first(), "/");
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_TRUE(prompter.Boxes.empty());
}

TEST_F(FileListsTest, TheFileListWritesTheNameBeforeItTells) {
  folders.SetDirectory(dir / "art");
  // Drops the signal from opening the folder, so that the counts below start at the selection.
  changes.clear();
  files.setCurrentRow(1);
  QTest::keyClick(&files, Qt::Key_Up);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].FileName, dir / "art" / "b.txt");
  EXPECT_EQ(changes[0].Field, "b.txt");
  EXPECT_EQ(changes[0].FieldSelected, "b.txt");
  EXPECT_EQ(changes[1].FileName, dir / "art" / "A.txt");
  EXPECT_EQ(changes[1].Field, "A.txt");

  // What is typed into the field selects nothing; a new reading clears the selection.
  name.setText("b.txt");
  std::ofstream(dir / "art" / "c.txt") << "x";
  files.Update();
  EXPECT_EQ(Texts(files), (QStringList{"A.txt", "b.txt", "c.txt"}));
  // The new reading also replaces the typed "b.txt" with the mask, as the last check shows.
  EXPECT_EQ(files.currentRow(), -1);
  EXPECT_EQ(files.FileName(), fs::path());
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[2].FileName, fs::path());
  EXPECT_EQ(changes[2].FieldSelected, "*.*");
}

// The list cuts a long name at its edge, where names of one artist's series read alike; the
// tooltip shows the whole of it.
TEST_F(FileListsTest, EachFileShowsItsWholeNameAsItsTooltip) {
  const std::string long_name = "dragon-of-the-north-by-someone-2019-part-2.txt";
  std::ofstream(dir / "art" / long_name) << "x";
  folders.SetDirectory(dir / "art");
  QStringList tips;
  for (int i = 0; i < files.count(); ++i) tips << files.item(i)->data(Qt::ToolTipRole).toString();
  EXPECT_EQ(tips, (QStringList{"A.txt", "b.txt", QString::fromStdString(long_name)}));
}

// Focus arriving in the list, by Tab or by the window becoming active again, picks no file: every
// pick loads. A key that moves the selection picks, as a click does.
TEST_F(FileListsTest, FocusArrivingPicksNoFile) {
  folders.SetDirectory(dir / "art");
  changes.clear();
  const struct {
    const char* Way;
    Qt::FocusReason Reason;
  } ways[] = {
      {"Tab", Qt::TabFocusReason},
      {"Shift+Tab", Qt::BacktabFocusReason},
      {"the window's return", Qt::ActiveWindowFocusReason},
      {"a shortcut", Qt::ShortcutFocusReason},
      {"the program", Qt::OtherFocusReason},
      {"a click beside the files", Qt::MouseFocusReason},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    QFocusEvent out(QEvent::FocusOut, way.Reason);
    QApplication::sendEvent(&files, &out);
    QFocusEvent in(QEvent::FocusIn, way.Reason);
    QApplication::sendEvent(&files, &in);
    EXPECT_EQ(files.currentRow(), -1);
    EXPECT_EQ(files.FileName(), fs::path());
    EXPECT_TRUE(files.selectedItems().isEmpty());
    EXPECT_EQ(name.text(), "*.*");
    EXPECT_TRUE(changes.empty());
  }

  QTest::keyClick(&files, Qt::Key_Down);  // from no file to the first
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].FileName, dir / "art" / "A.txt");
  // Focus coming back to a list with a picked file leaves it picked, and tells nothing.
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&files, &in);
  EXPECT_EQ(files.FileName(), dir / "art" / "A.txt");
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(FileListsTest, AFolderThatCannotBeOpenedChangesNothing) {
  folders.SetDirectory(dir / "art");
  changes.clear();
  // A direct call passes the error to its caller, while the same failure after a key press in the
  // drive box ends in an error box.
  EXPECT_THROW(folders.SetDirectory(dir / "missing"), AppError);
  // The drive is removed after the box has listed it, so choosing it fails.
  fs::remove_all(dir / "stick");
  QTest::keyClick(drives.get(), Qt::Key_Down);
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Caption, "Vantile");
  EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Stop);
  EXPECT_NE(prompter.Boxes[0].Text.find((dir / "stick").string()), std::string::npos)
      << prompter.Boxes[0].Text;
  EXPECT_EQ(folders.Directory(), dir / "art");
  EXPECT_EQ(fs::current_path(), dir / "art");
  EXPECT_EQ(Texts(files), (QStringList{"A.txt", "b.txt"}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(FileListsTest, EveryEntryHasItsPicture) {
  const QImage drive = Picture(IconOf(FileListIcon::Drive));
  const QImage open = Picture(IconOf(FileListIcon::OpenFolder));
  const QImage closed = Picture(IconOf(FileListIcon::ClosedFolder));
  for (const QImage& picture : {drive, open, closed}) {
    EXPECT_EQ(picture.size(), QSize(16, 16));
    int painted = 0;
    for (int y = 0; y < 16; ++y) {
      // Counts the pixels that are not fully transparent. An icon that failed to draw would give 0
      // of 256 and miss the bound of 40 below.
      for (int x = 0; x < 16; ++x) painted += qAlpha(picture.pixel(x, y)) > 0;
    }
    EXPECT_GT(painted, 40);
  }
  EXPECT_NE(drive, open);
  EXPECT_NE(drive, closed);
  EXPECT_NE(open, closed);
  EXPECT_EQ(Picture(IconOf(FileListIcon::OpenFolder)), open);  // the same every time

  folders.SetDirectory(dir / "art");
  for (int i = 0; i < drives->count(); ++i) EXPECT_EQ(Picture(drives->itemIcon(i)), drive) << i;
  // Path levels have the open folder and subfolders the closed one; "old" is the single subfolder,
  // in the last row.
  const int levels = folders.count() - 1;  // all but "old"
  for (int i = 0; i < levels; ++i) EXPECT_EQ(Picture(folders.item(i)->icon()), open) << i;
  EXPECT_EQ(Picture(folders.item(levels)->icon()), closed);
  for (int i = 0; i < files.count(); ++i) EXPECT_TRUE(files.item(i)->icon().isNull()) << i;
}

}  // namespace
}  // namespace vantile
