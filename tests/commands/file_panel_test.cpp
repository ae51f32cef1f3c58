// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/ui/file_panel.h"

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editor/ui/canvas_widget.h"
#include "editor/ui/main_window.h"
#include "settings/settings.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

class OkDialog : public RegionDialog {
 public:
  bool ShowModal() override { return true; }
};

// The real main window in a start directory of its own, with the file panel made on it.
class FilePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "sub");
    WriteBytes(dir / "b.txt",
               "\x03"
               "04,02b\r\n");
    WriteBytes(dir / "A.txt",
               "\x03"
               "09,01a\r\n");
    WriteBytes(dir / ".hidden", "h");
    WriteBytes(dir / "sub/inner.txt", "i");
    dir.MakeCurrent();
    Settings = {};
    window = std::make_unique<TfrmPrincipal>(prompter, GlyphFont{});
    window->FormCreate();
    panel = std::make_unique<FilePanel>(*window, window->Canvas(), dialog, prompter);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    panel.reset();
    window.reset();
  }
  template <typename Control>
  Control& Find(const char* name) {
    auto* control = window->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  QListWidget& Files() { return Find<QListWidget>("lbArqs"); }
  QListWidget& Folders() { return Find<QListWidget>("lbDirs"); }
  QLineEdit& Name() { return Find<QLineEdit>("dfNome"); }
  QStringList Texts(QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text().trimmed();
    return texts;
  }
  void ClickFile(int row) {
    QListWidget& list = Files();
    QCoreApplication::processEvents();  // the list lays its items out later
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
  }

  ScratchDir dir;
  RecordingPrompter prompter;
  OkDialog dialog;
  std::unique_ptr<TfrmPrincipal> window;
  std::unique_ptr<FilePanel> panel;
};

TEST_F(FilePanelTest, ListsTheStartDirectory) {
  EXPECT_EQ(panel->Directory(), dir.Path());
  EXPECT_EQ(Texts(Files()), (QStringList{"A.txt", "b.txt"}));
  const QStringList folders = Texts(Folders());
  EXPECT_EQ(folders.first(), "/");
  EXPECT_EQ(folders.last(), "sub");
  EXPECT_EQ(folders[folders.size() - 2], QString::fromStdString(dir.Path().filename().string()));
  EXPECT_EQ(Name().text(), "*.*");
  EXPECT_EQ(Find<QComboBox>("cmbDrives").itemText(0), "/");
}

TEST_F(FilePanelTest, PickingAFileLoadsItAndPutsItsNameInTheField) {
  ClickFile(1);
  EXPECT_EQ(Name().text(), "b.txt");
  EXPECT_EQ(Name().selectedText(), "b.txt");
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{9, 4, 'b'}));
  EXPECT_EQ(panel->FileName(), dir / "b.txt");

  WriteBytes(dir / "b.txt", "changed\r\n");
  ClickFile(1);  // the selected file again: no reload
  EXPECT_EQ(ArtBuffer[0][0].Ch, 'b');
  QTest::keyClick(&Files(), Qt::Key_Up);  // the keys load each file they pass
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{10, 0, 'a'}));
  QTest::keyClick(&Files(), Qt::Key_Down);
  EXPECT_EQ(ArtBuffer[0][0].Ch, 'c');
}

// The Width field reads the next file picked that wide and empties; text that is no width is
// told, loads nothing and stays to be mended.
TEST_F(FilePanelTest, TheWidthFieldHoldsForTheNextLoad) {
  WriteBytes(dir / "b.txt", std::string(100, 'W'));
  WriteBytes(dir / "c.ans", std::string(100, 'A'));
  panel->RefreshFiles();
  ASSERT_EQ(Texts(Files()), (QStringList{"A.txt", "b.txt", "c.ans"}));
  auto& width = Find<QLineEdit>("dfWidth");
  EXPECT_EQ(width.text(), "");
  QTest::keyClicks(&width, "10x");
  ClickFile(2);
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_NE(prompter.Boxes[0].Text.find("Width"), std::string::npos);
  EXPECT_NE(ArtBuffer[0][0].Ch, U'A');
  EXPECT_EQ(width.text(), "10x");

  // Any load uses the width up, IRC text too.
  width.clear();
  QTest::keyClicks(&width, "100");
  ClickFile(1);
  EXPECT_EQ(width.text(), "");
  ClickFile(2);
  EXPECT_EQ(ArtBuffer.Cols(), 80);
  EXPECT_EQ(ArtBuffer[0][1].Ch, U'A');  // wrapped at 80 columns

  ClickFile(1);
  QTest::keyClicks(&width, "100");
  ClickFile(2);
  EXPECT_EQ(ArtBuffer.Cols(), 100);
  EXPECT_EQ(ArtBuffer[99][0].Ch, U'A');
  EXPECT_EQ(width.text(), "");
}

TEST_F(FilePanelTest, SaveAsListsTheNewFileThatOneClickLoads) {
  ClearArt();
  SetCell(0, 0, 9, 15, 'x');
  Settings.SmartSel = true;
  Name().setText("new.txt");
  QTest::mouseClick(&Find<QPushButton>("pbGrava"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(dir / "new.txt"),
            "\x03"
            "04x\r\n");
  EXPECT_EQ(Texts(Files()), (QStringList{"A.txt", "b.txt", "new.txt"}));
  EXPECT_EQ(Files().currentRow(), -1);
  EXPECT_EQ(Name().text(), "new.txt");

  QTest::mouseClick(window->findChild<QPushButton*>("pbNew"), Qt::LeftButton);
  ClickFile(2);
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{9, 15, 'x'}));
}

// After Save As the list has no file picked: Tab from the canvas into the list, or the window's
// return to it, loads nothing; the keys that move through the list load each file they reach.
TEST_F(FilePanelTest, FocusArrivingInTheListLoadsNothing) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ClearArt();
  SetCell(0, 0, 9, 15, 'x');
  Settings.SmartSel = true;
  Name().setText("new.txt");
  QTest::mouseClick(&Find<QPushButton>("pbGrava"), Qt::LeftButton);
  ASSERT_EQ(Files().currentRow(), -1);
  CanvasWidget& canvas = *window->findChild<CanvasWidget*>("dg1");
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, {4, 8});
  ASSERT_TRUE(canvas.hasFocus());
  QTest::keyClicks(&canvas, "q");
  const TArtCell typed = ArtBuffer[0][0];
  ASSERT_EQ(typed.Ch, 'q');
  for (int tab = 0; tab < 4; ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(Files().hasFocus());
  EXPECT_EQ(ArtBuffer[0][0], typed);
  EXPECT_EQ(Files().currentRow(), -1);
  EXPECT_EQ(Name().text(), "new.txt");
  Files().clearFocus();
  Files().setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_TRUE(Files().hasFocus());
  EXPECT_EQ(ArtBuffer[0][0], typed);
  EXPECT_EQ(Files().currentRow(), -1);

  // Page Down moves the selection as the arrows do: to the last file, then nowhere further.
  QTest::keyClick(&Files(), Qt::Key_Down);
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{10, 0, 'a'}));
  QTest::keyClick(&Files(), Qt::Key_PageDown);
  EXPECT_EQ(Name().text(), "new.txt");
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{9, 15, 'x'}));
  WriteBytes(dir / "new.txt", "changed\r\n");
  QTest::keyClick(&Files(), Qt::Key_PageDown);
  EXPECT_EQ(ArtBuffer[0][0].Ch, 'x');
  // Each load is one step of undo.
  QTest::mouseClick(window->findChild<QPushButton*>("pbUndo"), Qt::LeftButton);
  EXPECT_EQ(ArtBuffer[0][0].Ch, 'a');
  QTest::mouseClick(window->findChild<QPushButton*>("pbUndo"), Qt::LeftButton);
  EXPECT_EQ(ArtBuffer[0][0], typed);
}

// The mask "*.*" the field starts with: every way into the field selects all of it, so that the
// name typed replaces it; once the user has typed, a click places the cursor again.
TEST_F(FilePanelTest, AnyWayIntoTheFieldSelectsTheMask) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QLineEdit& name = Name();
  // Past the end of "*.*", where a plain click puts the cursor after the mask.
  const QPoint right(name.width() - 10, name.height() / 2);
  const struct {
    const char* way;
    std::function<void()> enter;
  } ways[] = {
      {"a click", [&] { QTest::mouseClick(&name, Qt::LeftButton, {}, right); }},
      {"a click at the start", [&] { QTest::mouseClick(&name, Qt::LeftButton, {}, {3, 10}); }},
      {"a double click", [&] { QTest::mouseDClick(&name, Qt::LeftButton, {}, right); }},
      {"a drag over part of it",
       [&] {
         QTest::mousePress(&name, Qt::LeftButton, {}, {3, 10});
         QTest::mouseMove(&name, {12, 10});
         QTest::mouseRelease(&name, Qt::LeftButton, {}, {12, 10});
       }},
      {"Tab", [&] { name.setFocus(Qt::TabFocusReason); }},
      {"the window's return", [&] { name.setFocus(Qt::ActiveWindowFocusReason); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    Files().setFocus();
    panel->RefreshFiles();  // the list's reading puts the mask back
    ASSERT_EQ(name.text(), "*.*");
    way.enter();
    EXPECT_TRUE(name.hasFocus());
    EXPECT_EQ(name.selectedText(), "*.*");
    QTest::keyClicks(&name, "hello.txt");
    EXPECT_EQ(name.text(), "hello.txt");

    QTest::mouseClick(&name, Qt::LeftButton, {}, right);
    EXPECT_EQ(name.selectedText(), "");
    QTest::keyClicks(&name, "x");
    EXPECT_EQ(name.text(), "hello.txtx");
  }

  // A name from the file list is the user's to edit: a click places the cursor in it.
  ClickFile(1);
  ASSERT_EQ(name.text(), "b.txt");
  QTest::mouseClick(&name, Qt::LeftButton, {}, right);
  EXPECT_EQ(name.selectedText(), "");
}

TEST_F(FilePanelTest, OpeningAFolderMovesTheListsAndTheCurrentDirectory) {
  ClickFile(0);
  QListWidget& folders = Folders();
  QCoreApplication::processEvents();
  const QPoint sub = folders.visualItemRect(folders.item(folders.count() - 1)).center();
  QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, sub);
  QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, sub);
  QCoreApplication::processEvents();  // the folder opens once the list's own handling is done
  EXPECT_EQ(panel->Directory(), dir / "sub");
  EXPECT_EQ(fs::current_path(), dir / "sub");
  EXPECT_EQ(Texts(Files()), (QStringList{"inner.txt"}));
  EXPECT_EQ(Name().text(), "*.*");
  EXPECT_EQ(panel->FileName(), fs::path());
  panel->SetDirectory("/");
  EXPECT_EQ(panel->Directory(), fs::path("/"));
  EXPECT_EQ(Texts(Folders()).first(), "/");
}

}  // namespace
}  // namespace vantile
