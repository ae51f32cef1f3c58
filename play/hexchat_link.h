// The link to HexChat: its command interface on the D-Bus session bus.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <string>

#include "play/client_link.h"

namespace vantile {

inline constexpr char HexchatService[] = "org.hexchat.service";
inline constexpr char HexchatObject[] = "/org/hexchat/Remote";
inline constexpr char HexchatInterface[] = "org.hexchat.plugin";

class HexchatLink : public ClientLink {
 public:
  // An empty address means the user's session bus.
  explicit HexchatLink(const std::string& bus_address = {});
  ~HexchatLink() override;
  HexchatLink(const HexchatLink&) = delete;
  HexchatLink& operator=(const HexchatLink&) = delete;

  void SetNames(const std::string& service, const std::string& topic) override;
  // True when HexChat owns its name on the bus. When it does not, the bus is asked to start it
  // (D-Bus activation) once, and the name is looked at again.
  bool Open() override;
  // Runs the command (less its leading "/") in HexChat's current tab; true only on a reply
  // within 10 seconds that is not an error. A command that is not UTF-8 cannot travel as a D-Bus
  // string and is refused.
  bool Poke(const std::string& item, const std::string& text) override;
  void Close() override { open_ = false; }

 private:
  bool HasOwner();

  QString connection_name_;  // of a bus of our own; empty for the session bus
  QDBusConnection bus_;
  bool open_ = false;
};

}  // namespace vantile
