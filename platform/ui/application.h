// SPDX-License-Identifier: GPL-3.0-or-later
// The application object with the program's general error handler: an error that an event handler
// does not catch is shown in the standard error box, and the program goes on.
#pragma once

#include <QApplication>
#include <exception>

#include "platform/prompter.h"

namespace vantile {

// The standard error box: a stop icon, OK, the caption "Vantile", the message and ".".
void ReportError(Prompter& prompter, const std::exception& error);

// Runs one step of the program (start-up, say) under the general handler.
template <typename Step>
void RunGuarded(Prompter& prompter, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    ReportError(prompter, error);
  }
}

class Application : public QApplication {
 public:
  Application(int& argc, char** argv, Prompter& prompter);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Prompter& prompter_;
};

}  // namespace vantile
