// SPDX-License-Identifier: GPL-3.0-or-later
// The hourglass over one widget, the button that started a command.
#pragma once

#include <QWidget>

#include "platform/busy_pointer.h"

namespace vantile {

class WidgetBusyPointer : public BusyPointer {
 public:
  explicit WidgetBusyPointer(QWidget* widget) : widget_(widget) {}
  void Show() override { widget_->setCursor(Qt::WaitCursor); }
  void Restore() override { widget_->unsetCursor(); }

 private:
  QWidget* widget_;
};

}  // namespace vantile
