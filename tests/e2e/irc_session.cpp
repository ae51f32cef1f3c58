// SPDX-License-Identifier: GPL-3.0-or-later
// ngIRCd, the listener and the three clients for the play tests.
#include "tests/e2e/irc_session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "play/fifo_link.h"
#include "play/fifo_paths.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives a connected socket that the caller must close, or -1. A failed socket() ends as -1 too,
// since connect() refuses the bad descriptor.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Binding with port 0 lets the kernel pick an unused port, which getsockname() then reads back.
// The socket is closed again so that ngIRCd can bind the port itself; 0 means that no port was
// found.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// The seat with the client's own nick and user name where it names none.
IrcSeat Filled(const IrcSeat& seat, const std::string& own_nick) {
  IrcSeat filled = seat;
  if (filled.Nick.empty()) filled.Nick = own_nick;
  // This comes after the nick is settled, because the user name falls back to it: a seat with just
  // the nick "ann" gets the user "ann", and an empty one gets the client's own nick for both.
  if (filled.User.empty()) filled.User = filled.Nick;
  return filled;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // a program that reads the file is started.
  std::ofstream(file, std::ios::binary) << text;
}

// The client's programs, stopped in reverse order of their start.
class RunningClient : public IrcClient {
 public:
  RunningClient(std::string nick, std::string service) : nick_(nick), service_(service) {}
  ~RunningClient() override {
    // The extras go first, while the programs that started them still run: irssi before its tmux
    // server. The loop after it pops from the back because a vector's own destructor promises no
    // order for its elements.
    for (auto extra = extra_.rbegin(); extra != extra_.rend(); ++extra) extra->Stop();
    while (!processes_.empty()) processes_.pop_back();
  }
  bool Started() const override { return started_; }
  std::string Nick() const override { return nick_; }
  std::string Service() const override { return service_; }

  std::vector<std::unique_ptr<ChildProcess>> processes_;
  std::vector<ProcessHandle> extra_;  // started by one of ours, not by us
  // Set by the Start functions once the client has been seen in the channel; a client that failed
  // to come up is still returned, with false here, and its processes are stopped as usual.
  bool started_ = false;

 private:
  std::string nick_;
  std::string service_;
};

}  // namespace

fs::path ClientScripts() { return fs::path(VANTILE_SOURCE_DIR) / "clients"; }

// The port must be chosen before the configuration is written, and the configuration before the
// daemon starts. The cloak line has to stay in the [Options] part, which is why it is appended
// last.
IrcServer::IrcServer(const fs::path& folder, const std::string& cloak_host) {
  port_ = FreePort();
  const fs::path conf = folder / "ngircd" / "ngircd.conf";
  fs::create_directories(folder / "ngircd" / "conf.d");
  Write(conf,
        "[Global]\nName = irc.vantile.test\nInfo = Vantile test server\n"
        "AdminInfo1 = Vantile tests\nAdminInfo2 = this machine\nAdminEMail = root@localhost\n"
        "Listen = 127.0.0.1\nPorts = " +
            std::to_string(port_) +
            "\nMotdPhrase = play\nPidFile = " + (folder / "ngircd" / "ngircd.pid").string() +
            "\n[Limits]\nMaxPenaltyTime = 0\n[Options]\nDNS = no\nIdent = no\nPAM = no\n"
            "IncludeDir = " +
            (folder / "ngircd" / "conf.d").string() + "\n" +
            (cloak_host.empty() ? "" : "CloakHost = " + cloak_host + "\n"));
  // With -n ngIRCd stays in the foreground, so the pid held here is the server's own and stopping
  // it ends the server.
  daemon_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{"ngircd", "-n", "-f", conf.string()},
                                     LogTo(folder / "ngircd" / "ngircd.log"));
  // A connection that is accepted is the sign of readiness; the probe is closed at once and never
  // registers as a user.
  ready_ = WaitUntil(5000, [&] {
    const int fd = Connect(port_);
    if (fd >= 0) close(fd);
    return fd >= 0;
  });
}

// Create the listener before the clients: the server relays a JOIN just to those already in the
// channel. Without a connection fd_ stays -1, joined_ stays false, and later waits run out their
// time without reading.
IrcListener::IrcListener(int port, const std::string& nick, const std::string& channel)
    : channel_(channel) {
  fd_ = Connect(port);
  if (fd_ < 0) return;
  Send("NICK " + nick);
  Send("USER " + nick + " 0 * :" + nick);
  Send("JOIN " + channel_);
  // The server sends a JOIN back to the one who joined as well, so the listener finds its own nick
  // in joins_ like that of a client.
  joined_ = WaitForJoin(nick, 5000);
}

IrcListener::~IrcListener() {
  if (fd_ >= 0) close(fd_);
}

// Adds the line end that IRC asks for. A failed write is not reported; it shows later as a wait
// that runs out.
void IrcListener::Send(const std::string& line) {
  const std::string bytes = line + "\r\n";
  if (write(fd_, bytes.data(), bytes.size()) < 0) return;
}

// Does one poll and at most one read, then takes the complete lines into joins_ and messages_. The
// waiting methods call it with 0 so that it does not block and their own time limit holds.
void IrcListener::Pump(int milliseconds) {
  if (fd_ < 0) return;
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, milliseconds) <= 0) return;
  char buffer[8192];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n <= 0) return;
  pending_.append(buffer, size_t(n));
  size_t end;
  // A read can end in the middle of a line; the rest stays in pending_ until the next read
  // completes it.
  while ((end = pending_.find("\r\n")) != std::string::npos) {
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 2);
    // A server drops a connection that leaves its PING unanswered, so the token goes straight
    // back. This happens only while someone pumps.
    if (line.starts_with("PING ")) Send("PONG " + line.substr(5));
    if (!line.starts_with(":")) continue;
    const size_t space = line.find(' ');
    // The nick lies between the colon and the exclamation mark: in ":ann!a@host JOIN :#art" the
    // mark is at 4, so three characters from 1 give "ann". Without a mark the count is huge and
    // the whole rest of the line is taken.
    const std::string from = line.substr(1, line.find('!') - 1);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    const std::string privmsg = "PRIVMSG " + channel_ + " :";
    if (rest.starts_with("JOIN ")) joins_.push_back(from);
    // Messages to other targets do not match the prefix and are left out; "PRIVMSG #art :hi" is
    // kept as "hi".
    if (rest.starts_with(privmsg)) messages_.push_back(rest.substr(privmsg.size()));
  }
}

// Joins are never forgotten, so a nick heard earlier succeeds at once, and a second join of the
// same nick cannot be told from the first.
bool IrcListener::WaitForJoin(const std::string& nick, int milliseconds) {
  return WaitUntil(milliseconds, [&] {
    Pump(0);
    for (const std::string& joined : joins_) {
      if (joined == nick) return true;
    }
    return false;
  });
}

// The count runs from the listener's start, not from this call: after three messages, waiting for
// two more means asking for five.
std::vector<std::string> IrcListener::WaitForMessages(size_t count, int milliseconds) {
  WaitUntil(milliseconds, [&] {
    Pump(0);
    return messages_.size() >= count;
  });
  return messages_;
}

std::vector<std::string> IrcListener::MessagesAfter(int milliseconds) {
  // The condition never holds, so the whole time is spent listening; a test can thus see that no
  // further message came.
  WaitUntil(milliseconds, [&] {
    Pump(0);
    return false;
  });
  return messages_;
}

std::unique_ptr<IrcClient> StartWeechat(const fs::path& folder, int port, IrcListener& listener,
                                        const IrcSeat& seat) {
  const IrcSeat me = Filled(seat, "weeplay");
  auto client = std::make_unique<RunningClient>(me.Nick, "WeeChat");
  const fs::path home = folder / "weechat";
  fs::create_directories(home);
  // This changes the test process itself and replaces the value of an earlier start, so the link
  // follows the client started last.
  setenv("WEECHAT_HOME", home.c_str(), 1);
  const std::string server = "/server add local 127.0.0.1/" + std::to_string(port);
  // The commands run in this order: the server must exist before its options are set, and the
  // options and the script must be in place before the connection is made.
  const std::string commands =
      server + ";/set irc.server.local.tls off;/set irc.server.local.nicks " + me.Nick +
      ";/set irc.server.local.username " + me.User + ";/set irc.server.local.autojoin " +
      me.Channel +
      ";/set irc.server.local.anti_flood_prio_high 0;/set irc.server.local.anti_flood_prio_low 0"
      ";/python load " +
      (ClientScripts() / "weechat" / "vantile_play.py").string() + ";/connect local";
  client->processes_.push_back(std::make_unique<ChildProcess>(
      std::vector<std::string>{"weechat-headless", "--dir", home.string(), "-r", commands},
      LogTo(folder / "weechat.out")));
  // The join may take 15 seconds and the FIFO 5 more; after a failed join the FIFO is not waited
  // for.
  client->started_ = listener.WaitForJoin(me.Nick, 15000) && WaitUntil(5000, [] {
                       return FindWeechatFifo(UserDirs::FromEnvironment()).has_value();
                     });
  SleepMs(200);  // the channel becomes the current buffer once the join is through
  return client;
}

std::unique_ptr<IrcClient> StartIrssi(const fs::path& folder, int port, IrcListener& listener,
                                      const IrcSeat& seat) {
  const IrcSeat me = Filled(seat, "irsplay");
  auto client = std::make_unique<RunningClient>(me.Nick, "irssi");
  const fs::path home = folder / "irssi";
  const fs::path runtime = folder / "run";
  fs::create_directories(home / "scripts" / "autorun");
  fs::create_directories(runtime);
  // The runtime folder is for its owner alone, mode 0700, as the XDG base directory rules require.
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // copy_file throws when the target exists, so each start needs a fresh folder. Scripts in
  // autorun are loaded by irssi when it starts.
  fs::copy_file(ClientScripts() / "irssi" / "vantile_play.pl",
                home / "scripts" / "autorun" / "vantile_play.pl");
  Write(home / "config", "servers = ( { address = \"127.0.0.1\"; chatnet = \"local\"; port = \"" +
                             std::to_string(port) +
                             "\"; use_tls = \"no\"; autoconnect = \"yes\"; } );\n"
                             "chatnets = { local = { type = \"IRC\"; }; };\n"
                             "channels = ( { name = \"" +
                             me.Channel +
                             "\"; chatnet = \"local\"; autojoin = \"yes\"; } );\n"
                             "settings = {\n"
                             "  core = { real_name = \"" +
                             me.Nick + "\"; user_name = \"" + me.User + "\"; nick = \"" + me.Nick +
                             "\"; };\n"
                             "  \"irc/core\" = { cmd_queue_speed = \"0msec\"; };\n"
                             "};\n");
  // A socket of its own keeps this tmux apart from one the user runs. Linux limits such a path to
  // about 107 bytes, so the folder's path must be short.
  const std::string socket = (folder / "tmux.sock").string();
  client->processes_.push_back(std::make_unique<ChildProcess>(
      std::vector<std::string>{"tmux", "-S", socket, "-f", "/dev/null", "-D"},
      LogTo(folder / "tmux.out")));
  // The server must be listening before new-session runs, since tmux would otherwise start another
  // server that no ChildProcess here holds.
  WaitUntil(3000, [&] { return fs::exists(socket); });
  RunProgram({"tmux", "-S", socket, "new-session", "-d", "-x", "200", "-y", "50", "-e",
              "XDG_RUNTIME_DIR=" + runtime.string(), "-e", "LANG=C.UTF-8", "-e", "TERM=screen",
              "irssi --home=" + home.string()});
  ProgramSetup both_outputs = CapturedOutput();
  both_outputs.Errors = StreamTo::Output;
  const std::string pane =
      RunProgram({"tmux", "-S", socket, "list-panes", "-a", "-F", "#{pane_pid}"}, 3s, both_outputs)
          .Out;
  // irssi is a child of the tmux server, so its pid has to be asked for. The one session has one
  // pane, and stoi stops at the line end: "4242\n" gives 4242.
  if (!pane.empty()) client->extra_.emplace_back(std::stoi(pane));
  client->started_ = listener.WaitForJoin(me.Nick, 15000);
  if (client->started_) {
    // irssi leaves an autojoined channel in the background: bring it to the front.
    auto link = MakeIrssiLink();
    // A link that cannot be opened or a command that is refused counts as a failed start, even
    // though the nick has joined.
    client->started_ = link->Open() && link->Poke(" ", "/window goto " + me.Channel);
    SleepMs(200);
  }
  return client;
}

std::unique_ptr<IrcClient> StartHexchat(const fs::path& folder, int port,
                                        const std::string& bus_address, IrcListener& listener,
                                        const IrcSeat& seat) {
  const IrcSeat me = Filled(seat, "hexplay");
  auto client = std::make_unique<RunningClient>(me.Nick, "HexChat");
  const fs::path home = folder / "hexchat";
  fs::create_directories(home / "addons");
  fs::copy_file(ClientScripts() / "hexchat" / "vantile_play.py",
                home / "addons" / "vantile_play.py");
  // The second and third nicks are fallbacks such as "hexplay_". A client that joined under one
  // would not count as started, because the listener compares the whole nick.
  Write(home / "hexchat.conf", "irc_nick1 = " + me.Nick + "\nirc_nick2 = " + me.Nick +
                                   "_\nirc_nick3 = " + me.Nick + "__\nirc_user_name = " + me.User +
                                   "\nirc_real_name = " + me.Nick +
                                   "\nnet_throttle = 0\n"
                                   "gui_slist_skip = 1\ngui_join_dialog = 0\ngui_quit_dialog = 0\n"
                                   "gui_tab_newtofront = 2\n");
  Write(home / "servlist.conf", "v=2.16.1\n\nN=local\nF=10\nD=0\nJ=" + me.Channel +
                                    "\nS=127.0.0.1/" + std::to_string(port) + "\n");
  // The bus address goes to HexChat alone; the environment of the test process is left as it is.
  client->processes_.push_back(std::make_unique<ChildProcess>(
      std::vector<std::string>{"hexchat", "-d", home.string()},
      LogTo(folder / "hexchat.out", {"DBUS_SESSION_BUS_ADDRESS=" + bus_address})));
  // Run as root, HexChat first asks to be dismissed.
  client->started_ = WaitUntil(15000, [&] {
    if (geteuid() == 0) RunProgram({"xdotool", "key", "Return"}, 2s);
    // The short wait also paces the loop: as root, Return is pressed again about every 300
    // milliseconds until the join is heard.
    return listener.WaitForJoin(me.Nick, 300);
  });
  SleepMs(300);
  return client;
}

}  // namespace vantile::e2e
