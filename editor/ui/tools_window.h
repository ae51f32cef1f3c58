// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools window: a button for each drawing tool and each of the tools' options, as their tables
// list them, pressed while the canvas has that tool or that option on.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/canvas_model.h"
#include "render/glyph_font.h"

class QButtonGroup;
class QToolButton;

namespace vantile {

// Where the Tools window's frame goes at start: outside the main window's left edge, level with
// its top, moved onto the screen where the room to the left runs out.
QPoint ToolsWindowPlace(const QRect& main_frame, const QSize& tools_frame, const QRect& screen);

// A key as the tooltips name it: "Alt+L", "Alt+Shift+R".
QString ToolKeyText(ToolKey key);

class ToolsWindow : public QWidget, private ToolsListener {
  Q_OBJECT

 public:
  // A tool window of owner, which it stays above; it never takes the focus, so that the canvas
  // keeps the keys while a button is clicked.
  ToolsWindow(CanvasModel& model, const GlyphFont& font, QWidget* owner);
  ~ToolsWindow() override;
  ToolsWindow(const ToolsWindow&) = delete;
  ToolsWindow& operator=(const ToolsWindow&) = delete;

  // Once the owner is placed at start: the window goes beside it, and shows if the settings say
  // so.
  void ShowAtStart();
  // What the canvas menu's Tools runs: the window shows, and the settings keep that it does.
  void Reopen();

  // The buttons, none for a tool or option of no table.
  QToolButton* ToolButton(std::string_view id) const;
  QToolButton* OptionButton(ToolOption option) const;
  // The button that opens the Characters window.
  QToolButton* CharactersButton() const { return characters_button_; }

 signals:
  void CharactersAsked();

 protected:
  // Closing only hides the window, and the settings keep that it does not show.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ToolsChanged() override;

  CanvasModel& model_;
  QButtonGroup* tool_group_;
  std::vector<std::pair<std::string_view, QToolButton*>> tool_buttons_;
  std::vector<std::pair<ToolOption, QToolButton*>> option_buttons_;
  QToolButton* characters_button_ = nullptr;
};

}  // namespace vantile
