// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility bus and the walk through the accessible objects of the programs on it.
#include "tests/e2e/accessibility.h"

#include <optional>
#include <regex>
#include <utility>

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An accessible object: the bus name of its program and its path there.
struct Accessible {
  std::string Owner;
  std::string Path;
};

// dbus-send's reply, or nullopt when the call failed. Its strings come unquoted: a text stands
// between the first double quote and the last.
std::optional<std::string> Call(const std::string& bus, const Accessible& object,
                                const std::vector<std::string>& method) {
  std::vector<std::string> argv{"dbus-send", "--bus=" + bus, "--print-reply",
                                "--dest=" + object.Owner, object.Path};
  argv.insert(argv.end(), method.begin(), method.end());
  const ProgramResult reply = RunProgram(argv, 5s);
  if (reply.Status != 0) return std::nullopt;
  return reply.Out;
}

std::string TextOf(const std::optional<std::string>& reply) {
  if (!reply) return {};
  const size_t first = reply->find('"');
  const size_t last = reply->rfind('"');
  return first == std::string::npos || last <= first ? std::string()
                                                     : reply->substr(first + 1, last - first - 1);
}

std::vector<Accessible> Children(const std::string& bus, const Accessible& object) {
  std::vector<Accessible> children;
  const std::optional<std::string> reply =
      Call(bus, object, {"org.a11y.atspi.Accessible.GetChildren"});
  if (!reply) return children;
  static const std::regex child(R"re(string "([^"]*)"\s+object path "([^"]*)")re");
  for (auto it = std::sregex_iterator(reply->begin(), reply->end(), child);
       it != std::sregex_iterator(); ++it) {
    children.push_back({(*it)[1], (*it)[2]});
  }
  return children;
}

std::string Name(const std::string& bus, const Accessible& object) {
  return TextOf(Call(
      bus, object,
      {"org.freedesktop.DBus.Properties.Get", "string:org.a11y.atspi.Accessible", "string:Name"}));
}

std::string Role(const std::string& bus, const Accessible& object) {
  return TextOf(Call(bus, object, {"org.a11y.atspi.Accessible.GetRoleName"}));
}

void CollectLabels(const std::string& bus, const Accessible& object, int depth,
                   std::vector<std::string>& texts) {
  for (const Accessible& child : Children(bus, object)) {
    if (Role(bus, child) == "label") texts.push_back(Name(bus, child));
    if (depth > 0) CollectLabels(bus, child, depth - 1, texts);
  }
}

}  // namespace

AccessibilityBus::AccessibilityBus(const fs::path& folder) {
  session_ = std::make_unique<PrivateBus>(folder / "session");
  if (!session_->Running()) return;
  // Its bus socket and the settings it reads stay in the folder.
  fs::create_directories(folder / "run");
  fs::permissions(folder / "run", fs::perms::owner_all);
  launcher_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
      LogTo(folder / "launcher.log",
            {"DBUS_SESSION_BUS_ADDRESS=" + session_->Address(),
             "XDG_RUNTIME_DIR=" + (folder / "run").string(), "GSETTINGS_BACKEND=memory"}));
  WaitUntil(5000, [&] {
    address_ = TextOf(
        Call(session_->Address(), {"org.a11y.Bus", "/org/a11y/bus"}, {"org.a11y.Bus.GetAddress"}));
    return !address_.empty();
  });
}

AccessibilityBus::~AccessibilityBus() {
  // The launcher takes its bus with it, and the registry on that bus ends with the bus.
  launcher_.reset();
  session_.reset();
}

std::vector<std::string> AccessibilityBus::ProgramEnvironment() const {
  return {"DBUS_SESSION_BUS_ADDRESS=" + session_->Address(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

std::vector<std::string> AccessibilityBus::LabelTexts(const std::string& window_name,
                                                      int milliseconds) const {
  std::vector<std::string> texts;
  WaitUntil(milliseconds, [&] {
    const Accessible desktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
    for (const Accessible& program : Children(address_, desktop)) {
      for (const Accessible& window : Children(address_, program)) {
        if (Name(address_, window) != window_name) continue;
        CollectLabels(address_, window, 3, texts);
        return true;
      }
    }
    return false;
  });
  return texts;
}

}  // namespace vantile::e2e
