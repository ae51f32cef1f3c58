// SPDX-License-Identifier: GPL-3.0-or-later
// The hourglass over the control that started a command, behind an interface so that core code
// runs without a window and tests can see it.
#pragma once

namespace vantile {

class BusyPointer {
 public:
  virtual ~BusyPointer() = default;
  virtual void Show() = 0;
  virtual void Restore() = 0;
};

// Shows the hourglass for its lifetime, so that every way out of a command restores the pointer.
class BusyGuard {
 public:
  explicit BusyGuard(BusyPointer& pointer) : pointer_(pointer) { pointer_.Show(); }
  ~BusyGuard() { pointer_.Restore(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  BusyPointer& pointer_;
};

}  // namespace vantile
