// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the program's windows: an accessibility bus of the test's own, and
// the texts of the labels in a window, read over it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/private_bus.h"
#include "tests/fakes/child_process.h"

namespace vantile::e2e {

// A session bus with the desktop's accessibility bus launcher on it, both in the folder and
// stopped with the object. Needs the X server: the launcher names its bus on the display.
class AccessibilityBus {
 public:
  explicit AccessibilityBus(const std::filesystem::path& folder);
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  bool Running() const { return !address_.empty(); }
  // The entries a program started now needs in its environment to show itself on the bus.
  std::vector<std::string> ProgramEnvironment() const;
  // The texts of the labels in the first window of that name that a program shows on the bus,
  // in the window's order; empty when no such window appears within the time.
  std::vector<std::string> LabelTexts(const std::string& window_name, int milliseconds) const;

 private:
  std::unique_ptr<PrivateBus> session_;
  std::unique_ptr<ChildProcess> launcher_;
  std::string address_;  // of the accessibility bus itself
};

}  // namespace vantile::e2e
