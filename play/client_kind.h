// SPDX-License-Identifier: GPL-3.0-or-later
// Which IRC client a DDEServ name reaches: "weechat", "irssi" and "hexchat" (in any case) name
// those clients; any other name is a DDE service, mIRC's by default. Here, not in the picker, so
// that the commands can ask what the client sends whole without linking the links.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vantile {

enum class ClientKind { Weechat, Irssi, Hexchat, Dde };

inline ClientKind ClientKindOf(const std::string& service) {
  std::string lower = service;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  if (lower == "weechat") return ClientKind::Weechat;
  if (lower == "irssi") return ClientKind::Irssi;
  if (lower == "hexchat") return ClientKind::Hexchat;
  return ClientKind::Dde;
}

// The client's name as the messages give it.
inline std::string_view ClientKindName(ClientKind kind) {
  switch (kind) {
    case ClientKind::Weechat:
      return "WeeChat";
    case ClientKind::Irssi:
      return "irssi";
    case ClientKind::Hexchat:
      return "HexChat";
    case ClientKind::Dde:
      break;
  }
  return "mIRC";
}

}  // namespace vantile
