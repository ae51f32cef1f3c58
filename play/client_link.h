// SPDX-License-Identifier: GPL-3.0-or-later
// The conversation with the IRC client, in the four roles a Play relies on. One implementation
// per way of reaching a client: DDE on Windows, FIFOs and D-Bus for the Linux clients.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantile {

class ClientLink {
 public:
  virtual ~ClientLink() = default;

  // Closes any conversation that is still open and records the names; opens nothing.
  virtual void SetNames(const std::string& service, const std::string& topic) = 0;
  // True when a conversation with the recorded service and topic is established.
  virtual bool Open() = 0;
  // One poke of the text under the item; true when the client took it.
  virtual bool Poke(const std::string& item, const std::string& text) = 0;
  // Ends the conversation if one is open and forgets the names.
  virtual void Close() = 0;

  // The play file's name as the client sees it (a client under Wine sees a Windows path);
  // nullopt when the client could not be given a name that opens the file.
  virtual std::optional<std::string> ClientFileName(const std::filesystem::path& file) {
    return file.string();
  }

  // The client as the Play's messages name it: "WeeChat", or a DDE service's name as it was set.
  // Empty when the link cannot tell.
  virtual std::string ClientName() const { return {}; }

  // True when the client's script sends the play file row by row at the delay, reports the rows
  // it sent (commands/play_progress.h) and takes "/play stop"; false for a client that plays the
  // file itself (mIRC over DDE).
  virtual bool SendsRowByRow() const { return false; }

  // Why the last Open or ClientFileName failed, as the Play shows it: which client, what was
  // wrong and what to do. Empty when the link knows only that it failed; the Play then shows its
  // own message.
  virtual std::string FailureMessage() const { return {}; }
};

}  // namespace vantile
