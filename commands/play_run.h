// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the IRC client is still sending the play that a Play handed it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vantile {

using PlayClock = std::chrono::steady_clock;

// The pause a client makes after each line for the delay as typed: its milliseconds, but at least
// the 10 our slowest client script waits. Anything but digits (nothing, letters, blanks) counts as
// the clients' default of a second, the longer guess where a client reads such a delay its own way.
std::chrono::milliseconds LinePause(std::string_view delay);

// No client says when a play ends (a FIFO answers nothing, HexChat's Command and a DDE poke only
// take the command), so the end is reckoned from what was handed over: a line per pause, and a
// margin for the client to take the command and read the file. A client's flood throttle can
// stretch a play beyond this; it cannot shorten one.
class PlayRun {
 public:
  static constexpr std::chrono::milliseconds Margin{1000};

  // A play of this many lines, at the delay as typed, that the client took at now.
  void Started(PlayClock::time_point now, int lines, std::string_view delay);
  bool Running(PlayClock::time_point now) const { return end_ && now < *end_; }
  // Zero when no play runs.
  PlayClock::duration Left(PlayClock::time_point now) const;

 private:
  std::optional<PlayClock::time_point> end_;
};

}  // namespace vantile
