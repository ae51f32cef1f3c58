// SPDX-License-Identifier: GPL-3.0-or-later
// Where the FIFO clients keep their FIFOs: WeeChat by its runtime-directory rules, our irssi script
// at a fixed place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantile {

// The environment entries that name the user's folders; an unset entry is empty.
struct UserDirs {
  std::string Home;           // HOME
  std::string WeechatHome;    // WEECHAT_HOME
  std::string XdgRuntimeDir;  // XDG_RUNTIME_DIR
  std::string XdgCacheHome;   // XDG_CACHE_HOME
  std::string XdgConfigHome;  // XDG_CONFIG_HOME

  static UserDirs FromEnvironment();
};

// The folder where WeeChat 3.2 and later make their FIFO: WEECHAT_HOME (its fourth part when it
// names four folders with ":"), else ~/.weechat for a set-up kept there, else
// $XDG_RUNTIME_DIR/weechat, else ${XDG_CACHE_HOME:-~/.cache}/weechat.
std::filesystem::path WeechatRuntimeDir(const UserDirs& dirs);

// The FIFO of the running WeeChat in that folder: of the weechat_fifo_<pid> FIFOs, the newest one
// whose process lives; when none lives, the newest one, which then fails to open like a FIFO left
// behind. nullopt when the folder holds none.
std::optional<std::filesystem::path> FindWeechatFifo(const UserDirs& dirs);

// Where our irssi script makes its FIFO: $XDG_RUNTIME_DIR/vantile-irssi.fifo, or
// ~/.vantile-irssi.fifo when there is no runtime folder.
std::filesystem::path IrssiFifoPath(const UserDirs& dirs);

}  // namespace vantile
