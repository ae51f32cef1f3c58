// SPDX-License-Identifier: GPL-3.0-or-later
// The Play button's link, made of the Linux clients' links.
#include "play/client_link_maker.h"

#include <utility>

#include "play/hexchat_link.h"

namespace vantile {

std::unique_ptr<ClientLink> MakeClientLink(LinkMaker dde) {
  return std::make_unique<ClientPicker>([] { return std::make_unique<HexchatLink>(); },
                                        std::move(dde));
}

}  // namespace vantile
