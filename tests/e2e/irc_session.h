// SPDX-License-Identifier: GPL-3.0-or-later
// A local IRC network for the play tests: ngIRCd on 127.0.0.1, a listener in the channel that
// keeps every message it hears, and the three clients with our /play script loaded, each started
// and stopped by the test.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/fakes/child_process.h"

namespace vantile::e2e {

inline constexpr char PlayChannel[] = "#art";

// ngIRCd on a free port of 127.0.0.1, without flood control, for the test's lifetime. With a
// cloak_host every client's host is that name, so that a test knows the prefix that the server
// puts before each message relayed.
class IrcServer {
 public:
  explicit IrcServer(const std::filesystem::path& folder, const std::string& cloak_host = {});
  bool Running() const { return ready_; }
  int Port() const { return port_; }

 private:
  int port_ = 0;
  std::unique_ptr<ChildProcess> daemon_;
  bool ready_ = false;
};

// A bare IRC connection joined to the channel.
class IrcListener {
 public:
  IrcListener(int port, const std::string& nick, const std::string& channel = PlayChannel);
  ~IrcListener();
  IrcListener(const IrcListener&) = delete;
  IrcListener& operator=(const IrcListener&) = delete;

  bool Joined() const { return joined_; }
  // Waits until the nick has joined the channel.
  bool WaitForJoin(const std::string& nick, int milliseconds);
  // Waits for count messages to the channel and gives their texts (all of them so far, fewer
  // when the time ran out).
  std::vector<std::string> WaitForMessages(size_t count, int milliseconds);
  // The messages heard so far, after listening for the time.
  std::vector<std::string> MessagesAfter(int milliseconds);

 private:
  void Pump(int milliseconds);
  void Send(const std::string& line);

  int fd_ = -1;
  std::string channel_;
  bool joined_ = false;
  std::string pending_;
  std::vector<std::string> joins_;
  std::vector<std::string> messages_;
};

// A client with our script, joined to the channel and ready for a Play. Started() says whether it
// came up; the object stops it by its pids.
class IrcClient {
 public:
  virtual ~IrcClient() = default;
  virtual bool Started() const = 0;
  virtual std::string Nick() const = 0;
  // What DDEServ names to reach it.
  virtual std::string Service() const = 0;
};

// Who a client is on the network and where it plays; an empty nick keeps the client's own
// (weeplay, irsplay, hexplay, each also its user name) and the channel PlayChannel.
struct IrcSeat {
  std::string Nick;
  std::string User;
  std::string Channel = PlayChannel;
};

// weechat-headless with its own folder; WEECHAT_HOME of this process names that folder so that
// the link finds its FIFO.
std::unique_ptr<IrcClient> StartWeechat(const std::filesystem::path& folder, int port,
                                        IrcListener& listener, const IrcSeat& seat = {});
// irssi in a private tmux, XDG_RUNTIME_DIR of both naming the test's folder.
std::unique_ptr<IrcClient> StartIrssi(const std::filesystem::path& folder, int port,
                                      IrcListener& listener, const IrcSeat& seat = {});
// HexChat on the X server of DISPLAY and the private bus at bus_address.
std::unique_ptr<IrcClient> StartHexchat(const std::filesystem::path& folder, int port,
                                        const std::string& bus_address, IrcListener& listener,
                                        const IrcSeat& seat = {});

// The folder of our client scripts in the source tree.
std::filesystem::path ClientScripts();

}  // namespace vantile::e2e
