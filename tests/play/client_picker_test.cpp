// SPDX-License-Identifier: GPL-3.0-or-later
// The picker: which link each service name reaches, and that it speaks for that link.
#include "play/client_picker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantile {
namespace {

// Checks that the client's service name decides which link a Play uses, and that the picker passes
// the Play's calls on to that link. The first test covers the choice alone, as a table of names.
// The second gives the picker makers of recording links that write into one shared list, so the
// order of calls across several links can be compared in one go. The last leaves the makers empty.
// SetNames comes first with a picker, since it chooses the link that the later calls reach.
TEST(ClientPicker, ServiceNamesToClients) {
  struct Case {
    const char* Service;
    ClientKind Kind;
  };
  // Upper and lower case do not matter, but the whole name must match: "weechat " with its
  // trailing blank and "xchat" fall to Dde, as the empty name does.
  for (const Case& c : std::initializer_list<Case>{{"weechat", ClientKind::Weechat},
                                                   {"WeeChat", ClientKind::Weechat},
                                                   {"IRSSI", ClientKind::Irssi},
                                                   {"irssi", ClientKind::Irssi},
                                                   {"HexChat", ClientKind::Hexchat},
                                                   {"hexchat", ClientKind::Hexchat},
                                                   {"mIRC", ClientKind::Dde},
                                                   {"", ClientKind::Dde},
                                                   {"weechat ", ClientKind::Dde},
                                                   {"xchat", ClientKind::Dde}}) {
    EXPECT_EQ(ClientKindOf(c.Service), c.Kind) << c.Service;
  }
}

// A link that says which client it stands for in everything it is asked.
class NamedLink : public ClientLink {
 public:
  NamedLink(std::string name, std::vector<std::string>& calls) : name_(name), calls_(calls) {}
  void SetNames(const std::string& service, const std::string& topic) override {
    calls_.push_back(name_ + " names " + service + "|" + topic);
  }
  bool Open() override {
    calls_.push_back(name_ + " open");
    return true;
  }
  bool Poke(const std::string&, const std::string& text) override {
    calls_.push_back(name_ + " poke " + text);
    return true;
  }
  void Close() override { calls_.push_back(name_ + " close"); }
  std::optional<std::string> ClientFileName(const std::filesystem::path& file) override {
    return name_ + ":" + file.string();
  }
  std::string FailureMessage() const override { return name_ + " says why"; }

 private:
  std::string name_;
  // A reference, so the record outlives the links, which the picker replaces from one SetNames to
  // the next.
  std::vector<std::string>& calls_;
};

TEST(ClientPicker, EachPlayGoesToAFreshLinkOfTheNamedClient) {
  std::vector<std::string> calls;
  int made = 0;
  const auto maker = [&](const char* name) -> LinkMaker {
    // name is copied because the maker runs after this call has returned; made and calls stay
    // references to the test's own variables.
    return [&, name] {
      ++made;
      return std::make_unique<NamedLink>(name, calls);
    };
  };
  ClientPicker picker(maker("weechat"), maker("irssi"), maker("hexchat"), maker("dde"));

  picker.SetNames("HexChat", "command");
  EXPECT_TRUE(picker.Open());
  EXPECT_EQ(picker.ClientFileName("/art/~vantile.tmp"), "hexchat:/art/~vantile.tmp");
  EXPECT_EQ(picker.FailureMessage(), "hexchat says why");
  EXPECT_TRUE(picker.Poke(" ", "/play x"));
  picker.Close();
  picker.SetNames("mIRC", "command");  // the next Play, after the setup dialog changed the name
  picker.Open();
  picker.SetNames("weechat", "command");  // closes what is open first
  // "hexchat close" stands twice, once from Close and once from the SetNames that follows, so a
  // link must bear a second Close. The first SetNames logs no close, as there is no link yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"hexchat names HexChat|command", "hexchat open",
                                             "hexchat poke /play x", "hexchat close",
                                             "hexchat close", "dde names mIRC|command", "dde open",
                                             "dde close", "weechat names weechat|command"}));
  // Three SetNames, three links; the maker for irssi is not called.
  EXPECT_EQ(made, 3);
}

TEST(ClientPicker, WithoutADdeLinkTheOpenFails) {
  ClientPicker picker(nullptr, nullptr);
  // hexchat has a kind of its own, yet it fails like the others, as it has no maker here.
  for (const char* service : {"mIRC", "", "hexchat"}) {
    picker.SetNames(service, "command");
    EXPECT_FALSE(picker.Open()) << service;
    // Nothing of its own to say: the Play's DDE message stands.
    EXPECT_EQ(picker.FailureMessage(), "") << service;
    EXPECT_FALSE(picker.Poke(" ", "/play x"));
    picker.Close();
  }
}

// The messages name the client the picker reached: the Linux links by their client, every other
// name as the DDE service it is; only the Linux clients' scripts send row by row.
TEST(ClientPicker, NamesTheClientAndWhetherItSendsRowByRow) {
  ClientPicker picker([] { return std::unique_ptr<ClientLink>(); },
                      [] { return std::unique_ptr<ClientLink>(); });
  const struct {
    const char* Service;
    const char* Name;
    bool RowByRow;
  } cases[] = {{"weechat", "WeeChat", true},
               {"IRSSI", "irssi", true},
               {"mIRC", "mIRC", false},
               {"PIRCH98", "PIRCH98", false},
               {"", "", false}};
  for (const auto& c : cases) {
    picker.SetNames(c.Service, "command");
    EXPECT_EQ(picker.ClientName(), c.Name) << c.Service;
    EXPECT_EQ(picker.SendsRowByRow(), c.RowByRow) << c.Service;
  }
}

}  // namespace
}  // namespace vantile
