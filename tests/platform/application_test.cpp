// The general error handler: an error that an event handler lets escape is shown in the standard
// error box, and the program goes on.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/app_error.h"
#include "tests/fakes/recording_prompter.h"

namespace vantile {
namespace {

RecordingPrompter* the_prompter = nullptr;

TEST(Application, AnUncaughtErrorIsShownAndTheProgramGoesOn) {
  the_prompter->boxes.clear();
  QPushButton button;
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    throw AppError("Error writing /art/sun.txt: No space left on device");
  });
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(the_prompter->boxes.size(), 2u);
  EXPECT_EQ(the_prompter->boxes[0].text, "Error writing /art/sun.txt: No space left on device.");
  EXPECT_EQ(the_prompter->boxes[0].caption, "Vantile");
  EXPECT_EQ(the_prompter->boxes[0].buttons, PromptButtons::Ok);
  EXPECT_EQ(the_prompter->boxes[0].icon, PromptIcon::Stop);
}

TEST(Application, RunGuardedReportsAStepThatFails) {
  the_prompter->boxes.clear();
  bool after = false;
  RunGuarded(*the_prompter, [] { throw AppError("Cannot read intro"); });
  after = true;
  EXPECT_TRUE(after);
  ASSERT_EQ(the_prompter->boxes.size(), 1u);
  EXPECT_EQ(the_prompter->boxes[0].text, "Cannot read intro.");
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
