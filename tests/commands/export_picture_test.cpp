// SPDX-License-Identifier: GPL-3.0-or-later
// Export without a window: the file and format a name gives, the region as Save As chooses it or
// the whole picture, in the canvas's palette, and the questions and messages on the way.
#include "commands/export_picture.h"

#include <gtest/gtest.h>

#include "artfile/html_page.h"
#include "editor/canvas_model.h"
#include "model/save_region.h"
#include "render/png_file.h"
#include "settings/settings.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/html_cells.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Stands in for the dialog that asks for a region: an accepted call puts Region into SaveRegion, a
// cancelled one leaves SaveRegion as it was. Both count in Shown, so a test can prove that no
// question was asked.
class ScriptedDialog : public RegionDialog {
 public:
  bool ShowModal() override {
    ++Shown;
    if (Ok) SaveRegion = Region;
    return Ok;
  }
  bool Ok = true;
  TGridRect Region{};
  int Shown = 0;
};

// Each call appends its word and a space, so one string holds both the number and the order of the
// calls.
class RecordingBusy : public BusyPointer {
 public:
  void Show() override { Events += "busy "; }
  void Restore() override { Events += "restored "; }
  std::string Events;
};

// The font is loaded on the first call and shared by the tests after it. A failed load fails only
// the test that made that call, and everyone then gets an empty font.
const GlyphFont& Font() {
  static const GlyphFont font = [] {
    std::string error;
    auto loaded = LoadDefaultGlyphFont(error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : GlyphFont{};
  }();
  return font;
}

TEST(ExportTargetTest, TheNamesExtensionOrTheChosenFormat) {
  const ArtFormat* png = FindFormat("png");
  const ArtFormat* html = FindFormat("html");
  // Stops here on a missing format, since the table below compares these pointers and a null would
  // match a null.
  ASSERT_TRUE(png && html);
  EXPECT_EQ(ExportFormats().size(), 2u);
  EXPECT_EQ(ExportFormats()[0], png);
  EXPECT_EQ(ExportFormats()[1], html);
  // A known extension wins over the chosen format, in any letter case, and the name stays as
  // typed. Any other name gets the chosen format's extension appended, so "art.txt" with html
  // becomes "art.txt.html"; a dot in a folder's name does not count. With no format chosen either,
  // png is used.
  const struct {
    const char* Name;
    const ArtFormat* Chosen;
    const char* File;
    const ArtFormat* Format;
  } cases[] = {
      {"art.png", png, "art.png", png},
      {"art.html", png, "art.html", html},
      {"art.PNG", html, "art.PNG", png},
      {"art", html, "art.html", html},
      {"art", png, "art.png", png},
      {"art.txt", html, "art.txt.html", html},
      {"dir.png/art", png, "dir.png/art.png", png},
      {"art", nullptr, "art.png", png},
  };
  for (const auto& c : cases) {
    const ExportChoice target = ExportTarget({.File = c.Name, .Format = c.Chosen});
    EXPECT_EQ(target.File, fs::path(c.File)) << c.Name;
    EXPECT_EQ(target.Format, c.Format) << c.Name;
  }
}

class ExportTest : public testing::Test {
 protected:
  void SetUp() override {
    // Settings and the picture outlive a test, so both are put back to a known state before each
    // one.
    Settings = {};
    Settings.SmartSel = true;
    Settings.AlertOW = true;
    ClearArt();
    // Column comes first, then row. The two cells span columns 3 to 6 and rows 2 to 4, which is
    // the smart region the tests expect. '<' is markup in HTML, so it reads back as a cell only if
    // the page escapes it.
    SetCell(3, 2, palette::Red, palette::Navy, '<');
    SetCell(6, 4, palette::Lime, palette::Black, 'x');
  }
  bool Export(const ExportChoice& choice) {
    return ExportPicture(canvas, choice, {OtherPalette, Font(), colors}, dialog, prompter, busy);
  }
  // The cells of the page in file, which must be an export's.
  std::vector<std::vector<HtmlCell>> PageCells(const fs::path& file) {
    std::string error;
    const auto cells = ParseHtmlCells(ReadBytes(file), OtherPalette, error);
    EXPECT_TRUE(cells) << error;
    // A page that does not parse gives no rows, so callers must assert the row count before they
    // index.
    return cells ? cells->Rows : std::vector<std::vector<HtmlCell>>{};
  }

  ScratchDir dir;
  FakeEditorWindow window;
  // The canvas is built on the window, which therefore has to be declared before it.
  CanvasModel canvas{window};
  ScriptedDialog dialog;
  RecordingPrompter prompter;
  RecordingBusy busy;
  CanvasColors colors{.Window = 0xFF203040, .Highlight = 0xFF000080};
};

// With Smart Sel on the smart region, off the dialog's pick, or the whole picture; the page holds
// those cells in the canvas's palette.
TEST_F(ExportTest, TheRegionAsSaveAsChoosesItOrTheWholePicture) {
  const HtmlCell red{palette::Red, palette::Navy, '<'};
  const HtmlCell lime{palette::Lime, palette::Black, 'x'};
  const HtmlCell blank{BlankCell.Fore, BlankCell.Back, ' '};

  ASSERT_TRUE(Export({.File = dir / "smart", .Format = FindFormat("html")}));
  const auto smart = PageCells(dir / "smart.html");
  ASSERT_EQ(smart.size(), 3u);
  // The region is 3 rows of 4 cells: red at its top left corner, lime at its bottom right.
  EXPECT_EQ(smart[0], (std::vector<HtmlCell>{red, blank, blank, blank}));
  EXPECT_EQ(smart[2], (std::vector<HtmlCell>{blank, blank, blank, lime}));
  EXPECT_EQ(dialog.Shown, 0);
  EXPECT_EQ(busy.Events, "busy restored ");
  EXPECT_NE(ReadBytes(dir / "smart.html").find("<title>smart.html</title>"), std::string::npos);

  Settings.SmartSel = false;
  dialog.Region = {6, 4, 7, 60};  // cut at the picture's bottom
  // The name's .html overrules the png format asked for.
  ASSERT_TRUE(Export({.File = dir / "picked.html", .Format = FindFormat("png")}));
  EXPECT_EQ(dialog.Shown, 1);
  const auto picked = PageCells(dir / "picked.html");
  // Row 60 lies below the picture, so rows 4 to ArtRows - 1 are left.
  ASSERT_EQ(picked.size(), size_t(ArtRows - 4));
  EXPECT_EQ(picked[0], (std::vector<HtmlCell>{lime, blank}));

  // Smart Sel is still off, yet Whole must not ask: Shown stays at 1.
  ASSERT_TRUE(Export({.File = dir / "whole.html", .Region = ExportRegion::Whole}));
  EXPECT_EQ(dialog.Shown, 1);
  const auto whole = PageCells(dir / "whole.html");
  ASSERT_EQ(whole.size(), size_t(ArtRows));
  EXPECT_EQ(whole[2][3], red);
  EXPECT_EQ(whole[0].size(), size_t(ArtCols));
}

// The PNG is the PNG format's drawing of the region, at the size and with the grid asked.
TEST_F(ExportTest, APngInTheCanvasLook) {
  for (const int scale : {1, 2}) {
    for (const GridLines grid : {GridLines::Hidden, GridLines::Shown}) {
      const fs::path file =
          dir / ("art" + std::to_string(scale) + (grid == GridLines::Shown ? "grid" : "") + ".png");
      ASSERT_TRUE(
          Export({.File = file, .Format = FindFormat("png"), .Scale = scale, .Grid = grid}));
      // The expected bytes come from the format's own writer, so this checks that the region,
      // palette, font, scale, grid and colours all reach it, not how the drawing looks.
      EXPECT_EQ(ReadBytes(file), FindFormat("png")->Write(ArtBuffer, {3, 2, 6, 4},
                                                          {.Palette = OtherPalette,
                                                           .Font = &Font(),
                                                           .Scale = scale,
                                                           .Grid = grid,
                                                           .Colors = colors}));
    }
  }
}

TEST_F(ExportTest, AskingTellingAndCancelling) {
  const fs::path file = dir / "art.png";
  WriteBytes(file, "old");
  prompter.Answers = {PromptAnswer::No};
  EXPECT_FALSE(Export({.File = file}));
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text, "File already exists. Overwrite?\n" + file.string());
  EXPECT_EQ(ReadBytes(file), "old");
  prompter.Answers = {PromptAnswer::Yes};
  EXPECT_TRUE(Export({.File = file}));
  // A PNG file starts with the byte 0x89 and then these three letters.
  EXPECT_EQ(ReadBytes(file).substr(1, 3), "PNG");
  Settings.AlertOW = false;
  EXPECT_TRUE(Export({.File = file}));
  // Still the two boxes answered No and Yes: with AlertOW off the existing file is replaced
  // without a question.
  EXPECT_EQ(prompter.Boxes.size(), 2u);

  // The dialog cancelled: nothing written.
  Settings.SmartSel = false;
  dialog.Ok = false;
  EXPECT_FALSE(Export({.File = dir / "cancelled.png"}));
  EXPECT_FALSE(fs::exists(dir / "cancelled.png"));

  // A region without cells of the picture: told, nothing written.
  dialog.Ok = true;
  // Both rows are 100, wholly below the picture, so cutting the region to the picture leaves
  // nothing.
  dialog.Region = {0, 100, 10, 100};
  prompter.Boxes.clear();
  EXPECT_FALSE(Export({.File = dir / "none.html"}));
  EXPECT_FALSE(fs::exists(dir / "none.html"));
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text,
            "The region holds no cell of the picture: nothing was exported.");

  // A file that cannot be created: the one disk step's message.
  prompter.Boxes.clear();
  // The folder "no" does not exist. Whole keeps the dialog's empty region out of it, which would
  // end the export before the disk is reached.
  EXPECT_FALSE(Export({.File = dir / "no" / "such.html", .Region = ExportRegion::Whole}));
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  // Only the start of the message is compared; rfind from position 0 gives 0 when the text begins
  // with it.
  EXPECT_EQ(prompter.Boxes[0].Text.rfind("File creation recused by Operating System.", 0), 0u);
}

}  // namespace
}  // namespace vantile
