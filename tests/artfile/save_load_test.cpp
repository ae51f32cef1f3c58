/*
 * Runs the save command pbGravaClick and the load command lbArqsChange against fake windows and
 * real files in a scratch folder. A save test sets the typed name on the fake panel, runs the
 * command, then compares the file on disk with the event strings and message boxes the fakes
 * gathered. The art cells and Settings are globals shared between tests, so the fixture resets
 * them before each save test. The load test builds its own canvas and watches its redraw and undo
 * state.
 */
#include "artfile/save_load.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "model/save_region.h"
#include "platform/app_error.h"
#include "settings/settings.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/file_size_limit.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// The panel's controls as the commands see them; it records what is done to them.
class FakePanel : public FilePanelView {
 public:
  fs::path Directory() const override { return directory; }
  std::string NameText() const override { return name; }
  void SetNameText(const std::string& text) override {
    name = text;
    events += "name:" + text + " ";
  }
  // Wipes the typed name, so a command that refreshes must call SetNameText afterwards to keep it.
  void RefreshFiles() override {
    name = "*.*";
    events += "refresh ";
  }
  fs::path directory;
  std::string name = "*.*";
  std::string events;
};

class ScriptedDialog : public RegionDialog {
 public:
  // Counts the call even when it answers cancel, so a test can tell a cancelled dialog from one
  // not shown.
  bool ShowModal() override {
    ++shown;
    return ok;
  }
  bool ok = true;
  int shown = 0;
};

class RecordingBusy : public BusyPointer {
 public:
  void Show() override { events += "busy "; }
  void Restore() override { events += "restored "; }
  std::string events;
};

// Binary mode keeps "\r\n" as written. A missing file reads as an empty string, so a test for an
// empty file must check existence separately.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveAsTest : public testing::Test {
 protected:
  void SetUp() override {
    panel.directory = dir.path();
    ClearArt();
    SetCell(0, 0, 9, 15, 'x');  // red on white: "^C04x"
    Settings = {};
    Settings.SmartSel = true;
    Settings.AlertOW = true;
  }
  // Sets the field directly, not through SetNameText, so the typed name leaves no entry in
  // panel.events.
  void SaveAs(const std::string& name) {
    panel.name = name;
    pbGravaClick(canvas, panel, dialog, prompter, busy);
  }

  ScratchDir dir;
  FakeEditorWindow window;
  // Built from window, which must therefore stay declared above it.
  CanvasModel canvas{window};
  FakePanel panel;
  ScriptedDialog dialog;
  RecordingPrompter prompter;
  RecordingBusy busy;
};

TEST_F(SaveAsTest, RefusesNamesWithAStarAndEmptyNames) {
  for (const std::string name : {"*.*", "", "a*b", "*"}) {
    SaveAs(name);
    ASSERT_EQ(prompter.boxes.size(), 1u) << name;
    EXPECT_EQ(prompter.boxes[0].text, "Please enter a valid name at field below the Save button.");
    EXPECT_EQ(prompter.boxes[0].caption, "Error");
    EXPECT_EQ(prompter.boxes[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter.boxes[0].icon, PromptIcon::None);
    EXPECT_EQ(panel.events, "") << name;
    EXPECT_EQ(panel.name, name);
    prompter.boxes.clear();
  }
  EXPECT_EQ(busy.events, "");
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);  // the cursor is hidden first, whatever follows
  EXPECT_EQ(dir.Entries(), 0);
}

TEST_F(SaveAsTest, WritesTheRegionRefreshesTheListAndPutsTheNameBack) {
  SaveAs("pic.txt");
  // The literal is split because a hex escape takes every hex digit after it: "\x0304" would be
  // one oversized character.
  EXPECT_EQ(Read(dir / "pic.txt"),
            "\x03"
            "04x\r\n");
  // The order matters: the refresh has just set the field to "*.*".
  EXPECT_EQ(panel.events, "refresh name:pic.txt ");
  EXPECT_EQ(busy.events, "busy restored ");
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(SaveAsTest, Paths) {
  EXPECT_EQ(SaveAsPath("/home/ann/art", "pic.txt"), fs::path("/home/ann/art/pic.txt"));
  // Compared as raw text, since path equality works on elements and can overlook a doubled
  // separator.
  EXPECT_EQ(SaveAsPath("/", "pic.txt").native(), "//pic.txt");
  EXPECT_EQ(SaveAsPath("/art", "old/pic.txt"), fs::path("/art/old/pic.txt"));
  fs::create_directory(dir / "old");
  SaveAs("old/pic.txt");
  EXPECT_TRUE(fs::exists(dir / "old" / "pic.txt"));
}

TEST_F(SaveAsTest, TheOverwriteQuestion) {
  const struct {
    const char* name;
    bool alert;
    std::deque<PromptAnswer> answers;
    bool asked;
    bool replaced;
  } cases[] = {
      {"No keeps the file", true, {PromptAnswer::No}, true, false},
      {"Yes replaces it", true, {PromptAnswer::Yes}, true, true},
      {"without the alert it is replaced silently", false, {}, false, true},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the command looks. It also undoes the previous case's overwrite.
    std::ofstream(dir / "pic.txt", std::ios::binary) << "old picture";
    Settings.AlertOW = c.alert;
    prompter.boxes.clear();
    prompter.answers = c.answers;
    SaveAs("pic.txt");
    ASSERT_EQ(prompter.boxes.size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(prompter.boxes[0].text, "File already exists. Overwrite?");
      EXPECT_EQ(prompter.boxes[0].caption, "Alert");
      EXPECT_EQ(prompter.boxes[0].buttons, PromptButtons::YesNo);
      EXPECT_EQ(prompter.boxes[0].icon, PromptIcon::Warning);
    }
    EXPECT_EQ(Read(dir / "pic.txt") != "old picture", c.replaced) << c.name;
    if (!c.replaced) {
      EXPECT_EQ(panel.name, "pic.txt") << c.name;
    }
  }
}

TEST_F(SaveAsTest, AFolderOfThatNameIsNoQuestionAndTheWriterReportsIt) {
  fs::create_directory(dir / "pic.txt");
  SaveAs("pic.txt");
  // AlertOW is on here, so a single box, the writer's, proves that no overwrite question came
  // first.
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "File creation recused by Operating System.");
  EXPECT_EQ(panel.events, "refresh name:pic.txt ");  // the steps after the write still run
}

TEST_F(SaveAsTest, YesThenCancelInTheSelectionDialogLeavesTheFile) {
  std::ofstream(dir / "pic.txt", std::ios::binary) << "old picture";
  Settings.SmartSel = false;
  dialog.ok = false;
  // The Yes is used up before the dialog appears, so agreeing to overwrite must not yet touch the
  // file.
  prompter.answers = {PromptAnswer::Yes};
  SaveAs("pic.txt");
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(Read(dir / "pic.txt"), "old picture");
  EXPECT_EQ(busy.events, "");
  EXPECT_EQ(panel.events, "");
}

TEST_F(SaveAsTest, ABlankPictureWithSmartSelWritesAnEmptyFile) {
  ClearArt();
  SaveAs("blank.txt");
  ASSERT_TRUE(fs::exists(dir / "blank.txt"));
  EXPECT_EQ(fs::file_size(dir / "blank.txt"), 0u);
}

TEST_F(SaveAsTest, ALongNameIsWrittenWholeAndShownCut) {
  const std::string name = std::string(116, 'n') + ".txt";
  SaveAs(name);
  EXPECT_TRUE(fs::exists(dir / name));
  // The name has 116 + 4 = 120 characters, so the field ends up with 100 n's and no ".txt". The
  // fake stores what it is given, so the cut happens before the text reaches the panel.
  EXPECT_EQ(panel.name, name.substr(0, 100));
}

// A file size limit makes the write fail the way a full disk does.
TEST_F(SaveAsTest, AWriteErrorEndsTheCommandWithThePointerRestored) {
  for (int row = 0; row < ArtRows; ++row) {
    // The foreground changes from each column to the next, so colour codes swell the file past the
    // 1024-byte limit.
    for (int col = 0; col < ArtCols; ++col) SetCell(col, row, col % 16, row % 16, 'z');
  }
  {
    const FileSizeLimit limit(1024);
    EXPECT_THROW(SaveAs("big.txt"), AppError);
  }
  EXPECT_EQ(busy.events, "busy restored ");
  EXPECT_EQ(panel.events, "");  // no refresh, the name not put back
  EXPECT_FALSE(fs::exists(dir / "big.txt"));
}

TEST(LoadTest, APickedFileReplacesThePictureAndKeepsUndo) {
  const ScratchDir dir;
  const fs::path file = dir / "picked.txt";
  std::ofstream(file, std::ios::binary) << "\x03"
                                           "04,02AB\r\n";
  FakeEditorWindow window;
  CanvasModel canvas(window);
  ClearArt();
  canvas.PointerPressed(MouseButton::Left, {}, 4, 8);  // a stroke start: Undo on
  canvas.PointerReleased(MouseButton::Left, {}, 4, 8);
  // Empties the redraw left by the stroke, so the check below sees what lbArqsChange alone adds.
  canvas.TakeRedraw();
  lbArqsChange({});  // a re-read of the list: nothing
  EXPECT_TRUE(canvas.PendingRedraw().Empty());
  lbArqsChange(file);
  // With the file gone, the checks below can rest only on what was read during the call.
  fs::remove(file);
  // Indexed column first: B is in column 1 of row 0. Code 04 reads as colour 9, the reverse of the
  // save test, and 02 as 4.
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{9, 4, 'B'}));
  EXPECT_EQ(SaveRegion.Top, 100);
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
  EXPECT_TRUE(canvas.UndoEnabled());
}

}  // namespace
}  // namespace vantile
