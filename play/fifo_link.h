// A link to a client that reads commands from a FIFO, one line each: WeeChat's own FIFO, or the
// one our irssi script makes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "play/client_link.h"

namespace vantile {

class FifoLink : public ClientLink {
 public:
  // Finds the FIFO of the running client at each Open; nullopt when there is none.
  using Locator = std::function<std::optional<std::filesystem::path>()>;

  // Each poked text goes out as line_prefix + text + LF.
  FifoLink(Locator locate, std::string line_prefix);
  ~FifoLink() override;
  FifoLink(const FifoLink&) = delete;
  FifoLink& operator=(const FifoLink&) = delete;

  void SetNames(const std::string& service, const std::string& topic) override;
  // Opens the FIFO for writing without waiting. Fails when there is none, when no client reads it
  // (a FIFO left behind by a client that was killed), and when it is not a FIFO of this user's:
  // a regular file, a symbolic link or someone else's FIFO in its place.
  bool Open() override;
  // One write() of the whole line; true when all of it went in.
  bool Poke(const std::string& item, const std::string& text) override;
  void Close() override;

 private:
  Locator locate_;
  std::string line_prefix_;
  int fd_ = -1;
};

// Whether path is a FIFO owned by this process's user, not a link to one.
bool IsOwnFifo(const std::filesystem::path& path);

// WeeChat: "*" + the command, run in its current buffer.
std::unique_ptr<ClientLink> MakeWeechatLink();
// irssi with our script: the command as it stands, run in its active window.
std::unique_ptr<ClientLink> MakeIrssiLink();

}  // namespace vantile
