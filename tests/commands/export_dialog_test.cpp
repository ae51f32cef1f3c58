// SPDX-License-Identifier: GPL-3.0-or-later
// The Export dialog as a person uses it: the two formats as its filters, the options below, and
// the choice its Save button gives.
#include "commands/ui/export_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

template <typename Control>
Control& Find(QWidget& dialog, const char* name) {
  auto* control = dialog.findChild<Control*>(name);
  EXPECT_NE(control, nullptr) << name;
  return *control;
}

// What a person does in the dialog while it is shown modally: picks the filter, types the name,
// sets the options and presses Save (or Escape).
struct Steps {
  int Filter = 0;
  const char* Name = "art";
  int Region = 0;
  int Scale = 0;
  bool Grid = false;
  bool Save = true;
};

std::optional<ExportChoice> AskAndDo(ExportDialog& dialog, const Steps& steps, bool& done) {
  QTimer::singleShot(0, &dialog, [&] {
    dialog.selectNameFilter(dialog.nameFilters().at(steps.Filter));
    emit dialog.filterSelected(dialog.nameFilters().at(steps.Filter));
    auto& name = Find<QLineEdit>(dialog, "fileNameEdit");
    name.clear();
    QTest::keyClicks(&name, steps.Name);
    Find<QComboBox>(dialog, "cmbRegion").setCurrentIndex(steps.Region);
    Find<QComboBox>(dialog, "cmbScale").setCurrentIndex(steps.Scale);
    if (Find<QCheckBox>(dialog, "cbExportGrid").isEnabled()) {
      Find<QCheckBox>(dialog, "cbExportGrid").setChecked(steps.Grid);
    }
    done = true;
    if (!steps.Save) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return;
    }
    auto& buttons = Find<QDialogButtonBox>(dialog, "buttonBox");
    for (QAbstractButton* button : buttons.buttons()) {
      if (buttons.buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
    }
  });
  return dialog.Ask();
}

TEST(ExportDialogTest, TheFormatsTheOptionsAndTheChoice) {
  const ScratchDir dir;
  const struct {
    Steps Do;
    const char* File;  // in dir; nullptr when cancelled
    const char* Format;
    ExportRegion Region;
    int Scale;
    GridLines Grid;
  } cases[] = {
      {{}, "art.png", "png", ExportRegion::Chosen, 1, GridLines::Hidden},
      {{.Scale = 1, .Grid = true}, "art.png", "png", ExportRegion::Chosen, 2, GridLines::Shown},
      {{.Filter = 1, .Region = 1}, "art.html", "html", ExportRegion::Whole, 1, GridLines::Hidden},
      // The name's extension wins over the filter.
      {{.Filter = 1, .Name = "page.png"},
       "page.png",
       "png",
       ExportRegion::Chosen,
       1,
       GridLines::Hidden},
      {{.Save = false}, nullptr, nullptr, ExportRegion::Chosen, 1, GridLines::Hidden},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File ? c.File : "cancelled");
    ExportDialog dialog(nullptr, dir.Path(), GridLines::Hidden);
    EXPECT_EQ(dialog.windowTitle(), "Export");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"PNG image (*.png)", "HTML page (*.html)"}));
    bool done = false;
    const std::optional<ExportChoice> choice = AskAndDo(dialog, c.Do, done);
    ASSERT_TRUE(done);
    if (!c.File) {
      EXPECT_FALSE(choice);
      continue;
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->File, dir / c.File);
    EXPECT_EQ(choice->Format, FindFormat(c.Format));
    EXPECT_EQ(choice->Region, c.Region);
    if (choice->Format == FindFormat("png")) {
      EXPECT_EQ(choice->Scale, c.Scale);
      EXPECT_EQ(choice->Grid, c.Grid);
    }
  }
}

// The grid starts as the canvas draws; size and grid are PNG's, off for HTML.
TEST(ExportDialogTest, TheGridStartsAsTheCanvasAndThePngOptionsFollowTheFilter) {
  const ScratchDir dir;
  ExportDialog dialog(nullptr, dir.Path(), GridLines::Shown);
  auto& grid = Find<QCheckBox>(dialog, "cbExportGrid");
  auto& scale = Find<QComboBox>(dialog, "cmbScale");
  EXPECT_TRUE(grid.isChecked());
  EXPECT_TRUE(grid.isEnabled());
  EXPECT_TRUE(scale.isEnabled());
  dialog.selectNameFilter(dialog.nameFilters().at(1));
  emit dialog.filterSelected(dialog.nameFilters().at(1));
  EXPECT_FALSE(grid.isEnabled());
  EXPECT_FALSE(scale.isEnabled());
  EXPECT_EQ(dialog.Choice().Format, FindFormat("html"));
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(Find<QComboBox>(dialog, "cmbRegion").count(), 2);
}

}  // namespace
}  // namespace vantile
