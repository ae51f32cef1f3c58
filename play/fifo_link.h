// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where a client's FIFO is: the FIFO when one was found, and where it was looked for, which the
// message names when none was.
struct FifoPlace {
  std::optional<std::filesystem::path> Fifo;
  std::filesystem::path Sought;  // the FIFO's own path, or the pattern of the names looked for
};

// How the messages of a failed Open name the client, and what they tell the user to do to make it
// read its FIFO.
struct FifoClient {
  std::string Name;   // "WeeChat"
  std::string Start;  // start the client, with our script loaded: one or two sentences
};

class FifoLink : public ClientLink {
 public:
  // Finds the FIFO of the running client at each Open.
  using Locator = std::function<FifoPlace()>;

  // Each poked text goes out as line_prefix + text + LF.
  FifoLink(FifoClient client, Locator locate, std::string line_prefix);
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
  // The client, the cause of the last failed Open (no FIFO, no reader, a link, not a FIFO,
  // another user's FIFO) and what to do.
  std::string FailureMessage() const override;
  std::string ClientName() const override { return client_.Name; }
  // Both FIFO clients play through our script.
  bool SendsRowByRow() const override { return true; }

 private:
  enum class Failure { NoFifo, NoReader, Link, NotFifo, OthersFifo, Changed, CannotOpen };
  bool Fail(Failure failure, const std::filesystem::path& where, int error = 0);

  FifoClient client_;
  Locator locate_;
  std::string line_prefix_;
  int fd_ = -1;
  std::string failure_;
};

// Whether path is a FIFO owned by this process's user, not a link to one.
bool IsOwnFifo(const std::filesystem::path& path);

// WeeChat: "*" + the command, run in its current buffer.
std::unique_ptr<ClientLink> MakeWeechatLink();
// irssi with our script: the command as it stands, run in its active window.
std::unique_ptr<ClientLink> MakeIrssiLink();

}  // namespace vantile
