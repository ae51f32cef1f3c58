// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way a person plays a picture: the real vantile window under Xvfb, "Play !" pressed
// with xdotool, WeeChat or HexChat with our script on a local ngIRCd, and a listener in the
// channel.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "tests/e2e/irc_session.h"
#include "tests/e2e/private_bus.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

// Starts vantile in start with the two-row intro and the client's service, presses "Play !", and
// checks what the listener hears and that the window then ends at once when asked to close.
// raise: put the window on top first, when a client's window shares the screen.
void PlayTwoRowsThroughTheWindow(const XServer& x, const fs::path& start,
                                 const std::string& service, IrcListener& listener, bool raise) {
  std::ofstream(start / "intro", std::ios::binary) << "\x03"
                                                      "04,02AB\r\n\x03"
                                                      "09,01CD\r\n";
  std::ofstream(start / "VANTILE1.INI", std::ios::binary)
      << "[Vantile 1.0 Setup]\r\nDDEServ=" << service << "\r\nDelay=10\r\n"
      << "SmartSel=1\r\n";
  const auto vantile = StartVantile(VANTILE_PROGRAM, start);
  const uint32_t window = FindWindow("Vantile 1.1", 15000);
  ASSERT_NE(window, 0u) << "no window appeared";
  if (raise) Xdotool("windowraise " + std::to_string(window));
  int left = 0, top = 0;
  ASSERT_TRUE(x.ClientOrigin(window, left, top));
  Xdotool("mousemove --sync " + std::to_string(left + 516 + 48) + " " +
          std::to_string(top + 360 + 14) + " click 1");  // Play !

  const std::vector<std::string> heard = listener.WaitForMessages(2, 20000);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0],
            "\x03"
            "04,02AB");
  EXPECT_EQ(heard[1],
            "\x03"
            "09,01CD");
  EXPECT_TRUE(fs::exists(start / "~vantile.tmp"));
  x.CloseWindow(window);
  const std::optional<int> exit_code = vantile->Wait(std::chrono::seconds(10));
  EXPECT_TRUE(exit_code);
  EXPECT_EQ(exit_code, 0);
}

TEST(PlayThroughTheWindow, PlayButtonReachesWeechat) {
  XServer x;
  ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
  // Short: the start folder is the initial directory, which keeps forty characters.
  const ScratchDir folder("play-window");
  fs::create_directories(folder / "start");
  {
    IrcServer server(folder.Path());
    ASSERT_TRUE(server.Running()) << "ngircd did not start";
    IrcListener listener(server.Port(), "looker");
    ASSERT_TRUE(listener.Joined());
    // Starting WeeChat names its folder in WEECHAT_HOME, which vantile inherits.
    const auto weechat = StartWeechat(folder.Path(), server.Port(), listener);
    ASSERT_TRUE(weechat->Started()) << "WeeChat did not join";
    PlayTwoRowsThroughTheWindow(x, folder / "start", weechat->Service(), listener, false);
  }
}

// DBUS_SESSION_BUS_ADDRESS for the programs started while it lives.
class SessionBusAddress {
 public:
  explicit SessionBusAddress(const std::string& address) {
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SessionBusAddress() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
  SessionBusAddress(const SessionBusAddress&) = delete;
  SessionBusAddress& operator=(const SessionBusAddress&) = delete;
};

// The same way into HexChat over the session bus, which vantile takes from its environment; the
// window then ends at once when asked to close.
TEST(PlayThroughTheWindow, PlayButtonReachesHexchat) {
  XServer x;
  ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
  const ScratchDir folder("play-hexchat");
  fs::create_directories(folder / "start");
  {
    IrcServer server(folder.Path());
    ASSERT_TRUE(server.Running()) << "ngircd did not start";
    IrcListener listener(server.Port(), "looker");
    ASSERT_TRUE(listener.Joined());
    PrivateBus bus(folder / "bus");
    ASSERT_TRUE(bus.Running()) << "dbus-daemon did not start";
    auto hexchat = StartHexchat(folder.Path(), server.Port(), bus.Address(), listener);
    ASSERT_TRUE(hexchat->Started()) << "HexChat did not join";
    const SessionBusAddress session_bus(bus.Address());
    // HexChat's window shares the screen: ours goes on top, so that the click lands on it.
    PlayTwoRowsThroughTheWindow(x, folder / "start", hexchat->Service(), listener, true);
    hexchat.reset();  // before the bus and the X server go
  }
}

}  // namespace
}  // namespace vantile::e2e
