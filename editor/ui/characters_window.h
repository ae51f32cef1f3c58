// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window: a page of characters drawn as the canvas draws them, a click making one
// current and a double click typing it too, and the current F-key set, whose keys take a
// character dragged onto them.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "editor/canvas_model.h"
#include "render/cell_painter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QScrollArea;
class QToolButton;

namespace vantile {

// "Set 3 (Ctrl+F3)": a set as the window names it, by its number and key.
QString SetName(int set);

// What a character dragged from the picker carries: itself as text, so that other programs take
// it too.
QMimeData* CharacterMimeData(char32_t ch);
// The one character that dropped data holds, if it holds one.
std::optional<char32_t> CharacterOfMimeData(const QMimeData& data);

// Cells of characters in rows of a fixed width, black on white, the current one white on navy. Only
// the rows a paint asks for are drawn, so that a block of thousands opens as fast as one of a few.
class CharacterCells : public QWidget {
  Q_OBJECT

 public:
  CharacterCells(const GlyphFont& font, int columns, QWidget* parent = nullptr);

  // Names drawn over the cells, one each, as the set's keys show theirs.
  void SetCaptions(QStringList captions);

  void SetCharacters(std::vector<char32_t> characters);
  // Draws the cells in these colours, as the canvas does.
  void SetPalette(const ColorPalette& palette);
  const std::vector<char32_t>& Characters() const { return characters_; }
  void SetCurrent(char32_t ch);
  // Whether a character may be dragged out of the cells.
  void SetDragging(bool dragging) { dragging_ = dragging; }

  // The place of the cell under a point, and the rectangle of the cell at a place.
  std::optional<size_t> PlaceAt(QPoint point) const;
  QRect CellRect(size_t place) const;
  QSize sizeHint() const override;

 signals:
  void Clicked(size_t place);
  void DoubleClicked(size_t place);
  // A character dropped on a cell, for cells that take drops.
  void Dropped(size_t place, char32_t ch);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int Rows() const;
  int CellSide() const;
  int CaptionHeight() const;

  CellCache cells_;
  int columns_;
  std::vector<char32_t> characters_;
  QStringList captions_;
  std::optional<char32_t> current_;
  bool dragging_ = false;
  std::optional<QPoint> press_;
  std::optional<size_t> pressed_place_;
};

class CharactersWindow : public QWidget, private CharactersListener {
  Q_OBJECT

 public:
  // A tool window of owner, hidden until asked for; the owner makes it the first time.
  CharactersWindow(CanvasModel& model, const GlyphFont& font, QWidget* owner);
  ~CharactersWindow() override;
  CharactersWindow(const CharactersWindow&) = delete;
  CharactersWindow& operator=(const CharactersWindow&) = delete;

  // What Alt+C, the canvas menu's Characters and the Tools window's button run: the window shows
  // in front, beside its owner the first time.
  void Reopen();

  // The cells take the canvas's palette.
  void SetPalette(const ColorPalette& palette);

  // Shows a page of the picker (character_pages.h).
  void ShowPage(size_t page);
  size_t Page() const { return page_; }
  // What the field does on Enter: the page that holds the character named, made current.
  bool FindCharacter(const QString& text);

  CharacterCells* PageCells() const { return page_cells_; }
  CharacterCells* SetCells() const { return set_cells_; }
  QComboBox* PageChooser() const { return page_box_; }
  // Shows the current set's name; its menu chooses another.
  QToolButton* SetChooser() const { return set_button_; }
  QLineEdit* Field() const { return field_; }
  QLabel* CurrentLabel() const { return current_label_; }

 private:
  // Shows what the model holds.
  void CharactersChanged() override;
  void ShowCharacters();
  // Gives the keys back to the owner's canvas after a click among the characters.
  void ReturnFocus();

  CanvasModel& model_;
  size_t page_ = 0;
  bool placed_ = false;
  QComboBox* page_box_;
  QLineEdit* field_;
  QScrollArea* scroll_;
  CharacterCells* page_cells_;
  QLabel* current_label_;
  QToolButton* set_button_;
  CharacterCells* set_cells_;
};

}  // namespace vantile
