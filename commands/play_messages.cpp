// SPDX-License-Identifier: GPL-3.0-or-later
// The Play's messages.
#include "commands/play_messages.h"

#include <algorithm>

#include "commands/play_command.h"

namespace vantile {
namespace {

// Builds the texts that a Play or its Stop shows on failure, fitted to the client's name. An empty
// name gives a wording without one, and IsMirc lets NotTransferredText keep the fixed message for
// mIRC in any letter case. The functions hold no state and show nothing themselves.
bool IsMirc(std::string_view client) {
  constexpr std::string_view mirc = "mirc";
  // The sizes are compared first because std::equal is given no end for mirc.
  return client.size() == mirc.size() &&
         std::equal(client.begin(), client.end(), mirc.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace

std::string NotOpenedText(std::string_view client) {
  if (client.empty()) return std::string(NotOpenedMessage);
  return "DDE link to " + std::string(client) + " service not opened.";
}

std::string NotTransferredText(std::string_view client) {
  if (client.empty() || IsMirc(client)) return std::string(NotTransferredMessage);
  return "Data not transferred to " + std::string(client) + ".";
}

std::string NamingClient(std::string_view message, std::string_view client) {
  constexpr std::string_view opening = "Play command not sent";
  // A message with another opening comes back unchanged.
  if (client.empty() || !message.starts_with(opening)) return std::string(message);
  // The name goes in before the colon: "Play command not sent: the..." becomes "Play command not
  // sent to WeeChat: the...".
  return std::string(opening) + " to " + std::string(client) +
         std::string(message.substr(opening.size()));
}

std::string StopNotSentText(std::string_view client) {
  return "Stop not sent" + (client.empty() ? std::string() : " to " + std::string(client)) +
         ": the play may go on in the client; \"/play stop\" there stops it.";
}

}  // namespace vantile
