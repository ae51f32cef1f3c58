// SPDX-License-Identifier: GPL-3.0-or-later
// The time a play takes in the client.
#include "commands/play_run.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vantile {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds ShortestPause{10};
constexpr milliseconds DefaultPause{1000};
// A longer pause would let the sum of a tall picture's pauses overflow the clock's count.
constexpr milliseconds LongestPause{24 * 60 * 60 * 1000};

}  // namespace

milliseconds LinePause(std::string_view delay) {
  uint64_t count = 0;
  const char* const end = delay.data() + delay.size();
  const auto [stop, error] = std::from_chars(delay.data(), end, count);
  if (delay.empty() || error == std::errc::invalid_argument || stop != end) return DefaultPause;
  if (error == std::errc::result_out_of_range ||
      count > static_cast<uint64_t>(LongestPause.count())) {
    return LongestPause;
  }
  return std::max(milliseconds(count), ShortestPause);
}

void PlayRun::Started(PlayClock::time_point now, int lines, std::string_view delay) {
  end_ = now + std::max(lines, 0) * LinePause(delay) + Margin;
}

PlayClock::duration PlayRun::Left(PlayClock::time_point now) const {
  if (!Running(now)) return PlayClock::duration::zero();
  return *end_ - now;
}

}  // namespace vantile
