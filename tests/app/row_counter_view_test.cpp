// SPDX-License-Identifier: GPL-3.0-or-later
// The row counter in the program's window: the note under the canvas follows the cursor's row
// and its edits while the canvas has the focus, in the warning colour over the client's limit,
// and goes when the focus leaves the canvas.
#include "app/row_counter_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/program.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/status_line.h"
#include "platform/replacing_file.h"
#include "settings/settings.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

class RowCounterViewTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.MakeCurrent();
    Settings = {};
    // Row 1 "abc"; row 2 sixty cells that change both colours, 420 bytes.
    std::string intro = "abc\r\n";
    for (int col = 0; col < 60; ++col) {
      const int fore = col % 16, back = (col + 1) % 16;
      intro += "\x03" + std::to_string(fore / 10) + std::to_string(fore % 10) + "," +
               std::to_string(back / 10) + std::to_string(back % 10) + "x";
    }
    intro += "\r\n";
    WriteBytes(dir / "intro", intro);
    WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nDDEServ=WeeChat\r\nSmartSel=1\r\n");
    program = std::make_unique<VantileProgram>(prompter, TestGlyphs());
    window = &program->Window();
    program->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override {
    QTest::mouseRelease(Canvas().viewport(), Qt::LeftButton);
    program.reset();
    Settings = {};
  }
  CanvasWidget& Canvas() { return window->CanvasView(); }
  StatusLine& Status() { return window->Status(); }
  // The note once the events are through.
  QString Note() {
    QTest::qWait(20);
    return Status().Note();
  }

  ScratchDir dir;
  RecordingPrompter prompter;
  std::unique_ptr<VantileProgram> program;
  TfrmPrincipal* window = nullptr;
};

TEST_F(RowCounterViewTest, TheNoteFollowsTheCursorsRowWhileTheCanvasHasTheFocus) {
  EXPECT_EQ(Status().Note(), "");
  QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(4, 8));
  ASSERT_TRUE(Canvas().hasFocus());
  // The row is the smart region's sixty columns: "abc", 57 blanks and byte 15 after them.
  EXPECT_EQ(Note(), "Row 1: 61 of 395 bytes for WeeChat");
  EXPECT_FALSE(Status().NoteWarns());

  QTest::keyClick(&Canvas(), Qt::Key_Down);
  EXPECT_EQ(Note(), "Row 2: 420 of 395 bytes for WeeChat, too long to send whole");
  EXPECT_TRUE(Status().NoteWarns());

  // Typing in the picked black on white takes two cells' codes away.
  QTest::keyClicks(&Canvas(), "ab");
  EXPECT_EQ(Note(), "Row 2: 408 of 395 bytes for WeeChat, too long to send whole");
  QTest::keyClick(&Canvas(), Qt::Key_Up);
  EXPECT_EQ(Note(), "Row 1: 61 of 395 bytes for WeeChat");
  EXPECT_FALSE(Status().NoteWarns());

  // Below the smart region, the row is not played.
  QTest::keyClick(&Canvas(), Qt::Key_Down);
  QTest::keyClick(&Canvas(), Qt::Key_Down);
  EXPECT_EQ(Note(), "Row 3: not in the region Play sends");

  window->findChild<QLineEdit*>("dfDelay")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Note(), "");
  Canvas().setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Note(), "Row 3: not in the region Play sends");
}

}  // namespace
}  // namespace vantile
