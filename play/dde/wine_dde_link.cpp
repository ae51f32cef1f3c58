// Runs vantile-dde.exe under Wine and reads its answers back: the line that says the conversation
// is open, and the exit status that says whether the poke was taken.
#include "play/dde/wine_dde_link.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "play/dde/dde_exit_status.h"

namespace vantile {

namespace fs = std::filesystem;

namespace {

// Waiting for a run that has nothing more to do than to disconnect.
constexpr std::chrono::seconds kCloseLimit{5};

ChildProcess::Clock::time_point After(std::chrono::milliseconds limit) {
  return ChildProcess::Clock::now() + limit;
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view folders = path;
  while (!folders.empty()) {
    const size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
  }
  return false;
}

}  // namespace

fs::path DdeProgramBesideExecutable() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  fs::path program = self.parent_path() / "vantile-dde.exe";
  return fs::is_regular_file(program, error) ? program : fs::path();
}

std::optional<WineDdeOptions> InstalledWineDde() {
  WineDdeOptions options;
  options.dde_program = DdeProgramBesideExecutable();
  if (options.dde_program.empty() || !OnPath(options.wine)) return std::nullopt;
  return options;
}

void WineDdeLink::SetNames(const std::string& service, const std::string& topic) {
  Close();
  service_ = service;
  topic_ = topic;
}

bool WineDdeLink::Open() {
  if (exchange_) return true;
  exchange_ = ChildProcess::Start({options_.wine, options_.dde_program.string(), service_, topic_});
  if (!exchange_) return false;
  if (exchange_->ReadLine(After(options_.open_limit)) == kOpenedLine) return true;
  exchange_.reset();
  return false;
}

bool WineDdeLink::Poke(const std::string& item, const std::string& text) {
  if (!exchange_) return false;
  const auto deadline = After(options_.poke_limit);
  exchange_->WriteInput(item + '\n' + text, deadline);
  const std::optional<int> status = exchange_->Wait(deadline);
  exchange_.reset();
  return status == static_cast<int>(DdeExit::Poked);
}

void WineDdeLink::Close() {
  if (exchange_) {
    exchange_->CloseInput();
    exchange_->Wait(ChildProcess::Clock::now() + kCloseLimit);
    exchange_.reset();
  }
  service_.clear();
  topic_.clear();
}

std::string WineDdeLink::ClientFileName(const fs::path& file) {
  std::optional<ChildProcess> winepath =
      ChildProcess::Start({options_.winepath, "-w", file.parent_path().string()});
  if (!winepath) return file.string();
  const auto deadline = After(options_.name_limit);
  std::string folder = winepath->ReadAll(deadline);
  if (winepath->Wait(deadline) != 0) return file.string();
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  if (folder.empty()) return file.string();
  return folder + '\\' + file.filename().string();
}

}  // namespace vantile
