// SPDX-License-Identifier: GPL-3.0-or-later
// Qt does not let exceptions cross its event loop, so they are caught where it delivers events.
#include "platform/ui/application.h"

namespace vantile {

void ReportError(Prompter& prompter, const std::exception& error) {
  prompter.Show(std::string(error.what()) + ".", "Vantile", PromptButtons::Ok, PromptIcon::Stop);
}

Application::Application(int& argc, char** argv, Prompter& prompter)
    : QApplication(argc, argv), prompter_(prompter) {
  // Only the name: a display name would be appended to every window's caption.
  setApplicationName("Vantile");
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(prompter_, error);
    return false;
  }
}

}  // namespace vantile
