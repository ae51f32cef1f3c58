// SPDX-License-Identifier: GPL-3.0-or-later
// The prompter's real boxes: a question with buttons of its own gives the index of the one
// pressed, and Escape the last, which does nothing.
#include "platform/ui/qt_prompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vantile {
namespace {

// Polls for the modal box and acts on it once, reporting that it found one.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<void(QMessageBox&)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      timer_.stop();
      Found = true;
      Texts.clear();
      for (QAbstractButton* button : box->buttons()) Texts << button->text();
      Message = box->text();
      act_(*box);
    });
    timer_.start();
  }
  bool Found = false;
  QStringList Texts;
  QString Message;

 private:
  std::function<void(QMessageBox&)> act_;
  QTimer timer_;
};

const std::vector<std::string> Answers = {"Play anyway", "Compact and play", "Cancel"};

TEST(QtPrompter, AQuestionGivesTheButtonPressed) {
  BoxAnswerer answerer([](QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
      if (button->text() == "Compact and play") button->click();
    }
  });
  QtPrompter prompter;
  EXPECT_EQ(prompter.Choose("Rows 3 and 7 are too long.", "Play", Answers, PromptIcon::Warning),
            1u);
  ASSERT_TRUE(answerer.Found);
  EXPECT_EQ(answerer.Message, "Rows 3 and 7 are too long.");
  EXPECT_EQ(answerer.Texts.size(), 3);
  for (const std::string& answer : Answers) {
    EXPECT_TRUE(answerer.Texts.contains(QString::fromStdString(answer))) << answer;
  }
}

TEST(QtPrompter, EscapeGivesTheLastAnswer) {
  BoxAnswerer answerer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  QtPrompter prompter;
  EXPECT_EQ(prompter.Choose("Rows 3 and 7 are too long.", "Play", Answers, PromptIcon::Warning),
            2u);
  EXPECT_TRUE(answerer.Found);
}

TEST(QtPrompter, EnterGivesTheFirstAnswer) {
  BoxAnswerer answerer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  QtPrompter prompter;
  EXPECT_EQ(prompter.Choose("Rows 3 and 7 are too long.", "Play", Answers, PromptIcon::Warning),
            0u);
  EXPECT_TRUE(answerer.Found);
}

}  // namespace
}  // namespace vantile
