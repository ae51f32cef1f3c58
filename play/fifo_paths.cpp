// SPDX-License-Identifier: GPL-3.0-or-later
// The FIFO clients' folders and the choice among WeeChat's FIFOs.
#include "play/fifo_paths.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Turns the user's folder settings into FIFO paths. The environment is read once into a UserDirs
// value, and the path functions work from that value and from what is on disk. FindWeechatFifo
// takes the folder from WeechatRuntimeDir, filters its entries by name and file type, then ranks
// them by process state and change time. IrssiFifoPath only composes a path and does not check
// that anything exists there. No FIFO is created or opened here.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path Home(const UserDirs& dirs) { return dirs.Home; }

// WeeChat reads a leading "~" as the home folder.
fs::path Expand(const UserDirs& dirs, const std::string& path) {
  if (path == "~") return Home(dirs);
  // Dropping both characters keeps the rest relative; joining an absolute path would discard the
  // home folder. "~/irc" expands, while "~x/irc" passes through unchanged.
  if (path.starts_with("~/")) return Home(dirs) / path.substr(2);
  return path;
}

fs::path OrDefault(const UserDirs& dirs, const std::string& value, const char* under_home) {
  return value.empty() ? Home(dirs) / under_home : fs::path(value);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The pid in "weechat_fifo_<pid>"; 0 for the older "weechat_fifo", -1 for any other name.
long FifoPid(const std::string& name) {
  static constexpr std::string_view Stem = "weechat_fifo";
  if (name == Stem) return 0;
  if (!name.starts_with(Stem) || name.size() < Stem.size() + 2 || name[Stem.size()] != '_') {
    return -1;
  }
  long pid = 0;
  for (size_t i = Stem.size() + 1; i < name.size(); ++i) {
    // The limit is tested before the digit is added: pid is at most 100000000 here, so the result
    // is at most 1000000009, which fits a 32-bit pid_t.
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return -1;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid > 0 ? pid : -1;
}

// A FIFO without a pid in its name may belong to a live WeeChat; opening it tells.
bool Lives(long pid) { return pid == 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

UserDirs UserDirs::FromEnvironment() {
  return {Env("HOME"), Env("WEECHAT_HOME"), Env("XDG_RUNTIME_DIR"), Env("XDG_CACHE_HOME"),
          Env("XDG_CONFIG_HOME")};
}

fs::path WeechatRuntimeDir(const UserDirs& dirs) {
  if (!dirs.WeechatHome.empty()) {
    // "config:data:cache:runtime" names the four folders one by one.
    const std::string& home = dirs.WeechatHome;
    size_t start = 0;
    // Three colons must be passed to reach the fourth part: "/c:/d:/a:/r" gives "/r". With fewer
    // colons the whole value is one folder.
    for (int colons = 0; colons < 3; ++colons) {
      const size_t colon = home.find(':', start);
      if (colon == std::string::npos) return Expand(dirs, home);
      start = colon + 1;
    }
    return Expand(dirs, home.substr(start));
  }
  const fs::path xdg_config = OrDefault(dirs, dirs.XdgConfigHome, ".config") / "weechat";
  const fs::path legacy = Home(dirs) / ".weechat";
  if (Exists(legacy / "weechat.conf") && !Exists(xdg_config / "weechat.conf")) return legacy;
  if (!dirs.XdgRuntimeDir.empty()) return fs::path(dirs.XdgRuntimeDir) / "weechat";
  return OrDefault(dirs, dirs.XdgCacheHome, ".cache") / "weechat";
}

std::optional<fs::path> FindWeechatFifo(const UserDirs& dirs) {
  struct Found {
    fs::path path;
    bool lives = false;
    struct timespec changed {};
  };
  std::optional<Found> best;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(WeechatRuntimeDir(dirs), error)) {
    const long pid = FifoPid(entry.path().filename().string());
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a FIFO is skipped.
    if (pid < 0 || lstat(entry.path().c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) continue;
    Found found{entry.path(), Lives(pid), info.st_mtim};
    const auto newer = [](const timespec& a, const timespec& b) {
      return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
    };
    // A living process outranks any time stamp; time decides only between equals, and on a tie the
    // entry met first stays.
    if (!best || (found.lives && !best->lives) ||
        (found.lives == best->lives && newer(found.changed, best->changed))) {
      best = std::move(found);
    }
  }
  if (!best) return std::nullopt;
  return best->path;
}

fs::path IrssiFifoPath(const UserDirs& dirs) {
  if (!dirs.XdgRuntimeDir.empty()) return fs::path(dirs.XdgRuntimeDir) / "vantile-irssi.fifo";
  return Home(dirs) / ".vantile-irssi.fifo";
}

}  // namespace vantile
