// SPDX-License-Identifier: GPL-3.0-or-later
// The More colours popup: every IRC colour in mIRC's layout, a click picks the character colour,
// a right or middle click the background, and the popup closes.
#pragma once

#include <QWidget>
#include <cstdint>

#include "editor/more_colors.h"
#include "model/palette.h"

namespace vantile {

class MoreColorsPopup : public QWidget {
  Q_OBJECT

 public:
  explicit MoreColorsPopup(QWidget* parent = nullptr, const ColorPalette& palette = ArtPalette);

  void SetPalette(const ColorPalette& palette);
  const ColorPalette& Palette() const { return palette_; }
  // Opens with the picked colours marked, its top-right corner at a global position kept on the
  // screen.
  void Popup(QPoint top_right, uint8_t fore, uint8_t back);

  // The square of an IRC colour number, in widget coordinates.
  QRect SquareRect(uint8_t number) const;

 signals:
  // A colour index as PickedColorIndex gives it.
  void Picked(uint8_t index, ColorLayer layer);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ColorPalette palette_;
  uint8_t fore_ = 0;
  uint8_t back_ = 15;
};

}  // namespace vantile
