// SPDX-License-Identifier: GPL-3.0-or-later
// The link the Play button uses: the client picker, with HexChat on the session bus.
#pragma once

#include <memory>

#include "play/client_link.h"
#include "play/client_picker.h"

namespace vantile {

// The picker with HexChat on the user's session bus and the DDE link that dde makes (none: a DDE
// service cannot be reached, and its Plays say so).
std::unique_ptr<ClientLink> MakeClientLink(LinkMaker dde = nullptr);

}  // namespace vantile
