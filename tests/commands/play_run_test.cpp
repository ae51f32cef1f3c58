// SPDX-License-Identifier: GPL-3.0-or-later
// How long a play handed to the client runs, on a clock of the test's own.
#include "commands/play_run.h"

#include <gtest/gtest.h>

#include <string>

namespace vantile {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// The clients' scripts wait the delay after every line, 10 ms at the least, and take a second
// when the delay is no number.
TEST(PlayRunTest, EachLineTakesTheDelayTheClientReadsFromIt) {
  const struct {
    std::string Delay;
    milliseconds Pause;
  } cases[] = {
      {"1000", 1000ms},
      {"250", 250ms},
      {"0010", 10ms},
      {"0", 10ms},
      {"3", 10ms},
      {"", 1000ms},
      {"abc", 1000ms},
      {"5 0", 1000ms},
      {" 500", 1000ms},
      {"-5", 1000ms},
      {"+5", 1000ms},
      {"12ms", 1000ms},
      {"86400000", 86400000ms},
      // Longer than a day a line: held at a day, so that the sum still fits the clock.
      {"9999999999", 86400000ms},
  };
  for (const auto& c : cases) EXPECT_EQ(LinePause(c.Delay), c.Pause) << '"' << c.Delay << '"';
}

TEST(PlayRunTest, RunsForItsLinesTimesTheDelayAndTheMargin) {
  const PlayClock::time_point start{};  // the test's own clock: no time passes but what it adds
  PlayRun run;
  EXPECT_FALSE(run.Running(start));
  EXPECT_EQ(run.Left(start), 0s);

  run.Started(start, 12, "1000");
  const PlayClock::time_point end = start + 12s + PlayRun::Margin;
  EXPECT_TRUE(run.Running(start));
  EXPECT_EQ(run.Left(start), end - start);
  EXPECT_TRUE(run.Running(start + 12s));  // the last line has gone, the client may lag
  EXPECT_TRUE(run.Running(end - 1ms));
  EXPECT_EQ(run.Left(end - 1ms), 1ms);
  EXPECT_FALSE(run.Running(end));
  EXPECT_EQ(run.Left(end), 0s);
  EXPECT_EQ(run.Left(end + 1h), 0s);

  // A blank picture's empty file still takes the margin; the next play counts from its own start.
  run.Started(end + 1h, 0, "1000");
  EXPECT_TRUE(run.Running(end + 1h));
  EXPECT_FALSE(run.Running(end + 1h + PlayRun::Margin));
  run.Started(end + 2h, 50, "");
  EXPECT_TRUE(run.Running(end + 2h + 50s));
  EXPECT_FALSE(run.Running(end + 2h + 50s + PlayRun::Margin));
}

// The largest picture at the longest pause still ends at a time the clock can hold.
TEST(PlayRunTest, TheLongestPlayFitsTheClock) {
  const PlayClock::time_point now = PlayClock::now();
  PlayRun run;
  run.Started(now, 2000, "9999999999");
  EXPECT_EQ(run.Left(now), PlayClock::duration(2000 * 24h + PlayRun::Margin));
  EXPECT_TRUE(run.Running(now + 1999 * 24h));
}

}  // namespace
}  // namespace vantile
