// SPDX-License-Identifier: GPL-3.0-or-later
// The link a Play uses: the client named by DDEServ. "weechat", "irssi" and "hexchat" (in any
// case) reach those clients; any other name is a DDE service.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "play/client_kind.h"
#include "play/client_link.h"

namespace vantile {

using LinkMaker = std::function<std::unique_ptr<ClientLink>()>;

class ClientPicker : public ClientLink {
 public:
  // The HexChat link lives in the D-Bus library and the DDE link in its own; the picker makes a
  // fresh one of the named kind at every SetNames. The FIFO clients need nothing from outside.
  ClientPicker(LinkMaker hexchat, LinkMaker dde);
  // For tests: a maker for every kind.
  ClientPicker(LinkMaker weechat, LinkMaker irssi, LinkMaker hexchat, LinkMaker dde);

  void SetNames(const std::string& service, const std::string& topic) override;
  bool Open() override;
  bool Poke(const std::string& item, const std::string& text) override;
  void Close() override;
  std::optional<std::string> ClientFileName(const std::filesystem::path& file) override;
  std::string FailureMessage() const override;
  // The named link's client, else the service as set: the DDE links take it for their client.
  std::string ClientName() const override;
  bool SendsRowByRow() const override;

 private:
  LinkMaker weechat_;
  LinkMaker irssi_;
  LinkMaker hexchat_;
  LinkMaker dde_;
  std::unique_ptr<ClientLink> link_;
  std::string service_;
};

// A DDE service where there is no way to reach one (Linux without the Wine bridge): every open
// fails, so the Play says that the link was not opened.
class NoDdeLink : public ClientLink {
 public:
  void SetNames(const std::string&, const std::string&) override {}
  bool Open() override { return false; }
  bool Poke(const std::string&, const std::string&) override { return false; }
  void Close() override {}
};

}  // namespace vantile
