// SPDX-License-Identifier: GPL-3.0-or-later
// The ending signals through a pipe into the event loop.
#include "app/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace vantile {
namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGHUP, SIGINT};

// One program, one set of handlers: the handler can reach only what is global.
int signal_pipe[2] = {-1, -1};
std::array<struct sigaction, EndingSignals.size()> earlier_actions{};

void WriteSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // A full pipe already holds an end to come.
  [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> end) : end_(std::move(end)) {
  // Without a pipe the signals keep ending the program at once, as they would without us.
  if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(signal_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { Received(); });
  for (size_t i = 0; i < EndingSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(EndingSignals[i], &action, &earlier_actions[i]);
  }
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], &earlier_actions[i], nullptr);
  }
  notifier_.reset();
  close(signal_pipe[0]);
  close(signal_pipe[1]);
  signal_pipe[0] = signal_pipe[1] = -1;
}

void EndSignals::Received() {
  char bytes[16];
  while (read(signal_pipe[0], bytes, sizeof bytes) > 0) {
  }
  end_();
}

}  // namespace vantile
