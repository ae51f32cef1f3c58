// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/save_load.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "artfile/art_reader.h"
#include "editor/canvas_model.h"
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
  fs::path Directory() const override { return Folder; }
  std::string NameText() const override { return Name; }
  void SetNameText(const std::string& text) override {
    Name = text;
    Events += "name:" + text + " ";
  }
  void RefreshFiles() override {
    Name = "*.*";
    Events += "refresh ";
  }
  fs::path Folder;
  std::string Name = "*.*";
  std::string Events;
};

class ScriptedDialog : public RegionDialog {
 public:
  bool ShowModal() override {
    ++Shown;
    return Ok;
  }
  bool Ok = true;
  int Shown = 0;
};

class RecordingBusy : public BusyPointer {
 public:
  void Show() override { Events += "busy "; }
  void Restore() override { Events += "restored "; }
  std::string Events;
};

class SaveAsTest : public testing::Test {
 protected:
  void SetUp() override {
    panel.Folder = dir.Path();
    ClearArt();
    SetCell(0, 0, 9, 15, 'x');  // red on white: "^C04x"
    Settings = {};
    Settings.SmartSel = true;
    Settings.AlertOW = true;
  }
  void SaveAs(const std::string& name) {
    panel.Name = name;
    pbGravaClick(canvas, panel, dialog, prompter, busy);
  }

  ScratchDir dir;
  FakeEditorWindow window;
  CanvasModel canvas{window};
  FakePanel panel;
  ScriptedDialog dialog;
  RecordingPrompter prompter;
  RecordingBusy busy;
};

TEST_F(SaveAsTest, RefusesNamesWithAStarAndEmptyNames) {
  for (const std::string name : {"*.*", "", "a*b", "*"}) {
    SaveAs(name);
    ASSERT_EQ(prompter.Boxes.size(), 1u) << name;
    EXPECT_EQ(prompter.Boxes[0].Text, "Please enter a valid name at field below the Save button.");
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::Ok);
    EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::None);
    EXPECT_EQ(panel.Events, "") << name;
    EXPECT_EQ(panel.Name, name);
    prompter.Boxes.clear();
  }
  EXPECT_EQ(busy.Events, "");
  EXPECT_EQ(dialog.Shown, 0);
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);  // the cursor is hidden first, whatever follows
  EXPECT_EQ(dir.Entries(), 0);
}

TEST_F(SaveAsTest, WritesTheRegionRefreshesTheListAndPutsTheNameBack) {
  SaveAs("pic.txt");
  EXPECT_EQ(ReadBytes(dir / "pic.txt"),
            "\x03"
            "04x\r\n");
  EXPECT_EQ(panel.Events, "refresh name:pic.txt ");
  EXPECT_EQ(busy.Events, "busy restored ");
  EXPECT_TRUE(prompter.Boxes.empty());
}

// The setup's compact colour codes make Save As write the compact text; off, the first
// version's.
TEST_F(SaveAsTest, CompactColourCodesWhenTheSetupAsksForThem) {
  SetCell(1, 0, 0, 12, ' ');  // a blank on blue after the red x
  SaveAs("full.txt");
  Settings.CompactCodes = true;
  SaveAs("compact.txt");
  EXPECT_EQ(ReadBytes(dir / "full.txt"),
            "\x03"
            "04x\x03"
            "01,12 \r\n");
  EXPECT_EQ(ReadBytes(dir / "compact.txt"),
            "\x03"
            "4x\x03"
            "1,12 \x0f\r\n");
  EXPECT_TRUE(prompter.Boxes.empty());
}

// NUL, LF and CR in cells (typed with Ctrl+@ or Ctrl+J) are written as spaces, so the file reads
// back in the picture's shape, and the save says how many there were.
TEST_F(SaveAsTest, CellsThatWouldCutTheFileAreWrittenAsSpacesAndCounted) {
  SetCell(1, 0, 9, 15, 0);
  SetCell(2, 0, 9, 15, 'y');
  SetCell(0, 1, 1, 0, 10);
  SetCell(1, 1, 1, 0, 'a');
  SetCell(2, 1, 1, 0, 13);
  SetCell(3, 1, 1, 0, 'b');
  SaveAs("cut.txt");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text,
            "3 cells held a NUL, line feed or carriage return, which would cut the file or its "
            "line there: they were written as spaces.");
  EXPECT_EQ(prompter.Boxes[0].Caption, "Alert");
  EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::Ok);
  EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Warning);
  EXPECT_EQ(panel.Events, "refresh name:cut.txt ");

  ClearArt();
  ReadArtFile(dir / "cut.txt");
  const struct {
    int Col, Row;
    TArtCell Cell;
  } cells[] = {
      {0, 0, {9, 15, 'x'}}, {1, 0, {9, 15, ' '}}, {2, 0, {9, 15, 'y'}}, {0, 1, {1, 0, ' '}},
      {1, 1, {1, 0, 'a'}},  {2, 1, {1, 0, ' '}},  {3, 1, {1, 0, 'b'}},  {0, 2, BlankCell},
  };
  for (const auto& c : cells) {
    const TArtCell& got = ArtBuffer[c.Col][c.Row];
    EXPECT_TRUE(got == c.Cell) << c.Col << "," << c.Row << ": " << int(got.Fore) << "/"
                               << int(got.Back) << " " << uint32_t(got.Ch);
  }
}

// A name ending in ".ans" saves ANSI art with its record, the picture's information in it; a
// character that code page 437 lacks becomes "?" and is told; IRC text carries no record.
TEST_F(SaveAsTest, AnAnsNameSavesAnsiArtWithThePicturesInformation) {
  MakeUtf8(ArtBuffer);
  SetCell(1, 0, 9, 15, 0x20AC);
  SetCell(2, 0, 9, 15, 0x2588);
  ArtBuffer.Info.Title = "Sun";
  ArtBuffer.Info.Author = "Ana";
  SaveAs("sun.ANS");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text,
            "1 cell held a character that code page 437 of ANSI art lacks, U+20AC \"\xe2\x82\xac\" "
            "at column 2, row 1: it was written as \"?\".");
  EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Warning);
  EXPECT_EQ(panel.Events, "refresh name:sun.ANS ");
  // Red on white: bold red, blink on white.
  const std::string bytes = ReadBytes(dir / "sun.ANS");
  EXPECT_EQ(bytes.substr(0, 19), "\x1b[1;5;31;47mx?\xdb\x1b[0m");
  const TArtPicture saved = ArtBuffer;
  ClearArt();
  ReadArtFile(dir / "sun.ANS");
  EXPECT_EQ(ArtBuffer.Info.Title, "Sun");
  EXPECT_EQ(ArtBuffer.Info.Author, "Ana");
  EXPECT_EQ(ArtBuffer[0][0], saved[0][0]);
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{9, 15, '?'}));
  EXPECT_EQ(ArtBuffer[2][0], saved[2][0]);

  prompter.Boxes.clear();
  SaveAs("sun.txt");
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_EQ(ReadBytes(dir / "sun.txt").find("SAUCE"), std::string::npos);
}

TEST_F(SaveAsTest, Paths) {
  EXPECT_EQ(SaveAsPath("/home/ann/art", "pic.txt"), fs::path("/home/ann/art/pic.txt"));
  EXPECT_EQ(SaveAsPath("/", "pic.txt").native(), "//pic.txt");
  EXPECT_EQ(SaveAsPath("/art", "old/pic.txt"), fs::path("/art/old/pic.txt"));
  fs::create_directory(dir / "old");
  SaveAs("old/pic.txt");
  EXPECT_TRUE(fs::exists(dir / "old" / "pic.txt"));
}

TEST_F(SaveAsTest, TheOverwriteQuestion) {
  const struct {
    const char* Name;
    bool Alert;
    std::deque<PromptAnswer> Answers;
    bool Asked;
    bool Replaced;
  } cases[] = {
      {"No keeps the file", true, {PromptAnswer::No}, true, false},
      {"Yes replaces it", true, {PromptAnswer::Yes}, true, true},
      {"without the alert it is replaced silently", false, {}, false, true},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "pic.txt", "old picture");
    Settings.AlertOW = c.Alert;
    prompter.Boxes.clear();
    prompter.Answers = c.Answers;
    SaveAs("pic.txt");
    ASSERT_EQ(prompter.Boxes.size(), c.Asked ? 1u : 0u) << c.Name;
    if (c.Asked) {
      EXPECT_EQ(prompter.Boxes[0].Text,
                "File already exists. Overwrite?\n" + (dir / "pic.txt").string());
      EXPECT_EQ(prompter.Boxes[0].Caption, "Alert");
      EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::YesNo);
      EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Warning);
    }
    EXPECT_EQ(ReadBytes(dir / "pic.txt") != "old picture", c.Replaced) << c.Name;
    if (!c.Replaced) {
      EXPECT_EQ(panel.Name, "pic.txt") << c.Name;
    }
  }
}

// The question names the file as it will be written, so that a name typed with a subfolder, or
// one left in the field by a load that was undone since, shows where the picture goes.
TEST_F(SaveAsTest, TheOverwriteQuestionNamesTheFile) {
  fs::create_directory(dir / "old");
  WriteBytes(dir / "old" / "pic.txt", "old picture");
  prompter.Answers = {PromptAnswer::No};
  SaveAs("old/pic.txt");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text,
            "File already exists. Overwrite?\n" + (dir / "old" / "pic.txt").string());
  EXPECT_EQ(ReadBytes(dir / "old" / "pic.txt"), "old picture");
}

TEST_F(SaveAsTest, AFolderOfThatNameIsNoQuestionAndTheWriterReportsIt) {
  fs::create_directory(dir / "pic.txt");
  SaveAs("pic.txt");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text, "File creation recused by Operating System.\n" +
                                        (dir / "pic.txt").string() + ": " +
                                        std::make_error_code(std::errc::is_a_directory).message());
  EXPECT_EQ(panel.Events, "refresh name:pic.txt ");  // the steps after the write still run
}

TEST_F(SaveAsTest, YesThenCancelInTheSelectionDialogLeavesTheFile) {
  WriteBytes(dir / "pic.txt", "old picture");
  Settings.SmartSel = false;
  dialog.Ok = false;
  prompter.Answers = {PromptAnswer::Yes};
  SaveAs("pic.txt");
  EXPECT_EQ(dialog.Shown, 1);
  EXPECT_EQ(ReadBytes(dir / "pic.txt"), "old picture");
  EXPECT_EQ(busy.Events, "");
  EXPECT_EQ(panel.Events, "");
}

TEST_F(SaveAsTest, ABlankPictureWithSmartSelWritesAnEmptyFile) {
  ClearArt();
  SaveAs("blank.txt");
  ASSERT_TRUE(fs::exists(dir / "blank.txt"));
  EXPECT_EQ(fs::file_size(dir / "blank.txt"), 0u);
}

// Up to the 255 bytes a name may have.
TEST_F(SaveAsTest, ALongNameIsWrittenWholeAndShownCut) {
  for (const size_t length : {120u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".txt";
    SaveAs(name);
    EXPECT_TRUE(fs::exists(dir / name)) << length;
    EXPECT_EQ(panel.Name, name.substr(0, 100));
  }
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_EQ(dir.Entries(), 2);
}

// The recovery copy goes once a file holds every drawn cell: a smart region or a region that
// holds it, not a part of the picture nor a file that was never written.
TEST_F(SaveAsTest, ASaveOfTheWholePictureDropsTheRecoveryCopy) {
  SetCell(5, 3, 1, 2, 'y');
  RecoveryCopy copy(ArtBuffer, dir / "~vantile.recover", RecoveryUse::Keep);
  canvas.UseRecoveryCopy(&copy);
  const struct {
    const char* What;
    bool Smart;
    TGridRect Region;
    const char* Name;
    bool Dropped;
  } cases[] = {
      {"the smart region", true, {}, "smart.txt", true},
      {"the picture's rectangle", false, {0, 0, ArtCols - 1, ArtRows - 1}, "all.txt", true},
      {"the drawn cells alone", false, {0, 0, 5, 3}, "drawn.txt", true},
      {"a part of them", false, {0, 0, 4, 3}, "part.txt", false},
      {"a file that cannot be made", true, {}, "folder", false},
  };
  fs::create_directory(dir / "folder");
  for (const auto& c : cases) {
    SetCell(5, 3, 1, 2, 'y');  // a change that the copy holds
    copy.Tick();
    ASSERT_TRUE(fs::exists(copy.File())) << c.What;
    Settings.SmartSel = c.Smart;
    SaveRegion = c.Region;
    SaveAs(c.Name);
    EXPECT_EQ(!fs::exists(copy.File()), c.Dropped) << c.What;
  }
  SetCell(5, 3, 1, 2, 'y');
  copy.Tick();
  const FileSizeLimit limit(10);
  EXPECT_THROW(SaveAs("big.txt"), AppError);
  EXPECT_TRUE(fs::exists(copy.File())) << "a write error";
}

// A file size limit makes the write fail the way a full disk does.
TEST_F(SaveAsTest, AWriteErrorEndsTheCommandWithThePointerRestored) {
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = 0; col < ArtCols; ++col) SetCell(col, row, col % 16, row % 16, 'z');
  }
  {
    const FileSizeLimit limit(1024);
    EXPECT_THROW(SaveAs("big.txt"), AppError);
  }
  EXPECT_EQ(busy.Events, "busy restored ");
  EXPECT_EQ(panel.Events, "");  // no refresh, the name not put back
  EXPECT_FALSE(fs::exists(dir / "big.txt"));
}

TEST(LoadTest, APickedFileReplacesThePictureAsOneStepOfUndo) {
  const ScratchDir dir;
  const fs::path file = dir / "picked.txt";
  WriteBytes(file,
             "\x03"
             "04,02AB\r\n");
  FakeEditorWindow window;
  RecordingPrompter prompter;
  ClearArt();
  CanvasModel canvas(window);
  canvas.KeyPressed(Key::Other, {}, U'x');  // a run of typing, under way when the file is picked
  const TArtPicture before = ArtBuffer;
  canvas.TakeRedraw();
  lbArqsChange(canvas, {}, prompter);  // a re-read of the list: nothing
  EXPECT_TRUE(canvas.PendingRedraw().Empty());
  lbArqsChange(canvas, file, prompter);
  fs::remove(file);
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{9, 4, 'B'}));
  EXPECT_EQ(SaveRegion.Top, 100);
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
  ASSERT_TRUE(window.UndoEnabled);

  canvas.pbUndoClick();  // the load goes, the typing stays
  EXPECT_EQ(ArtBuffer, before);
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[0][0], BlankCell);
  EXPECT_FALSE(window.UndoEnabled);
  canvas.Redo();
  canvas.Redo();
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{9, 4, 'B'}));
  EXPECT_TRUE(prompter.Boxes.empty());  // it all fitted
}

// A file larger than 80 x 50 loads whole; one wider than the largest picture says what it left.
TEST(LoadTest, APickedFileSizesThePictureAndSaysWhatDidNotFit) {
  const ScratchDir dir;
  FakeEditorWindow window;
  RecordingPrompter prompter;
  ClearArt();
  CanvasModel canvas(window);
  std::string rows;
  for (int row = 0; row < 120; ++row)
    rows +=
        "\x03"
        "04,02" +
        std::string(90, 'a') + "\r\n";
  WriteBytes(dir / "tall.txt", rows);
  lbArqsChange(canvas, dir / "tall.txt", prompter);
  EXPECT_EQ(ArtBuffer.Cols(), 90);
  EXPECT_EQ(ArtBuffer.Rows(), 120);
  EXPECT_EQ(ArtBuffer[89][119], (TArtCell{9, 4, 'a'}));
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_EQ(canvas.MaxTopRow(), 120 - canvas.FullyVisibleRows());  // the view reaches it all

  WriteBytes(dir / "wide.txt", std::string(1500, 'w'));
  lbArqsChange(canvas, dir / "wide.txt", prompter);
  EXPECT_EQ(ArtBuffer.Cols(), MaxArtCols);
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text,
            "The picture holds the first 1000 columns of the file, whose widest row has at least "
            "1001 characters; the characters beyond column 1000 were not loaded.");
  canvas.pbUndoClick();  // back to the tall picture
  EXPECT_EQ(ArtBuffer.Cols(), 90);
  EXPECT_EQ(ArtBuffer.Rows(), 120);
  EXPECT_EQ(ArtBuffer[89][119], (TArtCell{9, 4, 'a'}));

  // UTF-8 art taller than the largest picture says so too, with the count of rows left out.
  std::string blocks;
  for (int row = 0; row < MaxArtRows + 7; ++row) blocks += "\xe2\x96\x88\r\n";
  WriteBytes(dir / "blocks.txt", blocks);
  lbArqsChange(canvas, dir / "blocks.txt", prompter);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer.Rows(), MaxArtRows);
  ASSERT_EQ(prompter.Boxes.size(), 2u);
  EXPECT_EQ(prompter.Boxes[1].Text,
            "The picture holds the first 2000 rows of the file; the 7 rows below row 2000 were not "
            "loaded.");
  EXPECT_EQ(prompter.Boxes[1].Caption, "Alert");
}

// The Width field's text reads the picked ANSI file that wide; text that is no width is told and
// loads nothing.
TEST(LoadTest, TheWidthFieldReadsAnsiArtThatWide) {
  const ScratchDir dir;
  const fs::path file = dir / "wide.ans";
  WriteBytes(file, std::string(100, 'A'));
  FakeEditorWindow window;
  ClearArt();
  CanvasModel canvas(window);
  const struct {
    const char* Text;
    bool Loaded;
    int Cols;  // of the picture after it
  } cases[] = {
      {"", true, 80}, {"100", true, 100}, {"50", true, 80}, {"x1", false, 80}, {"2000", false, 80}};
  for (const auto& c : cases) {
    RecordingPrompter prompter;
    ArtBuffer = TArtPicture(ArtCols, ArtRows, BlankCell);
    EXPECT_EQ(lbArqsChange(canvas, file, prompter, c.Text), c.Loaded) << c.Text;
    EXPECT_EQ(ArtBuffer.Cols(), c.Cols) << c.Text;
    EXPECT_EQ(ArtBuffer[0][0].Ch, c.Loaded ? U'A' : BlankCell.Ch) << c.Text;
    if (c.Loaded) {
      EXPECT_TRUE(prompter.Boxes.empty()) << c.Text;
    } else {
      ASSERT_EQ(prompter.Boxes.size(), 1u) << c.Text;
      EXPECT_NE(prompter.Boxes[0].Text.find("Width"), std::string::npos);
    }
  }
  // 50 wide, the row wraps: the second half is on the row below.
  RecordingPrompter prompter;
  lbArqsChange(canvas, file, prompter, "50");
  EXPECT_EQ(ArtBuffer[0][1].Ch, U'A');
  EXPECT_EQ(ArtBuffer[50][0].Ch, U' ');
}

}  // namespace
}  // namespace vantile
