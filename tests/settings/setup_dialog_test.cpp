// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ui/setup_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <utility>

#ifndef _WIN32
#include "play/client_picker.h"
#endif
#include "render/ui/qt_colors.h"
#include "settings/settings.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/recording_settings_listener.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Drives the setup dialog as a user would and checks what it shows, what it stores in the global
// Settings and which changes it tells. A typical test adjusts Settings, opens the dialog, edits
// controls found by object name and presses OK or Cancel, then compares Settings, the prompts
// recorded and the list in listener.Told. The dialog is built before SetUp fills Settings, so
// these tests rely on it reading them at each opening. Told is not emptied between showings, so a
// test that opens the dialog several times expects the whole list so far.
class SetupDialogTest : public testing::Test {
 protected:
  // The folder "pictures" is made before the scratch folder becomes current, so tests can name it
  // by a relative path.
  void SetUp() override {
    fs::create_directories(dir / "pictures");
    dir.MakeCurrent();
    Settings = {};
    // This value is there to be shown. OK stores nothing unless the directory field names an
    // existing folder, so tests that expect storing first set or type one.
    Settings.InitialDir = "/start/";
    Settings.DDEServ = "mIRC";
    Settings.AlertOW = true;
    Settings.SmartSel = true;
    Settings.KeepRecovery = true;
  }
  void TearDown() override { dialog.hide(); }
  void Open() {
    // open() returns without waiting for the user, which lets the test go on to work the controls.
    // The wait that follows matters because clicks need a window that is really on screen.
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  // The name must belong to a child that is a Control or derives from it, because the result is
  // dereferenced at once.
  template <typename Control>
  Control& Find(const char* name) {
    return *dialog.findChild<Control*>(name);
  }
  void Type(const char* field, const std::string& text) {
    Find<QLineEdit>(field).setText(QString::fromStdString(text));
  }
  void Ok() { QTest::mouseClick(&Find<QPushButton>("pbOK"), Qt::LeftButton); }

  // Short, so that the folder typed as the initial directory fits its forty characters, slash and
  // all.
  ScratchDir dir{"setup"};
  RecordingPrompter prompter;
  RecordingSettingsListener listener;
  // Declared after prompter because it is constructed with a reference to it. Members are
  // destroyed in reverse order, so the prompter also outlives the dialog.
  TdlgSetup dialog{prompter};
};

TEST_F(SetupDialogTest, ShowsTheSettingsWithTheFocusInTheDirectory) {
  Open();
  EXPECT_EQ(dialog.windowTitle(), "Setup & About");
  EXPECT_EQ(dialog.width(), 344);
  EXPECT_EQ(Find<QLabel>("ProductName").text(), "Vantile 1.1");
  EXPECT_FALSE(Find<QLabel>("Image1").pixmap().isNull());
  EXPECT_FALSE(Find<QLabel>("Image2").pixmap().isNull());
  EXPECT_EQ(Find<QLineEdit>("dfInitialDir").text(), "/start/");
  EXPECT_EQ(Find<QLineEdit>("dfDDE").text(), "mIRC");
  EXPECT_FALSE(Find<QCheckBox>("cbGrid").isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cbOverwrite").isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cbSmart").isChecked());
  EXPECT_TRUE(Find<QCheckBox>("cbRecovery").isChecked());
  EXPECT_EQ(Find<QCheckBox>("cbGrid").text(), "Grid");
  EXPECT_EQ(Find<QCheckBox>("cbSmart").text(), "Smart Sel");
  EXPECT_EQ(Find<QCheckBox>("cbOverwrite").text(), "Alert before overwriting");
  EXPECT_EQ(Find<QCheckBox>("cbRecovery").text(), "Keep a recovery copy");
  // focusWidget() asks the dialog itself which child holds its focus, so the check does not depend
  // on the window manager having made the window active.
  EXPECT_EQ(dialog.focusWidget(), &Find<QLineEdit>("dfInitialDir"));
  const char* order[] = {"dfInitialDir", "cbGrid",     "cbOverwrite", "dfDDE",
                         "cbSmart",      "cbRecovery", "cmbColours",  "cbAnsi99",
                         "cbCompact",    "pbOK",       "pbCancela"};
  // Walks the tab order pair by pair, so eleven names give ten steps; the step from the last back
  // to the first is not checked. The focus chain also holds widgets such as labels that take no
  // focus, and those are skipped before comparing.
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget* next = dialog.findChild<QWidget*>(order[i])->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName(), order[i + 1]);
  }
}

// The mosaic shows the palette's sixteen colours, the bubble's lines four of them.
TEST_F(SetupDialogTest, TheIconsShowThePalettesColours) {
  // Neither dialog is opened in this test, so the icons must have their colours from construction
  // on. The one built without a palette is expected to use ArtPalette.
  TdlgSetup other{prompter, nullptr, OtherPalette};
  for (const auto& [shown, palette] :
       {std::pair<TdlgSetup*, const ColorPalette*>{&dialog, &ArtPalette},
        {&other, &OtherPalette}}) {
    const QImage mosaic = shown->findChild<QLabel*>("Image2")->pixmap().toImage();
    for (int i = 0; i < 16; ++i) {
      // The mosaic is four by four cells of 8 pixels, sampled near each cell's centre to stay
      // clear of the edges. Colour 6, for example, is in column 2 and row 1, read at (20, 12).
      EXPECT_EQ(mosaic.pixelColor((i % 4) * 8 + 4, (i / 4) * 8 + 4), PaletteColor(*palette, i))
          << i;
    }
    const QImage bubble = shown->findChild<QLabel*>("Image1")->pixmap().toImage();
    const int lines[] = {palette::Red, palette::Yellow, palette::Lime, palette::Blue};
    for (int i = 0; i < 4; ++i) {
      // The four lines are read on one row, at x = 7, 12, 17 and 22.
      EXPECT_EQ(bubble.pixelColor(7 + i * 5, 12), PaletteColor(*palette, lines[i])) << i;
    }
  }
}

// The recovery switch has a row of its own in the settings panel; the panels and the buttons
// below them keep their margins, and no control covers another or leaves its panel.
TEST_F(SetupDialogTest, EveryControlHasItsOwnPlaceInsideItsPanel) {
  Open();
  const QRect inside = dialog.rect().adjusted(8, 8, -7, -8);
  const auto* settings = dialog.findChild<QWidget*>("Panel2");
  const auto* ok = dialog.findChild<QWidget*>("pbOK");
  EXPECT_TRUE(inside.contains(settings->geometry()));
  EXPECT_TRUE(inside.contains(ok->geometry()));
  // QRect's bottom() is the last row still inside the rectangle, so adding 9 leaves 8 empty rows.
  // A panel ending at row 100 puts the button at 109, with rows 101 to 108 free.
  EXPECT_EQ(ok->y(), settings->geometry().bottom() + 9);
  EXPECT_EQ(dialog.findChild<QWidget*>("pbCancela")->y(), ok->y());
  const char* rows[] = {"dfInitialDir", "dfDDE",     "cbGrid",     "cbSmart",  "cbOverwrite",
                        "cbRecovery",   "dgColours", "cmbColours", "cbAnsi99", "cbCompact"};
  for (const char* name : rows) {
    // Searching from the panel rather than the dialog also proves that the control lives inside
    // it. Its geometry is relative to its parent, which is why it is compared with the panel's
    // rect() and not with the panel's own geometry().
    const QWidget* control = settings->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(settings->rect().adjusted(4, 4, -4, -4).contains(control->geometry())) << name;
    for (const char* other : rows) {
      // Comparing pointers is enough to skip the control itself, as both names come from the same
      // array.
      if (other == name) continue;
      EXPECT_FALSE(control->geometry().intersects(settings->findChild<QWidget*>(other)->geometry()))
          << name << " and " << other;
    }
  }
  const QWidget& recovery = Find<QCheckBox>("cbRecovery");
  EXPECT_EQ(recovery.x(), Find<QCheckBox>("cbGrid").x());
  EXPECT_GT(recovery.y(), Find<QCheckBox>("cbGrid").geometry().bottom());
  EXPECT_GE(recovery.width(), recovery.sizeHint().width());  // its caption is not cut
}

TEST_F(SetupDialogTest, OkStoresTheSixSettings) {
  Open();
  Type("dfInitialDir", dir.Path().string());
  // Five characters more than the setting holds, so the stored name is expected to be cut to 30.
  Type("dfDDE", std::string(35, 'w'));
  Find<QCheckBox>("cbGrid").setChecked(true);
  Find<QCheckBox>("cbSmart").setChecked(false);
  Find<QCheckBox>("cbOverwrite").setChecked(false);
  Find<QCheckBox>("cbRecovery").setChecked(false);
  // The changes are told in a fixed order, not the order of the edits: the service name was typed
  // before Grid was ticked, yet Grid is told first.
  Ok();
  EXPECT_EQ(dialog.result(), TdlgSetup::OkResult);
  EXPECT_EQ(Settings.InitialDir, (dir.Path().string() + "/").substr(0, 40));
  EXPECT_EQ(Settings.DDEServ, std::string(30, 'w'));
  EXPECT_TRUE(Settings.Grid);
  EXPECT_FALSE(Settings.SmartSel);
  EXPECT_FALSE(Settings.AlertOW);
  EXPECT_FALSE(Settings.KeepRecovery);
  // Each change told once, the canvas's Grid among them.
  EXPECT_EQ(listener.Told,
            (std::vector<Setting>{Setting::InitialDir, Setting::Grid, Setting::AlertOW,
                                  Setting::DDEServ, Setting::SmartSel, Setting::KeepRecovery}));
}

// The Colours row shows the palette and the ANSI switch the colours ANSI art reads as; OK stores
// and tells them, and the icons follow a palette handed in.
TEST_F(SetupDialogTest, TheColoursRow) {
  // An existing folder that already ends in a slash is stored unchanged, so InitialDir stays out
  // of the list of changes told.
  Settings.InitialDir = "pictures/";
  Open();
  EXPECT_EQ(Find<QLabel>("dgColours").text(), "Colours:");
  QComboBox& colours = Find<QComboBox>("cmbColours");
  ASSERT_EQ(colours.count(), 2);
  EXPECT_EQ(colours.itemText(0), "Classic");
  EXPECT_EQ(colours.itemText(1), "mIRC");
  EXPECT_EQ(colours.currentText(), "Classic");
  EXPECT_FALSE(Find<QCheckBox>("cbAnsi99").isChecked());
  colours.setCurrentIndex(1);
  Find<QCheckBox>("cbAnsi99").setChecked(true);
  Ok();
  EXPECT_EQ(Settings.Palette, PaletteChoice::Mirc);
  EXPECT_EQ(Settings.AnsiColors, ColorDepth::NinetyNine);
  EXPECT_EQ(listener.Told, (std::vector<Setting>{Setting::Palette, Setting::AnsiColors}));
  Open();
  EXPECT_EQ(colours.currentText(), "mIRC");
  EXPECT_TRUE(Find<QCheckBox>("cbAnsi99").isChecked());
  colours.setCurrentIndex(0);
  Ok();
  EXPECT_EQ(Settings.Palette, PaletteChoice::Classic);

  // Settings.Palette is back to Classic here, so the new colours can only come from the palette
  // handed in. The pixmap is fetched again afterwards because pixmap() returns the label's picture
  // as it is at the time of the call.
  dialog.SetPalette(MircPalette);
  const QImage mosaic = Find<QLabel>("Image2").pixmap().toImage();
  EXPECT_EQ(mosaic.pixelColor((palette::Olive % 4) * 8 + 4, (palette::Olive / 4) * 8 + 4),
            QColor(0xFC, 0x7F, 0x00));
}

// The compact colour codes are off until switched on; OK stores and tells them, and the switch
// shows them again at the next showing.
TEST_F(SetupDialogTest, TheCompactCodesSwitch) {
  Settings.InitialDir = "pictures/";
  Open();
  QCheckBox& compact = Find<QCheckBox>("cbCompact");
  EXPECT_EQ(compact.text(), "Compact colour codes");
  EXPECT_GE(compact.width(), compact.sizeHint().width());
  EXPECT_FALSE(compact.toolTip().isEmpty());
  EXPECT_FALSE(compact.isChecked());
  compact.setChecked(true);
  Ok();
  EXPECT_TRUE(Settings.CompactCodes);
  EXPECT_EQ(listener.Told, (std::vector<Setting>{Setting::CompactCodes}));
  // The same checkbox object serves both showings, so the reference taken earlier remains valid.
  Open();
  EXPECT_TRUE(compact.isChecked());
}

TEST_F(SetupDialogTest, DirectoriesAsTyped) {
  const struct {
    std::string Typed;
    std::string Stored;
  } cases[] = {
      {"pictures", "pictures/"},  // relative to the folder the file panel shows
      {"pictures///", "pictures/"},
      {"/", "/"},
  };
  // Settings carry over from one case to the next. The first goes from "/start/" to "pictures/"
  // and is told, the second ends at the same value, and the third changes it to "/", which makes
  // two changes in all.
  for (const auto& c : cases) {
    Open();
    Type("dfInitialDir", c.Typed);
    Ok();
    EXPECT_EQ(Settings.InitialDir, c.Stored) << c.Typed;
  }
  // "pictures///" stores what "pictures" stored: no change to tell.
  EXPECT_EQ(listener.Told, (std::vector<Setting>{Setting::InitialDir, Setting::InitialDir}));
}

TEST_F(SetupDialogTest, OkTellsOfTheGridOnlyWhenItReallyChanged) {
  Settings.InitialDir = "pictures/";  // a folder there is, so that every OK stores
  Open();
  // Ticked and unticked again, the box ends where Settings.Grid already is. What counts is the
  // value at OK compared with the stored one, not the clicks.
  Find<QCheckBox>("cbGrid").setChecked(true);
  Find<QCheckBox>("cbGrid").setChecked(false);
  Ok();
  ASSERT_EQ(dialog.result(), TdlgSetup::OkResult);
  EXPECT_TRUE(listener.Told.empty());
  Open();
  Find<QCheckBox>("cbGrid").setChecked(true);
  Ok();
  EXPECT_EQ(listener.Told, std::vector<Setting>{Setting::Grid});
  Open();
  Find<QCheckBox>("cbGrid").setChecked(false);
  Ok();
  EXPECT_EQ(listener.Told, (std::vector<Setting>{Setting::Grid, Setting::Grid}));
  EXPECT_FALSE(Settings.Grid);
}

TEST_F(SetupDialogTest, AMissingDirectoryKeepsTheDialogOpenAndCancelKeepsEverything) {
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // dialog looks for it. It stands for a path that exists but is no folder.
  std::ofstream(dir / "a-file") << "x";
  const TSettings before = Settings;
  for (const std::string typed : {"", "no-such-folder", "a-file"}) {
    Open();
    Type("dfInitialDir", typed);
    // The other fields are changed as well, to show that a refused directory holds back every one
    // of them and not just itself.
    Type("dfDDE", "weechat");
    Find<QCheckBox>("cbGrid").setChecked(true);
    Find<QCheckBox>("cbSmart").setChecked(false);
    Find<QCheckBox>("cbRecovery").setChecked(false);
    Ok();
    ASSERT_EQ(prompter.Boxes.size(), 1u) << typed;
    EXPECT_EQ(prompter.Boxes[0].Text, "You must enter an existing directory.");
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), &Find<QLineEdit>("dfInitialDir"));
    EXPECT_EQ(Settings, before);
    // Escape must act as Cancel: it closes the dialog with CancelResult and leaves Settings alone,
    // so the next round can open it again.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), TdlgSetup::CancelResult);
    EXPECT_EQ(Settings, before);
    // Each round expects exactly one box, so the recorded ones are dropped before the next.
    prompter.Boxes.clear();
  }
  EXPECT_TRUE(listener.Told.empty());
}

TEST_F(SetupDialogTest, EveryShowingStartsAfreshFromTheSettings) {
  Open();
  Type("dfDDE", "typed then cancelled");
  QTest::mouseClick(&Find<QPushButton>("pbCancela"), Qt::LeftButton);
  Open();
  EXPECT_EQ(Find<QLineEdit>("dfDDE").text(), "mIRC");
}

// The client field keeps its label; its tooltip names what it takes, and each client name it
// gives reaches that client's link.
TEST_F(SetupDialogTest, TheClientFieldSaysWhatItTakes) {
  Open();
  EXPECT_EQ(Find<QLabel>("dgDDEName").text(), "DDE Srv. Name:");
  const QString tip = Find<QLineEdit>("dfDDE").toolTip();
  EXPECT_EQ(Find<QLabel>("dgDDEName").toolTip(), tip);
  EXPECT_TRUE(tip.contains("mIRC's DDE service name")) << tip.toStdString();
#ifndef _WIN32
  // Ties the tooltip to the code that reads the field: a client name must appear in the text and
  // also be recognised by ClientKindOf as the matching kind. ClientKind comes from a header
  // included only outside Windows, hence the same condition here.
  for (const auto& [name, kind] :
       {std::pair{"weechat", ClientKind::Weechat}, std::pair{"irssi", ClientKind::Irssi},
        std::pair{"hexchat", ClientKind::Hexchat}}) {
    EXPECT_TRUE(tip.contains(name)) << name;
    EXPECT_EQ(ClientKindOf(name), kind) << name;
  }
#endif
}

}  // namespace
}  // namespace vantile
