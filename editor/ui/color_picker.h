// SPDX-License-Identifier: GPL-3.0-or-later
// cg1, the 16-colour picker: the left button picks the character colour, the right or middle
// button the background, and the pick follows the pointer while the button is held. The picks may
// also be extended colours, picked elsewhere, which have no square here.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "model/palette.h"

namespace vantile {

class ColorPicker : public QWidget {
  Q_OBJECT

 public:
  explicit ColorPicker(QWidget* parent = nullptr, const ColorPalette& palette = ArtPalette);

  uint8_t ForegroundIndex() const { return foreground_; }
  uint8_t BackgroundIndex() const { return background_; }
  void SetForegroundIndex(uint8_t index);
  void SetBackgroundIndex(uint8_t index);

  // The squares show these colours from now on; the picked indexes stay.
  void SetPalette(const ColorPalette& palette);
  const ColorPalette& Palette() const { return palette_; }

  // The square of a palette index, in widget coordinates.
  QRect SquareRect(int index) const;

 signals:
  // Either picked index took another value.
  void PicksChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Picking { Foreground, Background };
  // The square under a point, or the nearest one for a point outside the picker.
  int IndexAt(QPointF point) const;
  void Pick(QPointF point);

  ColorPalette palette_;
  uint8_t foreground_ = 0;
  uint8_t background_ = 15;
  std::optional<Picking> picking_;
};

}  // namespace vantile
