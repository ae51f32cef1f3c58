// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/main_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/program.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "commands/play_run.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/characters_window.h"
#include "editor/ui/color_picker.h"
#include "editor/ui/more_colors_popup.h"
#include "editor/ui/status_line.h"
#include "editor/window_layout.h"
#include "render/ui/fallback_glyphs.h"
#include "render/ui/qt_colors.h"
#include "settings/app_dir.h"
#include "settings/setting_changes.h"
#include "settings/settings.h"
#include "settings/ui/setup_dialog.h"
#include "tests/fakes/read_only_folder.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test starts the window, as the program puts it together, in a start directory of its own.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.MakeCurrent();
    Settings = {};
  }
  void TearDown() override {
    QTest::mouseRelease(Canvas().viewport(), Qt::LeftButton);
    program.reset();
  }
  void Start(GlyphFont glyphs = TestGlyphs()) {
    program = std::make_unique<VantileProgram>(prompter, std::move(glyphs));
    window = &program->Window();
    program->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  template <typename Control>
  Control& Find(const char* name) {
    auto* control = window->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  CanvasWidget& Canvas() { return *window->findChild<CanvasWidget*>("dg1"); }
  QImage Screen() { return Canvas().viewport()->grab().toImage(); }
  QPoint CellPoint(int col, int row) { return {col * 8 + 4, row * 16 + 8}; }

  ScratchDir dir;
  RecordingPrompter prompter;
  // Owns the window; the pointer below is only borrowed and dangles once the program is reset.
  std::unique_ptr<VantileProgram> program;
  TfrmPrincipal* window = nullptr;
};

TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem) {
  Start();
  EXPECT_EQ(window->windowTitle(), "Vantile 1.1");
  EXPECT_EQ(window->size(), QSize(622, 464));
  const struct {
    const char* Name;
    QRect Geometry;
    const char* Text;
  } controls[] = {
      {"pnTitulo", {8, 8, 605, 33}, "Vantile 1.1"},
      {"cmbDrives", {8, 48, 113, 19}, nullptr},
      {"lbDirs", {8, 68, 113, 117}, nullptr},
      {"lbArqs", {8, 188, 113, 185}, nullptr},
      {"bgWidth", {8, 380, 40, 13}, "Width:"},
      {"dfWidth", {49, 376, 72, 21}, ""},
      {"pbGrava", {8, 400, 113, 29}, "Save As..."},
      {"dfNome", {8, 432, 113, 21}, "*.*"},
      {"dg1", {128, 48, 381, 383}, nullptr},
      {"pnStatus", {128, 433, 381, 20}, nullptr},
      {"pbHideCaret", {516, 48, 97, 29}, "Hide Cursor"},
      {"pbUndo", {516, 80, 97, 29}, "Undo"},
      {"pbNew", {516, 112, 97, 29}, "Start New"},
      {"cg1", {517, 146, 96, 160}, nullptr},
      {"pbMoreColors", {516, 308, 97, 26}, "More\u2026"},
      {"bgDelay", {520, 340, 45, 13}, "Delay:"},
      {"dfDelay", {563, 336, 49, 21}, "1000"},
      {"pbPlay", {516, 360, 97, 29}, "Play !"},
      {"pbConfig", {516, 392, 97, 29}, "Setup"},
      {"pbExit", {516, 424, 97, 29}, "Exit"},
  };
  for (const auto& c : controls) {
    const QWidget* control = window->findChild<QWidget*>(c.Name);
    ASSERT_NE(control, nullptr) << c.Name;
    EXPECT_EQ(control->geometry(), c.Geometry) << c.Name;
    if (!c.Text) continue;
    QString text;
    if (auto* button = qobject_cast<const QPushButton*>(control)) text = button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control)) text = field->text();
    EXPECT_EQ(text, QString::fromUtf8(c.Text)) << c.Name;
  }

  // Tab goes round the controls in their order; the picker and the labels take no focus.
  const char* order[] = {"pbExit",    "pbGrava", "dg1",     "dfNome",   "lbDirs",
                         "cmbDrives", "lbArqs",  "dfWidth", "pbConfig", "pbHideCaret",
                         "pbNew",     "pbPlay",  "pbUndo",  "dfDelay"};
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget* next = window->findChild<QWidget*>(order[i])->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next ? next->objectName() : QString(), order[i + 1]) << order[i];
  }
  // The focus starts at the top of the left column.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  const QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus ? focus->objectName() : QString(), "cmbDrives");
  EXPECT_EQ(Find<ColorPicker>("cg1").focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Find<QPushButton>("pbMoreColors").focusPolicy(), Qt::NoFocus);
}

int PixelsOf(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

// The Palette setting repaints the canvas, the picker, the popup, the selection dialog's grid and
// the setup dialog's icons at once; the picture keeps its cells.
TEST_F(MainWindowTest, ThePaletteSettingShowsEverywhereAtOnce) {
  Start();
  for (int col = 0; col < 4; ++col) SetCell(col, 0, palette::Olive, palette::Olive, ' ');
  const TArtPicture before = ArtBuffer;
  const QColor olive(0x80, 0x80, 0x00);
  const QColor orange(0xFC, 0x7F, 0x00);
  auto* selection = window->findChild<TdlgSelection*>();
  auto* setup = window->findChild<TdlgSetup*>();
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(setup, nullptr);
  selection->open();  // modal, but returns at once
  ASSERT_TRUE(QTest::qWaitForWindowExposed(selection));
  const auto grid = [&] {
    return selection->findChild<QAbstractScrollArea*>("dg2")->viewport()->grab().toImage();
  };
  const auto mosaic = [&] { return setup->findChild<QLabel*>("Image2")->pixmap().toImage(); };
  ColorPicker& picker = Find<ColorPicker>("cg1");
  const QPoint olive_square = picker.SquareRect(palette::Olive).center();
  EXPECT_EQ(Screen().pixelColor(CellPoint(0, 0)), olive);
  EXPECT_EQ(picker.grab().toImage().pixelColor(olive_square), olive);
  EXPECT_GT(PixelsOf(grid(), olive), 0);
  EXPECT_GT(PixelsOf(mosaic(), olive), 0);

  ApplySetting(&TSettings::Palette, PaletteChoice::Mirc);
  EXPECT_EQ(Screen().pixelColor(CellPoint(0, 0)), orange);
  EXPECT_EQ(picker.grab().toImage().pixelColor(olive_square), orange);
  EXPECT_EQ(window->MoreColors()->Palette(), MircPalette);
  EXPECT_EQ(PixelsOf(grid(), olive), 0);
  EXPECT_GT(PixelsOf(grid(), orange), 0);
  EXPECT_GT(PixelsOf(mosaic(), orange), 0);
  EXPECT_TRUE(ArtBuffer == before);

  ApplySetting(&TSettings::Palette, PaletteChoice::Classic);
  EXPECT_EQ(Screen().pixelColor(CellPoint(0, 0)), olive);
  selection->hide();
}

// A start with the mIRC palette in the settings file opens in it.
TEST_F(MainWindowTest, StartsInThePaletteOfTheSettingsFile) {
  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nPalette=mirc\r\n");
  WriteBytes(dir / "intro",
             "\x03"
             "07,07 \r\n");
  Start();
  EXPECT_EQ(Screen().pixelColor(CellPoint(0, 0)), QColor(0xFC, 0x7F, 0x00));
}

// The More colours button and the canvas menu open the popup; a click picks the character colour,
// a right click the background, and strokes paint in them.
TEST_F(MainWindowTest, MoreColoursPicksTheExtendedColours) {
  Start();
  MoreColorsPopup* popup = window->MoreColors();
  QTest::mouseClick(&Find<QPushButton>("pbMoreColors"), Qt::LeftButton);
  ASSERT_TRUE(popup->isVisible());
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->SquareRect(52).center());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(window->ForegroundIndex(), 52);
  Canvas().Action(EditCommand::MoreColors)->trigger();
  ASSERT_TRUE(popup->isVisible());
  QTest::mouseClick(popup, Qt::RightButton, {}, popup->SquareRect(92).center());
  EXPECT_EQ(window->BackgroundIndex(), 92);
  EXPECT_EQ(window->ForegroundIndex(), 52);

  QWidget* view = Canvas().viewport();
  QTest::mousePress(view, Qt::LeftButton, {}, CellPoint(0, 1));
  QTest::mouseMove(view, CellPoint(1, 1));
  QTest::mouseRelease(view, Qt::LeftButton, {}, CellPoint(1, 1));
  EXPECT_EQ(ArtBuffer[1][1], (TArtCell{52, 92, ' '}));
  EXPECT_EQ(Screen().pixelColor(CellPoint(1, 1)), QColor(0x4D, 0x4D, 0x4D));
  EXPECT_NE(ArtFileText(ArtBuffer, {0, 0, 1, 1})
                .find("\x03"
                      "52,92 "),
            std::string::npos);

  // The picker's 16 and "no colour", the line's black on white, still pick as before.
  QTest::mouseClick(&Find<QPushButton>("pbMoreColors"), Qt::LeftButton);
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->SquareRect(NoColor).center());
  EXPECT_EQ(window->ForegroundIndex(), palette::Black);
  QTest::mouseClick(&Find<QPushButton>("pbMoreColors"), Qt::LeftButton);
  QTest::mouseClick(popup, Qt::RightButton, {}, popup->SquareRect(7).center());
  EXPECT_EQ(window->BackgroundIndex(), palette::Olive);
}

TEST_F(MainWindowTest, StartsBlankWithTheCursorHiddenAndUndoOff) {
  Start();
  EXPECT_FALSE(Find<QPushButton>("pbUndo").isEnabled());
  EXPECT_EQ(window->Canvas().Cursor(), HiddenCursor);
  const QImage screen = Screen();
  for (int y = 0; y < screen.height(); y += 2) {
    for (int x = 0; x < screen.width(); x += 2)
      ASSERT_EQ(screen.pixelColor(x, y), PaletteColor(ArtPalette, 15));
  }
  EXPECT_EQ(AppDir, dir.Path());
  EXPECT_TRUE(prompter.Boxes.empty());
}

// With the program's own glyphs, Unifont is read once a picture holds a character that the console
// font lacks, not at start.
TEST_F(MainWindowTest, ReadsUnifontOnlyForAPictureThatNeedsIt) {
  Start(LoadCanvasGlyphs());
  Screen();
  ASSERT_TRUE(window->Glyphs().Supplement);
  EXPECT_FALSE(window->Glyphs().Supplement->Loaded()) << "a blank picture";
  program.reset();

  WriteBytes(dir / "intro",
             "\x03"
             "04,02A\xE2\x99\xA5\r\n");  // A and a heart, red (9) on navy (4)
  Start(LoadCanvasGlyphs());
  const QImage screen = Screen();
  EXPECT_TRUE(window->Glyphs().Supplement->Loaded());
  const GlyphRows heart = window->Glyphs().CellGlyph(TextEncoding::Utf8, U'\u2665');
  EXPECT_NE(heart, CodePointBoxGlyph(U'\u2665'));
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      const bool ink = heart[row] & (0x80 >> col);
      ASSERT_EQ(screen.pixelColor(GlyphWidth + col, row), PaletteColor(ArtPalette, ink ? 9 : 4))
          << col << "," << row;
    }
  }
}

TEST_F(MainWindowTest, ShowsTheIntroPicture) {
  WriteBytes(dir / "intro",
             "\x03"
             "04,02AB\r\n");
  Start();
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{9, 4, 'A'}));
  EXPECT_EQ(Screen().pixelColor(0, 0), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(window->Canvas().Cursor(), HiddenCursor);
}

TEST_F(MainWindowTest, AnIntroThatCannotBeReadIsReportedAndTheWindowStillOpens) {
  // A directory under the name of the picture exists but cannot be read as a file, which forces
  // the error without touching permissions.
  fs::create_directory(dir / "intro");
  Start();
  // An ASSERT, because the lines below index the first box.
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Caption, "Vantile");
  EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Stop);
  EXPECT_EQ(prompter.Boxes[0].Text.back(), '.');
  EXPECT_NE(prompter.Boxes[0].Text.find("intro"), std::string::npos) << prompter.Boxes[0].Text;
  EXPECT_EQ(window->Canvas().Cursor(), HiddenCursor);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, UndoAndStartNewThroughTheButtons) {
  Start();
  QWidget* view = Canvas().viewport();
  QTest::mouseClick(&Find<ColorPicker>("cg1"), Qt::LeftButton, {}, QPoint(10, 2 * 20 + 5));  // navy
  QTest::mousePress(view, Qt::LeftButton, {}, CellPoint(1, 1));
  QTest::mouseMove(view, CellPoint(2, 1));
  QTest::mouseRelease(view, Qt::LeftButton, {}, CellPoint(2, 1));
  EXPECT_EQ(ArtBuffer[2][1].Fore, 4);
  ASSERT_TRUE(Find<QPushButton>("pbUndo").isEnabled());
  QTest::mouseClick(&Find<QPushButton>("pbUndo"), Qt::LeftButton);
  EXPECT_EQ(ArtBuffer[2][1], BlankCell);
  EXPECT_FALSE(Find<QPushButton>("pbUndo").isEnabled());

  QTest::mouseClick(&Find<ColorPicker>("cg1"), Qt::RightButton, {}, QPoint(60, 5));  // maroon
  QTest::mouseClick(&Find<QPushButton>("pbNew"), Qt::LeftButton);
  EXPECT_EQ(ArtBuffer[40][30], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(Find<QLineEdit>("dfNome").text(), "");
  EXPECT_EQ(Screen().pixelColor(100, 100), PaletteColor(ArtPalette, 1));
}

// The title is italic in the normal weight, although the window's font, which the other controls
// take, is bold.
TEST_F(MainWindowTest, TheTitlePanelIsItalicButNotBold) {
  Start();
  const QFont title = Find<QLabel>("pnTitulo").font();
  EXPECT_EQ(title.family(), "Liberation Sans");
  EXPECT_EQ(title.pixelSize(), 19);
  EXPECT_TRUE(title.italic());
  EXPECT_EQ(title.weight(), QFont::Normal);
  // Without a bold window font the check of the title's weight would prove nothing.
  ASSERT_TRUE(window->font().bold());
  EXPECT_TRUE(Find<QPushButton>("pbUndo").font().bold());
}

// The title panel names the encoding of a UTF-8 picture and follows every change of it; the
// window's caption stays.
TEST_F(MainWindowTest, TheTitlePanelShowsAUtf8Picture) {
  // Written before the start, so that the file list holds it for the last step of the test.
  WriteBytes(dir / "old.txt", "8-bit\r\n");
  Start();
  const auto& title = Find<QLabel>("pnTitulo");
  // Pending events are handled before the text is read, because the title may be brought up to
  // date from the event loop and not within the call that changed the encoding.
  const auto title_after = [&] {
    QApplication::processEvents();
    return title.text();
  };
  const QString plain = "Vantile 1.1";
  const QString utf8 = "Vantile 1.1 (UTF-8)";
  EXPECT_EQ(title_after(), plain);

  // The click puts the cursor on column 1, row 1, where the typed letter is then expected.
  QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, CellPoint(1, 1));
  // The event is built by hand so that it carries the accented letter as its text. The letter fits
  // in one byte, 0xE9, so typing it leaves the encoding alone.
  QKeyEvent e_acute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(&Canvas(), &e_acute);  // Windows-1252 holds it
  ASSERT_EQ(ArtBuffer[1][1].Ch, 0xE9u);
  EXPECT_EQ(title_after(), plain);
  QTest::keyClick(&Canvas(), Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(title_after(), utf8);
  EXPECT_EQ(window->windowTitle(), plain);

  // Undo has to bring back the encoding together with the cells.
  QTest::mouseClick(&Find<QPushButton>("pbUndo"), Qt::LeftButton);  // back to the click's bytes
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(title_after(), plain);

  QTest::keyClick(&Canvas(), Qt::Key_2, Qt::AltModifier);
  ASSERT_EQ(title_after(), utf8);
  QTest::mouseClick(&Find<QPushButton>("pbNew"), Qt::LeftButton);
  EXPECT_EQ(title_after(), plain);

  // A writer that clears the picture and then sets its encoding.
  ClearArt();
  // The buffer is changed directly and no method of the window is called, so the window has to
  // notice the new encoding by itself.
  ArtBuffer.Encoding = TextEncoding::Utf8;
  EXPECT_EQ(title_after(), utf8);
  auto& files = Find<QListWidget>("lbArqs");
  QApplication::processEvents();  // the list lays its items out later
  const auto found = files.findItems("old.txt", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
  // the list.
  QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(found[0]).center());
  // Shows that the click really loaded the file; otherwise the title check would say nothing about
  // loading.
  ASSERT_EQ(ArtBuffer[0][0].Ch, '8');
  EXPECT_EQ(title_after(), plain);
}

TEST_F(MainWindowTest, TheDelayFieldFeedsTheSetting) {
  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nDelay=1000\r\n");
  Start();
  auto& delay = Find<QLineEdit>("dfDelay");
  EXPECT_EQ(delay.text(), "1000");
  // With the old text selected, the typed digits replace it instead of being added to it.
  delay.selectAll();
  QTest::keyClicks(&delay, "250");
  EXPECT_EQ(Settings.Delay, "250");
  delay.selectAll();
  QTest::keyClicks(&delay, "123456789012");
  // The setting keeps the first ten characters, while the field goes on showing all twelve.
  EXPECT_EQ(Settings.Delay, "1234567890");
  EXPECT_EQ(delay.text(), "123456789012");
}

// OK in the setup dialog draws the canvas's grid at once: the window hears of the Grid setting,
// with nothing between the dialog and the canvas.
TEST_F(MainWindowTest, TheCanvasFollowsTheGridSetting) {
  Start();
  SetCell(2, 1, 0, 4, ' ');
  const QPoint grid_line(2 * 8 + 7, 1 * 16 + 4);  // the right edge of cell (2, 1)
  ASSERT_EQ(Screen().pixelColor(grid_line), PaletteColor(ArtPalette, 4));
  auto* setup = window->findChild<TdlgSetup*>("dlgSetup");
  ASSERT_NE(setup, nullptr);
  setup->open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
  setup->findChild<QLineEdit*>("dfInitialDir")->setText(".");
  setup->findChild<QCheckBox*>("cbGrid")->setChecked(true);
  QTest::mouseClick(setup->findChild<QPushButton*>("pbOK"), Qt::LeftButton);
  ASSERT_EQ(setup->result(), TdlgSetup::OkResult);
  EXPECT_TRUE(Canvas().Grid());
  EXPECT_FALSE(window->Canvas().PendingRedraw().Empty());  // drawn without being asked for
  QApplication::processEvents();
  EXPECT_TRUE(window->Canvas().PendingRedraw().Empty());
  EXPECT_EQ(Screen().pixelColor(grid_line), Canvas().palette().color(QPalette::Base));

  TSettings changed = Settings;  // any writer of the setting, not only the dialog
  changed.Grid = false;
  ApplySettings(changed);
  EXPECT_FALSE(Canvas().Grid());
  EXPECT_EQ(Screen().pixelColor(grid_line), PaletteColor(ArtPalette, 4));
}

// The canvas starts at the zoom the settings file keeps, and the file gets the zoom last chosen.
TEST_F(MainWindowTest, TheZoomIsKeptInTheSettingsFile) {
  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nZoom=3\r\n");
  WriteBytes(dir / "intro",
             "\x03"
             "00,02 \r\n");
  Start();
  EXPECT_EQ(Canvas().Zoom(), 3);
  const QImage screen = Screen();
  EXPECT_EQ(screen.pixelColor(23, 47), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(screen.pixelColor(24, 47), PaletteColor(ArtPalette, 15));
  EXPECT_EQ(screen.pixelColor(23, 48), PaletteColor(ArtPalette, 15));

  QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(30, 30));
  QTest::keyClick(&Canvas(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(Canvas().Zoom(), 2);
  window->FormDestroy();
  const std::string ini = ReadBytes(dir / "VANTILE1.INI");
  EXPECT_NE(ini.find("Zoom=2\r\n"), std::string::npos) << ini;
}

// The F-keys' sets come from the settings file and go back to it as they were left: a set chosen
// on the canvas and a key changed in the Characters window, which the start does not make.
TEST_F(MainWindowTest, TheFKeySetsAreKeptInTheSettingsFile) {
  WriteBytes(dir / "VANTILE1.INI",
             "[Vantile 1.0 Setup]\r\nFKeySet3=abcdefghij\r\nCurrentFKeySet=3\r\n");
  Start();
  EXPECT_EQ(window->findChild<CharactersWindow*>(), nullptr);
  QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(4, 8));
  QTest::keyClick(&Canvas(), Qt::Key_F2);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'b');

  QTest::keyClick(&Canvas(), Qt::Key_F4, Qt::ControlModifier);
  QTest::keyClick(&Canvas(), Qt::Key_C, Qt::AltModifier);
  CharactersWindow* characters = window->findChild<CharactersWindow*>();
  ASSERT_NE(characters, nullptr);
  EXPECT_TRUE(characters->isVisible());
  EXPECT_EQ(characters->SetChooser()->text(), "Set 4 (Ctrl+F4)");
  emit characters->SetCells()->Dropped(0, U'\u2665');
  window->FormDestroy();
  const std::string ini = ReadBytes(dir / "VANTILE1.INI");
  EXPECT_NE(ini.find("FKeySet3=abcdefghij\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FKeySet4=\u2665\u2555\u2558\u255B\u2550\u2502\u255E\u2561\u2564\u2567\r\n"),
            std::string::npos)
      << ini;
  EXPECT_NE(ini.find("CurrentFKeySet=4\r\n"), std::string::npos) << ini;
}

// Every control where the layout table puts it for the window's size, and the canvas's view as
// large as the canvas's inside.
void ExpectLaidOutFor(const QWidget& window, int width, int height) {
  ASSERT_EQ(window.size(), QSize(width, height));
  for (const ControlPlace& control : WindowControls()) {
    const auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.Name));
    ASSERT_NE(widget, nullptr) << control.Name;
    const PixelRect place = PlaceIn(control, width, height);
    EXPECT_EQ(widget->geometry(), QRect(place.Left, place.Top, place.Width, place.Height))
        << control.Name << " at " << width << " x " << height;
  }
}

// The window takes a size the way a person's drag gives it: through the window system.
bool ResizedTo(QWidget& window, int width, int height) {
  window.resize(width, height);
  return QTest::qWaitFor([&] { return window.size() == QSize(width, height); });
}

// Made larger, the window moves the right column with its right and bottom edges, and the canvas
// and the file list take the room; the canvas then shows more cells and a click still finds the
// cell under it. Back at the first size every control is where it was; it takes no smaller size.
TEST_F(MainWindowTest, AResizedWindowPlacesItsControlsAndTheCanvasShowsMore) {
  Start();
  auto& canvas = Canvas();
  const int cols_before = canvas.horizontalScrollBar()->pageStep();
  const int rows_before = canvas.verticalScrollBar()->pageStep();
  ASSERT_TRUE(ResizedTo(*window, 1000, 700));
  ExpectLaidOutFor(*window, 1000, 700);
  EXPECT_EQ(Find<QPushButton>("pbExit").geometry(), QRect(516 + 378, 424 + 236, 97, 29));
  EXPECT_EQ(Find<ColorPicker>("cg1").geometry(), QRect(517 + 378, 146 + 236, 96, 160));
  EXPECT_EQ(Find<QListWidget>("lbArqs").geometry(), QRect(8, 188, 113 + 94, 185 + 236));
  const QWidget& view = *canvas.viewport();
  EXPECT_EQ(canvas.horizontalScrollBar()->pageStep(), std::min(ArtCols, view.width() / 8));
  EXPECT_EQ(canvas.verticalScrollBar()->pageStep(), view.height() / 16);
  EXPECT_GT(canvas.horizontalScrollBar()->pageStep(), cols_before);
  EXPECT_GT(canvas.verticalScrollBar()->pageStep(), rows_before);

  // Cells that the first size did not show, found by the pointer, painted and drawn there.
  const CellPos far{cols_before + 10, rows_before + 5};
  QTest::mouseClick(&Find<ColorPicker>("cg1"), Qt::RightButton, {},
                    QPoint(10, 2 * 20 + 5));  // navy
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, CellPoint(far.Col, far.Row));
  EXPECT_EQ(window->Canvas().Cursor(), far);
  QTest::mouseMove(canvas.viewport(), CellPoint(far.Col + 1, far.Row));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, CellPoint(far.Col + 1, far.Row));
  EXPECT_EQ(ArtBuffer[far.Col + 1][far.Row].Back, 4);
  EXPECT_EQ(window->Canvas().LeftCol(), 0);
  EXPECT_EQ(Screen().pixelColor(CellPoint(far.Col + 1, far.Row)), PaletteColor(ArtPalette, 4));

  ASSERT_TRUE(ResizedTo(*window, BaseClientWidth, BaseClientHeight));
  ExpectLaidOutFor(*window, BaseClientWidth, BaseClientHeight);
  EXPECT_EQ(canvas.horizontalScrollBar()->pageStep(), cols_before);
  window->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(BaseClientWidth, BaseClientHeight));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// The window opens at the size the settings file keeps, and the file gets the size it was left
// at; a file without the entry opens the first size.
TEST_F(MainWindowTest, TheWindowsSizeIsKeptInTheSettingsFile) {
  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nWindowSize=760x560\r\n");
  Start();
  ExpectLaidOutFor(*window, 760, 560);
  ASSERT_TRUE(ResizedTo(*window, 700, 500));
  window->FormDestroy();
  const std::string ini = ReadBytes(dir / "VANTILE1.INI");
  EXPECT_NE(ini.find("WindowSize=700x500\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("WindowMaximized=0\r\n"), std::string::npos) << ini;
}

// Maximised at the end, the window opens maximised, laid out for the whole screen, and keeps the
// size it goes back to; a kept size larger than the screen is cut to it.
TEST_F(MainWindowTest, AMaximisedWindowOpensMaximisedAndALargeOneFitsTheScreen) {
  WriteBytes(dir / "VANTILE1.INI",
             "[Vantile 1.0 Setup]\r\nWindowSize=700x500\r\nWindowMaximized=1\r\n");
  Start();
  EXPECT_TRUE(window->isMaximized());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() > 700; }));
  ExpectLaidOutFor(*window, window->width(), window->height());
  window->FormDestroy();
  std::string ini = ReadBytes(dir / "VANTILE1.INI");
  EXPECT_NE(ini.find("WindowSize=700x500\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("WindowMaximized=1\r\n"), std::string::npos) << ini;
  program.reset();

  WriteBytes(dir / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nWindowSize=9000x7000\r\n");
  Start();
  EXPECT_FALSE(window->isMaximized());
  const QSize room = window->screen()->availableGeometry().size();
  EXPECT_LE(window->frameGeometry().width(), room.width());
  EXPECT_LE(window->frameGeometry().height(), room.height());
  ExpectLaidOutFor(*window, window->width(), window->height());
}

TEST_F(MainWindowTest, ExitRemovesThePlayFileAndTheEndSavesTheSettings) {
  WriteBytes(dir / "~vantile.tmp", "play");
  Start();
  // Text set by the program must reach the settings just as typed text does, since the saved file
  // is checked for it below.
  Find<QLineEdit>("dfDelay").setText("77");
  QTest::mouseClick(&Find<QPushButton>("pbExit"), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(dir / "~vantile.tmp"));
  // Called directly so that the settings are written while the test can still read the file; the
  // fixture destroys the window only later.
  window->FormDestroy();
  const std::string ini = ReadBytes(dir / "VANTILE1.INI");
  EXPECT_NE(ini.find("Delay=77\r\n"), std::string::npos) << ini;
}

// One entry of the environment set while it lives, and put back after.
class EnvironmentEntry {
 public:
  EnvironmentEntry(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentEntry() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentEntry(const EnvironmentEntry&) = delete;
  EnvironmentEntry& operator=(const EnvironmentEntry&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Play is off while the client sends the play it took, so that a second press cannot send the
// picture again behind the first; once its lines and the margin have had their time it is on.
TEST_F(MainWindowTest, PlayIsOffWhileTheClientSendsThePlay) {
  // irssi's FIFO in a runtime folder of the test's, held open as our script holds it.
  fs::create_directory(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const EnvironmentEntry runtime("XDG_RUNTIME_DIR", (dir / "run").string());
  const fs::path fifo = dir / "run" / "vantile-irssi.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto received = [reader] {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, size_t(n));
    return got;
  };
  WriteBytes(dir / "intro", "a\r\nb\r\n");
  WriteBytes(dir / "VANTILE1.INI",
             "[Vantile 1.0 Setup]\r\nDDEServ=irssi\r\nDelay=100\r\nSmartSel=1\r\n");
  Start();
  QPushButton& play = Find<QPushButton>("pbPlay");
  const std::string command = "/play " + (dir / "~vantile.tmp").string() + " 100\n";
  ASSERT_TRUE(play.isEnabled());

  const PlayClock::time_point pressed = PlayClock::now();
  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_FALSE(play.isEnabled());
  QTest::mouseClick(&play, Qt::LeftButton);
  QTest::keyClick(&play, Qt::Key_Space);
  EXPECT_EQ(received(), "");

  // Two lines of 100 ms and the margin.
  const PlayClock::duration length = 2 * 100ms + PlayRun::Margin;
  QTest::qWait(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(length).count()) / 2);
  EXPECT_FALSE(play.isEnabled());
  while (!play.isEnabled() && PlayClock::now() - pressed < length + 5s) QTest::qWait(10);
  ASSERT_TRUE(play.isEnabled());
  EXPECT_GE(PlayClock::now() - pressed, length);
  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  EXPECT_FALSE(play.isEnabled());
  close(reader);
}

// A play that irssi's script sends row by row: its row on the status line, reckoned from the
// delay until the script reports, then the report's; Stop and Esc tell the script to stop and
// turn Play on again, and the script's report of the end does so by itself.
TEST_F(MainWindowTest, APlaySentRowByRowShowsItsRowAndStops) {
  fs::create_directory(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const EnvironmentEntry runtime("XDG_RUNTIME_DIR", (dir / "run").string());
  const fs::path fifo = dir / "run" / "vantile-irssi.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto received = [reader] {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, size_t(n));
    return got;
  };
  const auto wait_for = [](const std::function<bool()>& done) {
    for (int tries = 0; tries < 300 && !done(); ++tries) QTest::qWait(10);
    return done();
  };
  WriteBytes(dir / "intro", "a\r\nb\r\nc\r\n");
  // A minute a row: the reckoning stays at the first row while the test runs.
  WriteBytes(dir / "VANTILE1.INI",
             "[Vantile 1.0 Setup]\r\nDDEServ=irssi\r\nDelay=60000\r\nSmartSel=1\r\n");
  Start();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QPushButton& play = Find<QPushButton>("pbPlay");
  StatusLine& status = window->Status();
  const fs::path report = dir / "~vantile.tmp.progress";
  const std::string command = "/play " + (dir / "~vantile.tmp").string() + " 60000\n";

  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  EXPECT_EQ(status.Progress(), "Playing row 1 of 3");
  EXPECT_TRUE(status.StopButton()->isVisible());
  EXPECT_FALSE(play.isEnabled());
  EXPECT_EQ(ReadBytes(report), "");  // the script is asked to report
  WriteBytes(report, "playing 2 3\n");
  EXPECT_TRUE(wait_for([&] { return status.Progress() == "Playing row 2 of 3"; }))
      << status.Progress().toStdString();
  QTest::mouseClick(status.StopButton(), Qt::LeftButton);
  EXPECT_EQ(received(), "/play stop\n");
  EXPECT_EQ(status.Progress(), "");
  EXPECT_FALSE(status.StopButton()->isVisible());
  EXPECT_TRUE(play.isEnabled());

  // Esc, wherever the focus is in the window.
  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  EXPECT_FALSE(play.isEnabled());
  Canvas().setFocus();
  QTest::keyClick(&Canvas(), Qt::Key_Escape);
  EXPECT_EQ(received(), "/play stop\n");
  EXPECT_TRUE(play.isEnabled());
  EXPECT_EQ(status.Progress(), "");

  // The script's word that the last row went ends the play.
  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  WriteBytes(report, "done 3 3\n");
  EXPECT_TRUE(wait_for([&] { return play.isEnabled(); }));
  EXPECT_EQ(status.Progress(), "");
  EXPECT_EQ(received(), "");  // nothing to stop
  EXPECT_TRUE(prompter.Boxes.empty());

  // A play the script refused ends at once, and the window says where to look.
  QTest::mouseClick(&play, Qt::LeftButton);
  EXPECT_EQ(received(), command);
  WriteBytes(report, "refused 0 0\n");
  EXPECT_TRUE(wait_for([&] { return play.isEnabled(); }));
  EXPECT_EQ(status.Progress(), "");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text, "irssi did not play the picture; its window says why.");
  EXPECT_EQ(prompter.Boxes[0].Caption, "Error");

  // With no play running Esc is the canvas's again: it stores its control code at the cursor.
  QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, CellPoint(0, 10));
  QTest::keyClick(&Canvas(), Qt::Key_Escape);
  EXPECT_EQ(received(), "");
  EXPECT_EQ(ArtBuffer[0][10].Ch, U'\x1B');
  close(reader);
}

// A Stop that cannot reach the client says so, naming the client, and Play is on again.
TEST_F(MainWindowTest, AStopThatCannotReachTheClientSaysSo) {
  fs::create_directory(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const EnvironmentEntry runtime("XDG_RUNTIME_DIR", (dir / "run").string());
  const fs::path fifo = dir / "run" / "vantile-irssi.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteBytes(dir / "intro", "a\r\nb\r\n");
  WriteBytes(dir / "VANTILE1.INI",
             "[Vantile 1.0 Setup]\r\nDDEServ=irssi\r\nDelay=60000\r\nSmartSel=1\r\n");
  Start();
  QPushButton& play = Find<QPushButton>("pbPlay");
  QTest::mouseClick(&play, Qt::LeftButton);
  ASSERT_FALSE(play.isEnabled());
  close(reader);  // irssi went away in the middle of the play
  QTest::mouseClick(window->Status().StopButton(), Qt::LeftButton);
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text.rfind("irssi not reached: nobody reads its FIFO", 0), 0u)
      << prompter.Boxes[0].Text;
  EXPECT_TRUE(play.isEnabled());
  EXPECT_EQ(window->Status().Progress(), "");
}

// The picture a run left in the recovery copy, and the intro the next start shows.
class RecoveryWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteBytes(dir / "intro",
               "\x03"
               "04,02AB\r\n");
    left = TArtPicture(90, 60, BlankCell);
    left.Encoding = TextEncoding::Utf8;
    left[5][7] = {9, 1, U'\u2588'};
  }
  void Leave(RunState state) { WriteBytes(file, RecoveryBytes(left, state)); }
  void Stroke(int row) {
    QWidget* view = Canvas().viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, CellPoint(1, row));
    QTest::mouseMove(view, CellPoint(4, row));
    QTest::mouseRelease(view, Qt::LeftButton, {}, CellPoint(4, row));
  }
  bool Restored() const { return ArtBuffer == left; }
  bool ShowsIntro() const { return ArtBuffer[0][0] == TArtCell{9, 4, 'A'} && !Restored(); }

  fs::path file = dir / "~vantile.recover";
  TArtPicture left;
};

TEST_F(RecoveryWindowTest, AfterAnUnendedRunTheStartAsksAndYesRestoresAsOneStep) {
  Leave(RunState::Running);
  prompter.Answers = {PromptAnswer::Yes};
  Start();
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text, "Restore the picture you left?");
  EXPECT_EQ(prompter.Boxes[0].Caption, "Alert");
  EXPECT_EQ(prompter.Boxes[0].Buttons, PromptButtons::YesNo);
  EXPECT_TRUE(Restored());
  ASSERT_TRUE(Find<QPushButton>("pbUndo").isEnabled());
  QTest::mouseClick(&Find<QPushButton>("pbUndo"), Qt::LeftButton);
  EXPECT_TRUE(ShowsIntro());
}

TEST_F(RecoveryWindowTest, NoKeepsTheCopyForTheMenuAndTheNextStartAsksNoMore) {
  Leave(RunState::Running);
  prompter.Answers = {PromptAnswer::No};
  Start();
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_TRUE(ShowsIntro());
  EXPECT_EQ(ReadRecoveryFile(file)->State, RunState::Ended);
  QAction* restore = Canvas().Action(EditCommand::RestoreLast);
  Canvas().ShowMenu(window->mapToGlobal(QPoint(200, 200)), CellPos{1, 1});
  EXPECT_TRUE(restore->isEnabled());
  restore->trigger();
  Canvas().Menu()->hide();
  EXPECT_TRUE(Restored());
  window->FormDestroy();

  program.reset();
  ClearArt();
  prompter.Boxes.clear();
  Start();
  EXPECT_TRUE(prompter.Boxes.empty());
  EXPECT_TRUE(ShowsIntro());
}

// The box can close without Yes or No when a signal ends the program while it shows.
TEST_F(RecoveryWindowTest, AQuestionLeftUnansweredIsAskedAgainAtTheNextStart) {
  Leave(RunState::Running);
  prompter.Answers = {PromptAnswer::Ok};
  Start();
  window->FormDestroy();
  EXPECT_EQ(ReadRecoveryFile(file)->State, RunState::Running);
  program.reset();
  prompter.Boxes.clear();
  Start();
  EXPECT_EQ(prompter.Boxes.size(), 1u);
}

TEST_F(RecoveryWindowTest, NothingIsAskedAfterANormalEndOrWhenTheIntroIsWhatWasLeft) {
  for (const bool intro_left : {false, true}) {
    if (intro_left) {
      program.reset();
      ReadArtFile(dir / "intro");
      left = ArtBuffer;
    }
    Leave(intro_left ? RunState::Running : RunState::Ended);
    Start();
    EXPECT_TRUE(prompter.Boxes.empty()) << intro_left;
    EXPECT_TRUE(window->Canvas().CanRestoreLastPicture()) << intro_left;
  }
}

TEST_F(RecoveryWindowTest, TheTimerWritesTheChangesAndTheEndMarksTheCopyEnded) {
  Start();
  Stroke(3);
  window->RecoveryTick();
  std::optional<RecoveredPicture> copy = ReadRecoveryFile(file);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->State, RunState::Running);
  EXPECT_TRUE(copy->Picture == ArtBuffer);
  window->FormDestroy();
  copy = ReadRecoveryFile(file);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->State, RunState::Ended);
  EXPECT_TRUE(copy->Picture == ArtBuffer);
}

// A copy that cannot be written is told once, and never in the middle of a stroke.
TEST_F(RecoveryWindowTest, ACopyThatCannotBeWrittenIsToldOnce) {
  Start();
  const ReadOnlyFolder read_only(dir.Path());
  QWidget* view = Canvas().viewport();
  QTest::mousePress(view, Qt::LeftButton, {}, CellPoint(1, 3));
  QTest::mouseMove(view, CellPoint(2, 3));
  ASSERT_TRUE(window->Canvas().Painting());
  window->RecoveryTick();
  EXPECT_TRUE(prompter.Boxes.empty()) << "the stroke is under way";
  QTest::mouseRelease(view, Qt::LeftButton, {}, CellPoint(2, 3));
  for (int tick = 0; tick < 3; ++tick) {
    Stroke(4 + tick);
    window->RecoveryTick();
  }
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Caption, "Alert");
  EXPECT_EQ(prompter.Boxes[0].Icon, PromptIcon::Warning);
  EXPECT_NE(prompter.Boxes[0].Text.find(file.string()), std::string::npos)
      << prompter.Boxes[0].Text;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(RecoveryWindowTest, TurningTheSettingOffRemovesTheCopy) {
  Leave(RunState::Ended);
  Start();
  ASSERT_TRUE(Settings.KeepRecovery);
  ApplySetting(&TSettings::KeepRecovery, false);
  EXPECT_FALSE(fs::exists(file));
  Stroke(3);
  window->RecoveryTick();
  window->FormDestroy();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(ReadBytes(dir / "VANTILE1.INI").find("KeepRecovery=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vantile
