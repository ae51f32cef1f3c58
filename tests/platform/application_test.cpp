// SPDX-License-Identifier: GPL-3.0-or-later
// The general error handler: an error that an event handler lets escape is shown in the standard
// error box, and the program goes on.
#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <QEvent>

#include "platform/app_error.h"
#include "tests/fakes/recording_prompter.h"

namespace vantile {
namespace {

RecordingPrompter* the_prompter = nullptr;

// An object whose handler lets an error escape, as a handler of ours might.
class Failing : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++Handled;
    throw AppError("Error writing /art/sun.txt: No space left on device");
  }
  int Handled = 0;
};

TEST(Application, AnUncaughtErrorIsShownAndTheProgramGoesOn) {
  the_prompter->Boxes.clear();
  Failing failing;
  QEvent first(QEvent::User), second(QEvent::User);
  QCoreApplication::sendEvent(&failing, &first);
  QCoreApplication::sendEvent(&failing, &second);
  EXPECT_EQ(failing.Handled, 2);
  ASSERT_EQ(the_prompter->Boxes.size(), 2u);
  EXPECT_EQ(the_prompter->Boxes[0].Text, "Error writing /art/sun.txt: No space left on device.");
  EXPECT_EQ(the_prompter->Boxes[0].Caption, "Vantile");
  EXPECT_EQ(the_prompter->Boxes[0].Buttons, PromptButtons::Ok);
  EXPECT_EQ(the_prompter->Boxes[0].Icon, PromptIcon::Stop);
}

TEST(Application, RunGuardedReportsAStepThatFails) {
  the_prompter->Boxes.clear();
  bool after = false;
  RunGuarded(*the_prompter, [] { throw AppError("Cannot read intro"); });
  after = true;
  EXPECT_TRUE(after);
  ASSERT_EQ(the_prompter->Boxes.size(), 1u);
  EXPECT_EQ(the_prompter->Boxes[0].Text, "Cannot read intro.");
  EXPECT_EQ(QApplication::applicationName(), "Vantile");
}

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  vantile::RecordingPrompter prompter;
  vantile::the_prompter = &prompter;
  vantile::Application app(argc, argv, prompter);
  return RUN_ALL_TESTS();
}
