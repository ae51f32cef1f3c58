// SPDX-License-Identifier: GPL-3.0-or-later
// The Play's messages with the client they name: the first version's texts for mIRC.
#include "commands/play_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/play_command.h"

namespace vantile {
namespace {

// Checks the texts shown when a play fails, with the client's name worked into them. NotOpenedText
// and NotTransferredText build a whole sentence from the name, while NamingClient puts it into a
// message already written. For an empty name the first two speak of mIRC and the last returns its
// message as it was. The comparisons are exact, spelling included.
TEST(PlayMessagesTest, NameTheClientTheyTried) {
  const struct {
    std::string Client;
    std::string NotOpened;
    std::string NotTransferred;
  } cases[] = {
      {"mIRC", "DDE link to mIRC service not opened.", "Data not transfered."},
      {"MIRC", "DDE link to MIRC service not opened.", "Data not transfered."},
      {"", "DDE link to mIRC service not opened.", "Data not transfered."},
      {"PIRCH98", "DDE link to PIRCH98 service not opened.", "Data not transferred to PIRCH98."},
      {"mIRC2", "DDE link to mIRC2 service not opened.", "Data not transferred to mIRC2."},
      {"HexChat", "DDE link to HexChat service not opened.", "Data not transferred to HexChat."},
  };
  // MIRC gets the same transfer text as mIRC while mIRC2 does not: letter case is ignored, but the
  // whole name must match.
  for (const auto& c : cases) {
    EXPECT_EQ(NotOpenedText(c.Client), c.NotOpened) << c.Client;
    EXPECT_EQ(NotTransferredText(c.Client), c.NotTransferred) << c.Client;
  }
  EXPECT_EQ(NotOpenedText("mIRC"), NotOpenedMessage);
  EXPECT_EQ(NotTransferredText("mIRC"), NotTransferredMessage);
}

TEST(PlayMessagesTest, PlayCommandNotSentSaysToWhom) {
  EXPECT_EQ(NamingClient(NotOneLineMessage, "irssi"),
            "Play command not sent to irssi: the start folder or the delay holds a line break or "
            "a NUL byte, which the client would take for a second command.");
  EXPECT_EQ(NamingClient(NoClientNameMessage, "mIRC"),
            "Play command not sent to mIRC: the client could not be given a name under which it "
            "opens the play file.");
  EXPECT_EQ(NamingClient(NotOneLineMessage, ""), NotOneLineMessage);
  // This text lacks the words "Play command not sent", after which the name goes, so it comes back
  // unchanged.
  EXPECT_EQ(NamingClient("Something else.", "irssi"), "Something else.");
}

}  // namespace
}  // namespace vantile
