// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/characters_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "editor/character_pages.h"
#include "editor/ui/canvas_widget.h"
#include "model/palette.h"
#include "render/ui/qt_colors.h"
#include "settings/settings.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

// The window over a canvas, joined as the main window joins them, with the default sets.
class CharactersWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Settings = TSettings{};
    ClearArt();
    model.ForgetHistory();
    CharacterSets sets{};
    for (size_t set = 0; set < sets.size(); ++set) {
      sets[set] = CharacterSetOf(DefaultFKeySets()[set], {});
    }
    model.SetSets(sets, 0);
    canvas.resize(381, 383);
    canvas.show();
    QObject::connect(&canvas, &CanvasWidget::CharactersWindowAsked, &characters,
                     &CharactersWindow::Reopen);
  }
  void TearDown() override {
    QTest::mouseRelease(characters.PageCells(), Qt::LeftButton);
    Settings = TSettings{};
  }

  // Middle of a cell of the canvas, in viewport coordinates.
  static QPoint At(int col, int row) { return {col * 8 + 4, row * 16 + 8}; }
  QPoint PlaceOf(CharacterCells* cells, char32_t ch) const {
    const auto& characters = cells->Characters();
    const auto at = std::find(characters.begin(), characters.end(), ch);
    EXPECT_NE(at, characters.end()) << static_cast<unsigned>(ch);
    return cells->CellRect(static_cast<size_t>(at - characters.begin())).center();
  }
  void Drop(CharacterCells* cells, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(cells, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(cells, &drop);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&canvas, static_cast<Qt::Key>(key), modifiers);
  }

  FakeEditorWindow window;
  CanvasModel model{window};
  CanvasWidget canvas{model, TestGlyphs()};
  CharactersWindow characters{model, TestGlyphs(), &canvas};
};

// The window opens at CP437, its 256 characters drawn as the canvas draws them, the current one
// white on navy.
TEST_F(CharactersWindowTest, ShowsCp437AsTheCanvasDrawsIt) {
  EXPECT_EQ(characters.windowTitle(), "Characters");
  EXPECT_TRUE(characters.windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(characters.isVisible());
  EXPECT_EQ(characters.PageChooser()->currentText(), "CP437");
  ASSERT_EQ(characters.PageCells()->Characters(), CharacterPageCharacters(0));

  model.SetCurrentCharacter(U'A');
  const QImage image = characters.PageCells()->grab().toImage();
  const auto cell_image = [&](char32_t ch) {
    return image.copy(characters.PageCells()->CellRect(
        static_cast<size_t>(std::find(characters.PageCells()->Characters().begin(),
                                      characters.PageCells()->Characters().end(), ch) -
                            characters.PageCells()->Characters().begin())));
  };
  // A glyph's pixels, twice their size: ink black, paper white.
  const GlyphRows heart = TestGlyphs().CellGlyph(TextEncoding::Utf8, U'\u2665');
  const QImage drawn = cell_image(U'\u2665');
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      const bool ink = heart[row] & (0x80 >> col);
      ASSERT_EQ(drawn.pixelColor(col * 2 + 1, row * 2 + 1),
                PaletteColor(ArtPalette, ink ? palette::Black : palette::White))
          << col << "," << row;
    }
  }
  // The current character shows white on navy, the others black on white.
  EXPECT_EQ(cell_image(U'A').pixelColor(1, 1), PaletteColor(ArtPalette, palette::Navy));
  EXPECT_EQ(cell_image(U'B').pixelColor(1, 1), PaletteColor(ArtPalette, palette::White));

  // In another palette, as the canvas draws in it.
  characters.SetPalette(OtherPalette);
  const QImage other = characters.PageCells()->grab().toImage();
  const QRect b_cell = characters.PageCells()->CellRect(static_cast<size_t>('B'));
  EXPECT_EQ(other.pixelColor(b_cell.topLeft() + QPoint(1, 1)),
            PaletteColor(OtherPalette, palette::White));
}

// A click makes a character current, which the brush paints; a double click types it at the
// cursor too, a character that Windows-1252 lacks turning the picture UTF-8.
TEST_F(CharactersWindowTest, AClickMakesACharacterCurrentADoubleClickTypesIt) {
  CharacterCells* cells = characters.PageCells();
  QTest::mouseClick(cells, Qt::LeftButton, {}, PlaceOf(cells, U'\u263B'));
  EXPECT_EQ(model.BrushCharacter(), U'\u263B');
  EXPECT_EQ(characters.CurrentLabel()->text(), QString::fromUtf8("Current: \u263B  U+263B"));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);

  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(3, 2));  // the cursor
  ASSERT_EQ(model.Cursor(), (CellPos{3, 2}));
  ArtBuffer.Encoding = TextEncoding::Bytes;
  QTest::mouseDClick(cells, Qt::LeftButton, {}, PlaceOf(cells, U'\u2665'));
  EXPECT_EQ(model.BrushCharacter(), U'\u2665');
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[3][2].Ch, U'\u2665');
  EXPECT_EQ(model.Cursor(), (CellPos{4, 2}));

  // The brush with its character on paints the current one.
  ToolOptions options = model.Options();
  options.PaintCharacter = true;
  model.SetOptions(options);
  QTest::mouseClick(cells, Qt::LeftButton, {}, PlaceOf(cells, U'\u2592'));
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(8, 5));
  QTest::mouseMove(canvas.viewport(), At(9, 5));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(9, 5));
  EXPECT_EQ(ArtBuffer[8][5].Ch, U'\u2592');
  EXPECT_EQ(ArtBuffer[9][5].Ch, U'\u2592');
}

// The pages by name, and the field finding a character's block by code point or by itself.
TEST_F(CharactersWindowTest, PagesByNameAndTheFieldFindsACharacter) {
  QComboBox* pages = characters.PageChooser();
  const int braille = pages->findText("Braille");
  ASSERT_GE(braille, 0);
  pages->setCurrentIndex(braille);
  emit pages->activated(braille);
  EXPECT_EQ(CharacterPageName(characters.Page()), "Braille");
  EXPECT_EQ(characters.PageCells()->Characters().size(), 256u);
  const int cyrillic = pages->findText("Cyrillic");
  emit pages->activated(cyrillic);
  EXPECT_EQ(CharacterPageName(characters.Page()), "Cyrillic");
  EXPECT_EQ(characters.PageCells()->Characters().front(), U'\u0400');

  QTest::keyClicks(characters.Field(), "U+2665");
  QTest::keyClick(characters.Field(), Qt::Key_Return);
  EXPECT_EQ(CharacterPageName(characters.Page()), "Miscellaneous Symbols");
  EXPECT_EQ(pages->currentText(), "Miscellaneous Symbols");
  EXPECT_EQ(model.BrushCharacter(), U'\u2665');
  EXPECT_TRUE(characters.FindCharacter(QString::fromUtf8("\u2554")));
  EXPECT_EQ(CharacterPageName(characters.Page()), "Box Drawing");
  EXPECT_EQ(model.BrushCharacter(), U'\u2554');
  EXPECT_FALSE(characters.FindCharacter("U+D800"));
  EXPECT_FALSE(characters.FindCharacter("hello"));
  EXPECT_EQ(model.BrushCharacter(), U'\u2554');
}

// F1 to F10 type the current set, Ctrl+F-keys and Ctrl+Shift+F-keys choose a set, and the window
// shows the set chosen; a character dropped on one of its keys changes the set.
TEST_F(CharactersWindowTest, TheFKeysTypeTheSetShownAndADropChangesIt) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(0, 1));
  Key(Qt::Key_F1);
  Key(Qt::Key_F10);
  EXPECT_EQ(ArtBuffer[0][1].Ch, U'\u2591');
  EXPECT_EQ(ArtBuffer[1][1].Ch, U'\u00B7');
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);

  Key(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(model.CurrentSet(), 2);
  EXPECT_EQ(characters.SetChooser()->text(), "Set 3 (Ctrl+F3)");
  const std::vector<char32_t> doubles = characters.SetCells()->Characters();
  ASSERT_EQ(doubles.size(), 10u);
  EXPECT_EQ(doubles[0], U'\u2554');
  Key(Qt::Key_F2);
  EXPECT_EQ(ArtBuffer[2][1].Ch, U'\u2557');
  Key(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(model.CurrentSet(), 10);
  EXPECT_EQ(characters.SetChooser()->text(), "Set 11 (Ctrl+Shift+F1)");
  // The button's menu chooses a set too.
  QMenu* sets = characters.SetChooser()->menu();
  ASSERT_NE(sets, nullptr);
  emit sets->aboutToShow();
  ASSERT_EQ(sets->actions().size(), CharacterSetCount);
  EXPECT_EQ(sets->actions()[19]->text(), "Set 20 (Ctrl+Shift+F10)");
  sets->actions()[4]->trigger();
  EXPECT_EQ(model.CurrentSet(), 4);
  EXPECT_EQ(characters.SetCells()->Characters()[0], U'\u2553');
  Key(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);

  CharacterCells* keys = characters.SetCells();
  Drop(keys, keys->CellRect(3).center(), QString::fromUtf8("\u2665"));
  EXPECT_EQ(model.Sets()[10][3], U'\u2665');
  EXPECT_EQ(keys->Characters()[3], U'\u2665');
  // What no set can hold is refused: a blank, or more than one character.
  Drop(keys, keys->CellRect(4).center(), " ");
  Drop(keys, keys->CellRect(5).center(), "ab");
  EXPECT_EQ(model.Sets()[10][4], U'\u263C');
  EXPECT_EQ(model.Sets()[10][5], U'\u00B6');
  Key(Qt::Key_F4);
  EXPECT_EQ(ArtBuffer[3][1].Ch, U'\u2665');

  // What a character dragged from a page carries, and the window's own reading of it.
  std::unique_ptr<QMimeData> dragged(CharacterMimeData(U'\u2580'));
  EXPECT_EQ(dragged->text(), QString::fromUtf8("\u2580"));
  EXPECT_EQ(CharacterOfMimeData(*dragged), U'\u2580');
}

// Alt+C shows the window; Alt+I makes the character and both colours under the pointer current,
// and the menu's Pick up those of the cell right-clicked.
TEST_F(CharactersWindowTest, AltCShowsTheWindowAndAltIPicksUp) {
  Key(Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(characters.isVisible());
  EXPECT_EQ(ArtBuffer[0][0], BlankCell);  // the key types nothing

  ArtBuffer.Encoding = TextEncoding::Utf8;
  SetCell(6, 3, 4, 9, U'\u2593');
  SetCell(7, 3, 12, 1, U'\u263A');
  model.ForgetHistory();
  QCursor::setPos(canvas.viewport()->mapToGlobal(At(6, 3)));
  ASSERT_EQ(canvas.viewport()->mapFromGlobal(QCursor::pos()), At(6, 3));
  Key(Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(model.BrushCharacter(), U'\u2593');
  EXPECT_EQ(window.Fore, 4);
  EXPECT_EQ(window.Back, 9);
  EXPECT_EQ(characters.CurrentLabel()->text(), QString::fromUtf8("Current: \u2593  U+2593"));
  EXPECT_EQ(ArtBuffer[6][3], (TArtCell{4, 9, U'\u2593'}));  // nothing typed or painted

  canvas.RunCommand(EditCommand::PickUp, CellPos{7, 3});
  EXPECT_EQ(model.BrushCharacter(), U'\u263A');
  EXPECT_EQ(window.Fore, 12);
  EXPECT_EQ(window.Back, 1);
}

}  // namespace
}  // namespace vantile
