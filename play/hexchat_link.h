// SPDX-License-Identifier: GPL-3.0-or-later
// The link to HexChat over its D-Bus command interface.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <string>

#include "play/client_kind.h"
#include "play/client_link.h"

namespace vantile {

inline constexpr char HexchatService[] = "org.hexchat.service";
inline constexpr char HexchatObject[] = "/org/hexchat/Remote";
inline constexpr char HexchatConnection[] = "org.hexchat.connection";
inline constexpr char HexchatPlugin[] = "org.hexchat.plugin";

class HexchatLink : public ClientLink {
 public:
  // An empty address means the user's session bus.
  explicit HexchatLink(const std::string& bus_address = {});
  ~HexchatLink() override;
  HexchatLink(const HexchatLink&) = delete;
  HexchatLink& operator=(const HexchatLink&) = delete;

  void SetNames(const std::string& service, const std::string& topic) override;
  // True when HexChat owns its name on the bus and has made us a client object of its own. When
  // the name has no owner, the bus is asked to start HexChat (D-Bus activation) once.
  bool Open() override;
  // Runs the command (less its leading "/") in the tab HexChat shows; true only when every reply
  // came within 10 seconds and none was an error. A command that is not UTF-8 cannot travel as a
  // D-Bus string and is refused.
  bool Poke(const std::string& item, const std::string& text) override;
  // Gives HexChat's client object back.
  void Close() override;
  // What stood in the way of the last Open (no session bus, HexChat not running and not started,
  // no client object from it) and what to do.
  std::string FailureMessage() const override;
  std::string ClientName() const override {
    return std::string(ClientKindName(ClientKind::Hexchat));
  }
  // HexChat plays through our script.
  bool SendsRowByRow() const override { return true; }

 private:
  bool HasOwner();
  bool Fail(const std::string& cause, const std::string& remedy);

  QString connection_name_;  // of a bus of our own; empty for the session bus
  QDBusConnection bus_;
  QString client_path_;  // our client object in HexChat while open
  std::string failure_;
};

}  // namespace vantile
