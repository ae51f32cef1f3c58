// SPDX-License-Identifier: GPL-3.0-or-later
// The private bus: our own configuration for dbus-daemon, started and stopped by the test.
#include "tests/e2e/private_bus.h"

#include <fstream>

namespace vantile::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Writes the configuration, starts dbus-daemon on it, then polls until the bus takes connections.
// If that takes longer than about five seconds, ready_ stays false, so callers check Running()
// before they use Address().
PrivateBus::PrivateBus(const fs::path& folder) : folder_(folder) {
  fs::create_directories(folder_ / "services");
  const fs::path socket = folder_ / "bus";
  fs::remove(socket);
  address_ = "unix:path=" + socket.string();
  // The stream is a temporary, so the file is complete and closed at the end of this statement,
  // before the daemon reads it.
  std::ofstream(folder_ / "bus.conf")
      << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <listen>"
      << address_ << "</listen>\n  <servicedir>" << (folder_ / "services").string()
      << "</servicedir>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
  // With --nofork the daemon stays the very process that daemon_ holds, rather than a child that
  // has detached from it.
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--nofork", "--nopidfile",
                               "--config-file=" + (folder_ / "bus.conf").string()},
      LogTo(folder_ / "bus.log"));
  ready_ = WaitUntil(5000, [&] {
    return RunProgram({"dbus-send", "--bus=" + address_, "--dest=org.freedesktop.DBus",
                       "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"},
                      2s)
               .Status == 0;
  });
}

// The daemon has to be running already: ReloadConfig makes it read the services folder again and
// so find the new file.
void PrivateBus::AddService(const std::string& name, const std::string& exec) {
  std::ofstream(folder_ / "services" / (name + ".service"))
      << "[D-BUS Service]\nName=" << name << "\nExec=" << exec << "\n";
  RunProgram({"dbus-send", "--bus=" + address_, "--dest=org.freedesktop.DBus",
              "/org/freedesktop/DBus", "org.freedesktop.DBus.ReloadConfig"},
             2s);
}

// Asks the bus itself through dbus-send and reads the pid out of the printed reply.
pid_t PrivateBus::OwnerPid(const std::string& name) const {
  ProgramSetup both_outputs = CapturedOutput();
  both_outputs.Errors = StreamTo::Output;
  const ProgramResult reply =
      RunProgram({"dbus-send", "--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus",
                  "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                  "string:" + name},
                 2s, both_outputs);
  if (reply.Status != 0) return 0;
  const std::string& output = reply.Out;
  const size_t at = output.find("uint32 ");
  // The reply holds text such as "uint32 4242"; the marker is 7 characters long, so stol starts at
  // the 4 and stops at the line's end.
  return at == std::string::npos ? 0 : static_cast<pid_t>(std::stol(output.substr(at + 7)));
}

}  // namespace vantile::e2e
