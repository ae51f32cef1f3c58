// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window's pages, the current character and the F-keys' set.
#include "editor/ui/characters_window.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/character_pages.h"
#include "model/palette.h"
#include "model/utf8.h"
#include "platform/ui/cell_grid_area.h"
#include "render/ui/qt_colors.h"
#include "render/ui/qt_text.h"

namespace vantile {
namespace {

// The cells are twice the canvas's first size, so that a Braille dot is easy to tell.
constexpr int CellScale = 2;
constexpr int PageColumns = 16;
constexpr int PageRowsShown = 12;
constexpr int GridLine = 1;  // between cells, in the window's colour
// Room for the frames that the window manager adds between the two windows.
constexpr int PlaceGap = 8;

// The exact text that a drag carries and that CharacterOfMimeData compares with, so both ends of a
// drag spell a character the same way.
QString CharacterText(char32_t ch) {
  std::string utf8;
  AppendUtf8(utf8, ch);
  return QString::fromStdString(utf8);
}

// The pages' names read from their table as the box asks, so that the window opens without an
// item made for each of some 170 names.
class PageNames : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(CharacterPageCount());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Any other role gets an empty QVariant, which leaves the box to its defaults. The accessible
    // text is the same name, so a screen reader hears what is shown.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    const std::string_view name = CharacterPageName(static_cast<size_t>(index.row()));
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
};

}  // namespace

QString SetName(int set) {
  return QString("Set %1 (%2)").arg(set + 1).arg(QString::fromStdString(SetKeyText(set)));
}

// The caller owns the result until it hands it on; in mouseMoveEvent QDrag::setMimeData takes it
// over.
QMimeData* CharacterMimeData(char32_t ch) {
  auto* data = new QMimeData;
  data->setText(CharacterText(ch));
  return data;
}

std::optional<char32_t> CharacterOfMimeData(const QMimeData& data) {
  if (!data.hasText()) return std::nullopt;
  const QString text = data.text();
  const std::optional<char32_t> ch = FirstCharacter(text);
  // The first character is turned back into text and must equal the whole: for "AB" the first is
  // A, whose text "A" differs, so the data is refused rather than cut short.
  if (!ch || CharacterText(*ch) != text) return std::nullopt;
  return ch;
}

CharacterCells::CharacterCells(const GlyphFont& font, int columns, QWidget* parent)
    // A page shows a few hundred cells at a time; a cache for thousands would cost its opening.
    : QWidget(parent), cells_(font, ArtPalette, 512), columns_(columns) {
  // paintEvent fills the whole rectangle it is asked for, so Qt need not clear it first. A change
  // there that leaves a pixel unpainted would show rubbish.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The widget's height follows the number of characters, which the scroll area relies on for its
// range. The explicit update is needed because a new list of equal length changes no size and so
// would cause no repaint.
void CharacterCells::SetCharacters(std::vector<char32_t> characters) {
  characters_ = std::move(characters);
  setFixedSize(sizeHint());
  update();
}

void CharacterCells::SetPalette(const ColorPalette& palette) {
  if (palette == cells_.Palette()) return;
  cells_.SetPalette(palette);
  update();
}

// Captions take a strip above the first row, so setting them moves each cell down; the size is set
// again for that.
void CharacterCells::SetCaptions(QStringList captions) {
  captions_ = std::move(captions);
  setFixedSize(sizeHint());
  update();
}

// Zero without captions, so the size, hit test and painting use one formula for both kinds of
// grid.
int CharacterCells::CaptionHeight() const {
  return captions_.isEmpty() ? 0 : fontMetrics().height() + 2;
}

void CharacterCells::SetCurrent(char32_t ch) {
  if (current_ == ch) return;
  current_ = ch;
  update();
}

// Division rounded up: 33 characters in 16 columns give (33 + 15) / 16 = 3 rows, the last with one
// cell. No characters give 0 rows.
int CharacterCells::Rows() const {
  return static_cast<int>((characters_.size() + static_cast<size_t>(columns_) - 1) /
                          static_cast<size_t>(columns_));
}

// In logical pixels: a cell's glyph and the line after it.
int CharacterCells::CellSide() const { return GlyphWidth * CellScale + GridLine; }

// Each cell brings the line after it, so one more line is added for the left and top edges. An
// empty list still gets the height of one row.
QSize CharacterCells::sizeHint() const {
  return {columns_ * (GlyphWidth * CellScale + GridLine) + GridLine,
          CaptionHeight() + std::max(Rows(), 1) * (GlyphHeight * CellScale + GridLine) + GridLine};
}

// The glyph area alone, without its lines. In 16 columns, place 35 is column 35 % 16 = 3 of row 35
// / 16 = 2. The place is not checked against the list, which lets the captions use it for their
// columns.
QRect CharacterCells::CellRect(size_t place) const {
  const int col = static_cast<int>(place % static_cast<size_t>(columns_));
  const int row = static_cast<int>(place / static_cast<size_t>(columns_));
  return {GridLine + col * CellSide(),
          CaptionHeight() + GridLine + row * (GlyphHeight * CellScale + GridLine),
          GlyphWidth * CellScale, GlyphHeight * CellScale};
}

// The reverse of CellRect. Captions, lines between cells and the blank room after the last
// character have no place.
std::optional<size_t> CharacterCells::PlaceAt(QPoint point) const {
  const int top = CaptionHeight() + GridLine;
  // Tested before dividing, because integer division rounds towards zero: a point just left of or
  // above the cells would otherwise count as column or row 0.
  if (point.x() < GridLine || point.y() < top) return std::nullopt;
  const int col = (point.x() - GridLine) / CellSide();
  const int row = (point.y() - top) / (GlyphHeight * CellScale + GridLine);
  // Without this a point past the right edge would wrap: column 16 of row 0 in a grid of 16 would
  // become place 16, the first cell of the next row.
  if (col >= columns_) return std::nullopt;
  const size_t place =
      static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col);
  if (place >= characters_.size() || !CellRect(place).contains(point)) return std::nullopt;
  return place;
}

void CharacterCells::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const CanvasColors colors = CanvasColorsOf(palette());
  // The lines and the blank cells after the last character are never drawn themselves; they are
  // what remains of this fill once the glyphs cover their rectangles.
  painter.fillRect(event->rect(), palette().color(QPalette::Mid));
  const int captions = CaptionHeight();
  if (captions > 0) {
    painter.fillRect(QRect(0, 0, width(), captions), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    for (qsizetype place = 0; place < captions_.size(); ++place) {
      const QRect cell = CellRect(static_cast<size_t>(place));
      painter.drawText(QRect(cell.left() - GridLine, 0, CellSide() + GridLine, captions),
                       Qt::AlignCenter, captions_[place]);
    }
  }
  const int row_height = GlyphHeight * CellScale + GridLine;
  // A rectangle that starts among the captions gives a negative offset, hence the floor of 0. With
  // no characters, last becomes -1 and the paint ends at the test below.
  const int first = std::max(0, (event->rect().top() - captions - GridLine) / row_height);
  const int last =
      std::min(Rows() - 1, (event->rect().bottom() - captions - GridLine) / row_height);
  if (last < first) return;
  // The rows asked for, in device pixels at a whole scale, so that glyph pixels stay sharp.
  const double ratio = devicePixelRatioF();
  const int scale = WholeScale(ratio) * CellScale;
  const int cell_width = GlyphWidth * scale;
  const int cell_height = GlyphHeight * scale;
  PixelImage row_image(cell_width, cell_height);
  // This QImage wraps the pixel buffer without copying it, so row_image must outlive it and keep
  // its buffer in place. Each PaintCell below then shows through the same image.
  const QImage image(reinterpret_cast<const uchar*>(row_image.Pixels.data()), row_image.Width,
                     row_image.Height, QImage::Format_RGB32);
  for (int row = first; row <= last; ++row) {
    for (int col = 0; col < columns_; ++col) {
      const size_t place =
          static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col);
      if (place >= characters_.size()) break;
      const char32_t ch = characters_[place];
      // The current one white on navy, as a selected item shows.
      const TArtCell cell = current_ == ch ? TArtCell{palette::White, palette::Navy, ch}
                                           : TArtCell{palette::Black, palette::White, ch};
      // The buffer holds one cell, always painted at its corner and drawn to the widget before the
      // next overwrites it. The target rectangle is in logical pixels, so Qt fits the image to it.
      PaintCell(row_image, 0, 0, scale, cell, TextEncoding::Utf8, cells_, colors, {});
      painter.drawImage(QRectF(CellRect(place)), image);
    }
  }
}

void CharacterCells::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  press_ = event->position().toPoint();
  // Empty when the press misses the cells; the release then emits no click and a move starts no
  // drag.
  pressed_place_ = PlaceAt(*press_);
}

void CharacterCells::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !press_ || !pressed_place_ || !(event->buttons() & Qt::LeftButton)) return;
  // Shorter moves are taken for an unsteady hand, so the press can still end as a click.
  if ((event->position().toPoint() - *press_).manhattanLength() <
      QApplication::startDragDistance()) {
    return;
  }
  const char32_t ch = characters_[*pressed_place_];
  // Cleared before exec, which runs its own event loop until the drop: no later release or move
  // can then turn this press into a click or a second drag.
  press_.reset();
  pressed_place_.reset();
  auto* drag = new QDrag(this);
  drag->setMimeData(CharacterMimeData(ch));
  drag->exec(Qt::CopyAction);
}

void CharacterCells::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !press_) return;
  const auto place = PlaceAt(event->position().toPoint());
  press_.reset();
  // The place is tested first because two empty optionals compare equal: pressing and releasing
  // both on lines would otherwise count as a click.
  if (place && place == pressed_place_) emit Clicked(*place);
  pressed_place_.reset();
}

// Qt sends this in place of the second press, and press_ stays empty, so the release after it
// emits no further Clicked. A double click thus gives one Clicked and then one DoubleClicked.
void CharacterCells::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const auto place = PlaceAt(event->position().toPoint())) emit DoubleClicked(*place);
}

void CharacterCells::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && CharacterOfMimeData(*event->mimeData())) {
    event->acceptProposedAction();
  }
}

// The spot is judged only here, since dragEnterEvent looks at the data alone: a drop on a caption
// or a line is not accepted and changes nothing.
void CharacterCells::dropEvent(QDropEvent* event) {
  const auto place = PlaceAt(event->position().toPoint());
  const auto ch = event->mimeData() ? CharacterOfMimeData(*event->mimeData()) : std::nullopt;
  if (!place || !ch) return;
  event->acceptProposedAction();
  emit Dropped(*place, *ch);
}

CharactersWindow::CharactersWindow(CanvasModel& model, const GlyphFont& font, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model),
      page_box_(new QComboBox(this)),
      field_(new QLineEdit(this)),
      scroll_(new QScrollArea(this)),
      page_cells_(new CharacterCells(font, PageColumns)),
      current_label_(new QLabel(this)),
      set_button_(new QToolButton(this)),
      set_cells_(new CharacterCells(font, CharacterSetSize, this)) {
  setObjectName("Characters");
  setWindowTitle("Characters");
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  page_box_->setObjectName("page");
  page_box_->setAccessibleName("Page");
  page_box_->setMaxVisibleItems(24);
  // Sized by a length, not by measuring every block's name at each showing.
  page_box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  page_box_->setMinimumContentsLength(22);
  page_box_->setModel(new PageNames(page_box_));
  field_->setObjectName("character");
  field_->setAccessibleName("Character");
  field_->setPlaceholderText("U+2665 or \u2665");
  field_->setToolTip("A character, or its code point as U+XXXX; Enter shows its block");
  auto* top = new QHBoxLayout;
  top->addWidget(page_box_, 1);
  top->addWidget(field_);
  layout->addLayout(top);

  page_cells_->setObjectName("pageCells");
  page_cells_->SetDragging(true);
  page_cells_->setToolTip(
      "Click: the brush's character; double click: type it too; drag it "
      "onto a key of the set below");
  // The scroll area becomes the owner of the page's cells, which were made without a parent.
  scroll_->setWidget(page_cells_);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always shown, so that the fixed width below can count it and no column is hidden behind it.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const int row_height = GlyphHeight * CellScale + GridLine;
  scroll_->setFixedSize(page_cells_->sizeHint().width() +
                            scroll_->verticalScrollBar()->sizeHint().width() +
                            2 * scroll_->frameWidth(),
                        PageRowsShown * row_height + GridLine + 2 * scroll_->frameWidth());
  layout->addWidget(scroll_);

  current_label_->setObjectName("current");
  layout->addWidget(current_label_);

  // A button whose menu of the sets is made the first time it opens: a second box would make
  // its list at once, a good part of the window's opening.
  set_button_->setObjectName("set");
  set_button_->setAccessibleName("F-key set");
  set_button_->setFocusPolicy(Qt::NoFocus);
  set_button_->setPopupMode(QToolButton::InstantPopup);
  set_button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* set_menu = new QMenu(set_button_);
  set_button_->setMenu(set_menu);
  connect(set_menu, &QMenu::aboutToShow, this, [this, set_menu] {
    if (!set_menu->isEmpty()) return;
    for (int set = 0; set < CharacterSetCount; ++set) {
      set_menu->addAction(SetName(set), this, [this, set] {
        model_.ChooseSet(set);
        ReturnFocus();
      });
    }
  });
  layout->addWidget(set_button_);
  QStringList keys;
  for (int key = 0; key < CharacterSetSize; ++key) keys << QString("F%1").arg(key + 1);
  set_cells_->SetCaptions(keys);
  set_cells_->setObjectName("setCells");
  set_cells_->setAcceptDrops(true);
  set_cells_->setToolTip(
      "F1 to F10 type these on the canvas; drop a character on a key to "
      "change it");
  layout->addWidget(set_cells_);

  // The activated signal comes from the user's choice alone, so the setCurrentIndex in ShowPage
  // does not call back into it.
  connect(page_box_, &QComboBox::activated, this,
          [this](int index) { ShowPage(static_cast<size_t>(index)); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { FindCharacter(field_->text()); });
  connect(page_cells_, &CharacterCells::Clicked, this, [this](size_t place) {
    model_.SetCurrentCharacter(page_cells_->Characters()[place]);
    ReturnFocus();
  });
  connect(page_cells_, &CharacterCells::DoubleClicked, this, [this](size_t place) {
    const char32_t ch = page_cells_->Characters()[place];
    model_.SetCurrentCharacter(ch);
    model_.TypeCharacter(ch);
    ReturnFocus();
  });
  connect(set_cells_, &CharacterCells::Clicked, this, [this](size_t place) {
    model_.SetCurrentCharacter(set_cells_->Characters()[place]);
    ReturnFocus();
  });
  connect(set_cells_, &CharacterCells::Dropped, this, [this](size_t place, char32_t ch) {
    model_.SetSetCharacter(model_.CurrentSet(), static_cast<int>(place), ch);
  });

  ShowPage(0);
  model_.AddCharactersListener(*this);
  // The listener hears of later changes only, so the present state is read once by hand.
  ShowCharacters();
}

CharactersWindow::~CharactersWindow() { model_.RemoveCharactersListener(*this); }

void CharactersWindow::SetPalette(const ColorPalette& palette) {
  page_cells_->SetPalette(palette);
  set_cells_->SetPalette(palette);
}

void CharactersWindow::ShowPage(size_t page) {
  // Also stops a negative index from the box, which becomes a huge size_t in the cast.
  if (page >= CharacterPageCount()) return;
  page_ = page;
  page_box_->setCurrentIndex(static_cast<int>(page));
  page_cells_->SetCharacters(CharacterPageCharacters(page));
  scroll_->verticalScrollBar()->setValue(0);
}

// Text that names no character returns false and changes nothing. A character without a page
// leaves the page as it is but still becomes current.
bool CharactersWindow::FindCharacter(const QString& text) {
  const auto ch = CharacterOfField(text.toUtf8().toStdString());
  if (!ch) return false;
  const auto page = BlockPageOf(*ch);
  if (page) {
    ShowPage(*page);
    // Taken after ShowPage, which replaces the list and scrolls to the top.
    const auto& characters = page_cells_->Characters();
    const auto at = std::find(characters.begin(), characters.end(), *ch);
    if (at != characters.end()) {
      scroll_->ensureVisible(
          0, page_cells_->CellRect(static_cast<size_t>(at - characters.begin())).center().y());
    }
  }
  model_.SetCurrentCharacter(*ch);
  return true;
}

void CharactersWindow::ShowCharacters() {
  const char32_t current = model_.BrushCharacter();
  page_cells_->SetCurrent(current);
  set_cells_->SetCurrent(current);
  current_label_->setText(QString("Current: %1  %2")
                              .arg(CharacterText(current))
                              .arg(QString::fromStdString(CodePointText(current))));
  const int set = model_.CurrentSet();
  set_button_->setText(SetName(set));
  const CharacterSet& chars = model_.Sets()[static_cast<size_t>(set)];
  // The whole set is copied from the model each time, so choosing another set and changing one key
  // are shown by the same path.
  set_cells_->SetCharacters({chars.begin(), chars.end()});
}

void CharactersWindow::CharactersChanged() { ShowCharacters(); }

void CharactersWindow::ReturnFocus() {
  // Only an active window hands activation back; otherwise a click here would pull the owner
  // forward from behind another program.
  if (QWidget* owner = parentWidget(); owner && isActiveWindow()) owner->activateWindow();
}

void CharactersWindow::Reopen() {
  // Placed once; later openings leave the window where the user moved it.
  if (!placed_) {
    placed_ = true;
    ensurePolished();
    adjustSize();
    if (const QWidget* owner = parentWidget()) {
      if (const QScreen* screen = owner->screen()) {
        // Outside the owner's right edge, level with its top, kept on the screen.
        const QRect area = screen->availableGeometry();
        const QRect frame = owner->frameGeometry();
        // This window has no frame before it is first shown, so the owner's stands in: a frame of
        // 802 by 630 around 800 by 600 adds 2 by 30.
        const QSize own = size() + frame.size() - owner->size();
        // On a screen 1920 wide, an owner whose frame ends at 1599 asks for 1608; a width of 400
        // limits that to 1520. The inner max keeps the upper bound from falling below the lower,
        // which std::clamp requires, when the window is wider than the screen.
        const int left = std::clamp(frame.right() + 1 + PlaceGap, area.left(),
                                    std::max(area.left(), area.right() + 1 - own.width()));
        const int top = std::clamp(frame.top(), area.top(),
                                   std::max(area.top(), area.bottom() + 1 - own.height()));
        move(left, top);
      }
    }
  }
  show();
  raise();
}

}  // namespace vantile
