// SPDX-License-Identifier: GPL-3.0-or-later
// The picker: a fresh link of the named kind for every Play.
#include "play/client_picker.h"

#include <utility>

#include "play/fifo_link.h"

namespace vantile {

// Delegates to the four-maker constructor, fixing the two FIFO makers and leaving the other two to
// the caller.
ClientPicker::ClientPicker(LinkMaker hexchat, LinkMaker dde)
    : ClientPicker(MakeWeechatLink, MakeIrssiLink, std::move(hexchat), std::move(dde)) {}

ClientPicker::ClientPicker(LinkMaker weechat, LinkMaker irssi, LinkMaker hexchat, LinkMaker dde)
    : weechat_(std::move(weechat)),
      irssi_(std::move(irssi)),
      hexchat_(std::move(hexchat)),
      dde_(std::move(dde)) {}

void ClientPicker::SetNames(const std::string& service, const std::string& topic) {
  // Ends the old link's conversation before that link is replaced below.
  Close();
  const LinkMaker* maker = &dde_;
  switch (ClientKindOf(service)) {
    case ClientKind::Weechat:
      maker = &weechat_;
      break;
    case ClientKind::Irssi:
      maker = &irssi_;
      break;
    case ClientKind::Hexchat:
      maker = &hexchat_;
      break;
    case ClientKind::Dde:
      break;
  }
  // An empty maker is tested first because calling an empty std::function throws.
  link_ = *maker ? (*maker)() : nullptr;
  // Also covers a maker that returns null, so link_ is set from here on, whatever the kind.
  if (!link_) link_ = std::make_unique<NoDdeLink>();
  link_->SetNames(service, topic);
  service_ = service;
}

bool ClientPicker::Open() { return link_ && link_->Open(); }

bool ClientPicker::Poke(const std::string& item, const std::string& text) {
  return link_ && link_->Poke(item, text);
}

void ClientPicker::Close() {
  // The link object and service_ stay, so ClientName and FailureMessage can still be asked after
  // closing.
  if (link_) link_->Close();
}

std::optional<std::string> ClientPicker::ClientFileName(const std::filesystem::path& file) {
  // Before the first SetNames there is no link, and the base class gives the path unchanged.
  return link_ ? link_->ClientFileName(file) : ClientLink::ClientFileName(file);
}

std::string ClientPicker::FailureMessage() const {
  return link_ ? link_->FailureMessage() : std::string();
}

std::string ClientPicker::ClientName() const {
  std::string name = link_ ? link_->ClientName() : std::string();
  // NoDdeLink names no client and a closed DdeLink has cleared its service, so for "mIRC" both
  // fall back to "mIRC" here.
  return name.empty() ? service_ : name;
}

bool ClientPicker::SendsRowByRow() const { return link_ && link_->SendsRowByRow(); }

}  // namespace vantile
