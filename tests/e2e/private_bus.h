// SPDX-License-Identifier: GPL-3.0-or-later
// A D-Bus session bus of the test's own, on a socket in its folder, with a folder of activation
// files of its own so that nothing of the machine's is started through it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/fakes/child_process.h"

namespace vantile::e2e {

// What the bus starts, the test stops by its pid.
using vantile::ProcessHandle;
using vantile::StopPid;

class PrivateBus {
 public:
  explicit PrivateBus(const std::filesystem::path& folder);

  bool Running() const { return ready_; }
  // "unix:path=...", for DBUS_SESSION_BUS_ADDRESS.
  const std::string& Address() const { return address_; }
  // Makes a service activatable: the bus starts exec (a command line) when name is called.
  void AddService(const std::string& name, const std::string& exec);
  // The pid of the process that owns the name; 0 when none does.
  pid_t OwnerPid(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::string address_;
  std::unique_ptr<ChildProcess> daemon_;
  bool ready_ = false;
};

}  // namespace vantile::e2e
