// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask the program to end (SIGTERM, SIGHUP, SIGINT) end it as the close box does,
// so that the picture's copy and the settings are written.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace vantile {

// While it lives, each of the three signals runs end on the event loop. A handler may do next to
// nothing safely, so it only writes the signal's number into a pipe that the event loop watches.
class EndSignals {
 public:
  explicit EndSignals(std::function<void()> end);
  // The signals' earlier handling comes back.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void Received();

  std::function<void()> end_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vantile
