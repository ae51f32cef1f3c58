// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/end_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <csignal>

namespace vantile {
namespace {

TEST(EndSignals, EachEndingSignalEndsThroughTheEventLoop) {
  int ends = 0;
  const EndSignals ending([&] { ++ends; });
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    const int before = ends;
    ASSERT_EQ(std::raise(signal), 0);
    // The handler has run by the time raise returns, so an unchanged count shows that the callback
    // waits for the event loop, which qWaitFor then runs.
    EXPECT_EQ(ends, before) << "not inside the handler: " << signal;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends == before + 1; }, 2000)) << signal;
  }
}

// A signal handler may write to this type without undefined behaviour.
volatile std::sig_atomic_t hangups = 0;
void CountHangup(int) { hangups = hangups + 1; }

TEST(EndSignals, TheEarlierHandlingComesBackAfterwards) {
  struct sigaction counting {};
  counting.sa_handler = CountHangup;
  sigemptyset(&counting.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGHUP, &counting, &before), 0);
  int ends = 0;
  {
    const EndSignals ending([&] { ++ends; });
    std::raise(SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 2000));
    EXPECT_EQ(hangups, 0);
  }
  // With EndSignals destroyed, this reaches CountHangup directly. Processing events gives a
  // leftover callback its chance to run, so that ends staying at 1 proves something.
  std::raise(SIGHUP);
  QCoreApplication::processEvents();
  EXPECT_EQ(hangups, 1);
  EXPECT_EQ(ends, 1);
  sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace vantile
