// SPDX-License-Identifier: GPL-3.0-or-later
// main() for widget tests: one QApplication on the offscreen platform for the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
