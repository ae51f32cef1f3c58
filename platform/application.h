// The application object with the program's general error handler: an error that an event handler
// does not catch is shown in the standard error box, and the program goes on.
#pragma once

#include <QApplication>
#include <exception>

#include "platform/prompter.h"

namespace vantile {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv, Prompter& prompter);

  bool notify(QObject* receiver, QEvent* event) override;

  // The standard error box: a stop icon, OK, the caption "Vantile", the message and ".".
  void ReportError(const std::exception& error);

 private:
  Prompter& prompter_;
};

// Runs one step of the program (start-up, say) under the general handler.
template <typename Step>
void RunGuarded(Application& app, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    app.ReportError(error);
  }
}

}  // namespace vantile
