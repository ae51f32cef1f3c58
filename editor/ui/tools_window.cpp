// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools window's buttons, drawn from the tools' tables, and their icons, drawn here.
#include "editor/ui/tools_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "editor/tools/tool_table.h"
#include "model/palette.h"
#include "render/ui/qt_colors.h"
#include "settings/setting_changes.h"

namespace vantile {
namespace {

constexpr int IconSide = 24;
constexpr int ButtonSide = 32;
constexpr int Columns = 2;
constexpr int SeparatorHeight = 6;
// Room for the frames that the window manager adds between the two windows.
constexpr int PlaceGap = 8;

// The icons are drawn in the colours of the art.
QColor Colour(int index) { return PaletteColor(ArtPalette, index); }

// A glyph of the program's own cell font, one icon pixel per glyph pixel.
void DrawGlyph(QPainter& painter, const GlyphFont& font, char32_t ch, QPointF at, QColor colour) {
  const GlyphRows rows = font.CellGlyph(TextEncoding::Utf8, ch);
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      if (rows[row] & (0x80 >> col))
        painter.fillRect(QRectF(at.x() + col, at.y() + row, 1, 1), colour);
    }
  }
}

// A cell of 8 x 16 with a one-pixel frame, a glyph in it.
void DrawCell(QPainter& painter, const GlyphFont& font, QPointF at, char32_t ch, QColor fore,
              QColor back, QColor frame) {
  painter.fillRect(QRectF(at.x() - 1, at.y() - 1, GlyphWidth + 2, GlyphHeight + 2), frame);
  painter.fillRect(QRectF(at.x(), at.y(), GlyphWidth, GlyphHeight), back);
  DrawGlyph(painter, font, ch, at, fore);
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF back_left, QPointF back_right,
                   QColor colour) {
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(back_left);
  path.lineTo(back_right);
  path.closeSubpath();
  painter.fillPath(path, colour);
}

// The dashed axis of a mirror, with the two halves it joins pointing away from it.
void DrawMirror(QPainter& painter, bool columns, QColor ink) {
  painter.save();
  if (!columns) {
    // The same picture turned a quarter: the axis lies across.
    painter.translate(IconSide, 0);
    painter.rotate(90);
  }
  painter.setPen(QPen(Colour(palette::Purple), 1, Qt::DashLine));
  painter.drawLine(QPointF(12, 1), QPointF(12, 23));
  DrawArrowHead(painter, {2, 12}, {9, 6}, {9, 18}, ink);
  DrawArrowHead(painter, {22, 12}, {15, 6}, {15, 18}, ink);
  painter.restore();
}

using IconPainter = std::function<void(QPainter&, const GlyphFont&, QColor ink)>;

// The tools' icons by id; a tool that has none shows its key's letter, so that a tool added to
// the table has a button at once.
IconPainter ToolIconPainter(std::string_view id) {
  const auto outline = [](QPainter& painter, QColor ink) {
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
  };
  if (id == "brush") {
    return [](QPainter& painter, const GlyphFont&, QColor ink) {
      // A stroke of painted cells under the brush's tip.
      for (const QPointF cell : {QPointF(2, 19), QPointF(5, 20), QPointF(8, 19), QPointF(11, 17)})
        painter.fillRect(QRectF(cell, QSizeF(3, 3)), Colour(palette::Red));
      painter.setPen(QPen(QColor(150, 90, 40), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(21, 3), QPointF(14, 10));
      painter.setPen(QPen(Colour(palette::Gray), 3, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(QPointF(14.5, 9.5), QPointF(12, 12));
      QPainterPath tip;
      tip.moveTo(13, 13);
      tip.lineTo(11, 11);
      tip.quadTo(7, 12, 9, 17);
      tip.closeSubpath();
      painter.fillPath(tip, ink);
    };
  }
  if (id == "line") {
    return [](QPainter& painter, const GlyphFont&, QColor ink) {
      painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap));
      painter.drawLine(QPointF(4, 20), QPointF(20, 4));
    };
  }
  if (id == "rectangle" || id == "filled_rectangle") {
    const bool filled = id == "filled_rectangle";
    return [outline, filled](QPainter& painter, const GlyphFont&, QColor ink) {
      outline(painter, ink);
      if (filled) painter.setBrush(Colour(palette::Red));
      painter.drawRect(QRectF(4, 6, 16, 12));
    };
  }
  if (id == "ellipse" || id == "filled_ellipse") {
    const bool filled = id == "filled_ellipse";
    return [outline, filled](QPainter& painter, const GlyphFont&, QColor ink) {
      painter.setRenderHint(QPainter::Antialiasing);
      outline(painter, ink);
      if (filled) painter.setBrush(Colour(palette::Red));
      painter.drawEllipse(QRectF(3, 5, 18, 14));
    };
  }
  if (id == "fill") {
    return [](QPainter& painter, const GlyphFont&, QColor ink) {
      painter.setRenderHint(QPainter::Antialiasing);
      // A tipped bucket, its paint running down from its mouth.
      QPainterPath paint;
      paint.moveTo(15, 12);
      paint.quadTo(20, 11, 20, 17);
      paint.quadTo(20, 21, 18.5, 21);
      paint.quadTo(17, 21, 17, 16);
      paint.closeSubpath();
      painter.fillPath(paint, Colour(palette::Red));
      painter.translate(10, 12);
      painter.rotate(40);
      painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolygon(QPolygonF({{-6, -4}, {6, -4}, {5, 7}, {-5, 7}}));
      painter.drawArc(QRectF(-4, -12, 8, 8), 0, 180 * 16);  // the handle
    };
  }
  if (id == "shading") {
    return [](QPainter& painter, const GlyphFont& font, QColor ink) {
      DrawGlyph(painter, font, U'\u2591', {0, 4}, ink);
      DrawGlyph(painter, font, U'\u2592', {8, 4}, ink);
      DrawGlyph(painter, font, U'\u2593', {16, 4}, ink);
    };
  }
  return {};
}

// The options' icons; an option added to the table without one shows its key's letter, or its
// name's first.
IconPainter OptionIconPainter(ToolOption option) {
  const QPointF cell(8, 4);
  switch (option) {
    case ToolOption::PaintFore:
      return [cell](QPainter& painter, const GlyphFont& font, QColor ink) {
        DrawCell(painter, font, cell, U'A', Colour(palette::Red), Colour(palette::White), ink);
      };
    case ToolOption::PaintBack:
      return [cell](QPainter& painter, const GlyphFont& font, QColor ink) {
        DrawCell(painter, font, cell, U' ', Colour(palette::White), Colour(palette::Red), ink);
      };
    case ToolOption::PaintCharacter:
      return [cell](QPainter& painter, const GlyphFont& font, QColor ink) {
        DrawCell(painter, font, cell, U'A', Colour(palette::Black), Colour(palette::White), ink);
      };
    case ToolOption::HalfBlock:
      return [](QPainter& painter, const GlyphFont& font, QColor ink) {
        // Two cells of two square pixels each, in four colours.
        DrawCell(painter, font, {4, 4}, U'\u2580', Colour(palette::Red), Colour(palette::Blue),
                 ink);
        DrawCell(painter, font, {13, 4}, U'\u2580', Colour(palette::Yellow), Colour(palette::Lime),
                 ink);
      };
    case ToolOption::MirrorColumns:
      return
          [](QPainter& painter, const GlyphFont&, QColor ink) { DrawMirror(painter, true, ink); };
    case ToolOption::MirrorRows:
      return
          [](QPainter& painter, const GlyphFont&, QColor ink) { DrawMirror(painter, false, ink); };
    default:
      return {};
  }
}

// Drawn in the screen's device pixels at a whole scale, so that glyph pixels stay sharp.
QIcon MakeIcon(const IconPainter& draw, const GlyphFont& font, QColor ink, char32_t letter) {
  const qreal ratio = std::max<qreal>(1, std::ceil(qApp->devicePixelRatio()));
  QPixmap pixmap(QSize(IconSide, IconSide) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  if (draw) {
    draw(painter, font, ink);
  } else {
    DrawGlyph(painter, font, letter, {8, 4}, ink);
  }
  painter.end();
  return QIcon(pixmap);
}

QString Tooltip(std::string_view name, std::optional<ToolKey> key) {
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return key ? text + " (" + ToolKeyText(*key) + ")" : text;
}

QToolButton* MakeButton(QWidget* parent, std::string_view name, std::optional<ToolKey> key,
                        const QIcon& icon) {
  auto* button = new QToolButton(parent);
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  button->setObjectName(text);
  button->setAccessibleName(text);
  button->setToolTip(Tooltip(name, key));
  button->setCheckable(true);
  // Flat until pressed, so that what is pressed stands out.
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIcon(icon);
  button->setIconSize({IconSide, IconSide});
  button->setFixedSize(ButtonSide, ButtonSide);
  return button;
}

}  // namespace

QPoint ToolsWindowPlace(const QRect& main_frame, const QSize& tools_frame, const QRect& screen) {
  const int left = main_frame.left() - PlaceGap - tools_frame.width();
  const int most_left = screen.right() + 1 - tools_frame.width();
  const int most_top = screen.bottom() + 1 - tools_frame.height();
  return {std::clamp(left, screen.left(), std::max(screen.left(), most_left)),
          std::clamp(main_frame.top(), screen.top(), std::max(screen.top(), most_top))};
}

QString ToolKeyText(ToolKey key) {
  return QString("Alt+") + (key.Shift ? "Shift+" : "") + QChar(key.Letter);
}

ToolsWindow::ToolsWindow(CanvasModel& model, const GlyphFont& font, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowDoesNotAcceptFocus),
      model_(model),
      tool_group_(new QButtonGroup(this)) {
  setObjectName("Tools");
  setWindowTitle("Tools");
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  const QColor ink = palette().color(QPalette::WindowText);
  int place = 0;
  const auto add = [&](QWidget* button) {
    grid->addWidget(button, place / Columns, place % Columns);
    ++place;
  };

  for (const ToolEntry& entry : ToolTable()) {
    const QIcon icon =
        MakeIcon(ToolIconPainter(entry.Id), font, ink, static_cast<char32_t>(entry.Key.Letter));
    QToolButton* button = MakeButton(this, entry.Name, entry.Key, icon);
    tool_group_->addButton(button);
    const std::string_view id = entry.Id;
    connect(button, &QToolButton::clicked, this, [this, id] { model_.ChooseTool(id); });
    tool_buttons_.emplace_back(id, button);
    add(button);
  }

  // The options on rows of their own, under a line.
  place = (place + Columns - 1) / Columns * Columns;
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedHeight(SeparatorHeight);
  grid->addWidget(line, place / Columns, 0, 1, Columns);
  place += Columns;

  for (const OptionEntry& entry : OptionTable()) {
    const char32_t letter =
        static_cast<unsigned char>(entry.Key ? entry.Key->Letter : entry.Name[0]);
    const QIcon icon = MakeIcon(OptionIconPainter(entry.Option), font, ink, letter);
    QToolButton* button = MakeButton(this, entry.Name, entry.Key, icon);
    const ToolOption option = entry.Option;
    connect(button, &QToolButton::clicked, this, [this, option] { model_.Choose(option); });
    option_buttons_.emplace_back(option, button);
    add(button);
  }

  // Under another line, what opens the Characters window, which is no tool to keep pressed.
  place = (place + Columns - 1) / Columns * Columns;
  auto* second_line = new QFrame(this);
  second_line->setFrameShape(QFrame::HLine);
  second_line->setFrameShadow(QFrame::Sunken);
  second_line->setFixedHeight(SeparatorHeight);
  grid->addWidget(second_line, place / Columns, 0, 1, Columns);
  place += Columns;
  const IconPainter characters = [](QPainter& painter, const GlyphFont& font, QColor ink) {
    DrawGlyph(painter, font, U'A', {3, 4}, ink);
    DrawGlyph(painter, font, U'\u2592', {13, 4}, ink);
  };
  characters_button_ =
      MakeButton(this, "Characters", std::nullopt, MakeIcon(characters, font, ink, U'C'));
  characters_button_->setToolTip("Characters (Alt+C)");
  characters_button_->setCheckable(false);
  connect(characters_button_, &QToolButton::clicked, this, &ToolsWindow::CharactersAsked);
  add(characters_button_);

  model_.SetToolsListener(this);
  ToolsChanged();
}

ToolsWindow::~ToolsWindow() { model_.SetToolsListener(nullptr); }

QToolButton* ToolsWindow::ToolButton(std::string_view id) const {
  for (const auto& [tool, button] : tool_buttons_) {
    if (tool == id) return button;
  }
  return nullptr;
}

QToolButton* ToolsWindow::OptionButton(ToolOption option) const {
  for (const auto& [listed, button] : option_buttons_) {
    if (listed == option) return button;
  }
  return nullptr;
}

// A button's click turns itself over before the model hears of it; the model's word is what
// stays shown.
void ToolsWindow::ToolsChanged() {
  QToolButton* current = ToolButton(model_.ToolId());
  if (current) {
    current->setChecked(true);
  } else if (QAbstractButton* checked = tool_group_->checkedButton()) {
    // A tool of no table: no button is pressed.
    tool_group_->setExclusive(false);
    checked->setChecked(false);
    tool_group_->setExclusive(true);
  }
  const ToolOptions& options = model_.Options();
  for (const auto& [option, button] : option_buttons_) {
    button->setChecked(options.*OptionField(option));
  }
}

void ToolsWindow::ShowAtStart() {
  ensurePolished();
  adjustSize();
  if (const QWidget* owner = parentWidget()) {
    if (const QScreen* screen = owner->screen()) {
      // A window not yet shown has no frame: it will have one as wide as its owner's.
      const QSize frame = size() + owner->frameGeometry().size() - owner->size();
      move(ToolsWindowPlace(owner->frameGeometry(), frame, screen->availableGeometry()));
    }
  }
  if (Settings.ShowTools) show();
}

void ToolsWindow::Reopen() {
  show();
  raise();
  ApplySetting(&TSettings::ShowTools, true);
}

void ToolsWindow::closeEvent(QCloseEvent* event) {
  ApplySetting(&TSettings::ShowTools, false);
  event->accept();
}

}  // namespace vantile
