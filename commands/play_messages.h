// SPDX-License-Identifier: GPL-3.0-or-later
// The Play's messages, naming the client they tried; for mIRC they are the first version's texts.
#pragma once

#include <string>
#include <string_view>

namespace vantile {

// "DDE link to PIRCH service not opened.": the first version's text with the service it tried,
// mIRC by default; that text as it stands for a link without a name.
std::string NotOpenedText(std::string_view client);
// "Data not transfered." for mIRC (DDE names are of any case) and a link without a name;
// "Data not transferred to WeeChat." for the others.
std::string NotTransferredText(std::string_view client);
// A message that opens with "Play command not sent", with " to <client>" after those words.
std::string NamingClient(std::string_view message, std::string_view client);

// The Stop button's messages: the link could not be opened, or did not take "/play stop".
std::string StopNotSentText(std::string_view client);

}  // namespace vantile
