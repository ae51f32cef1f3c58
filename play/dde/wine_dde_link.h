// The conversation with an IRC client that runs under Wine (mIRC, say): vantile-dde.exe, run
// under the user's Wine through QProcess, holds the DDE conversation for one Play. Linux only.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "play/client_link.h"

class QProcess;

namespace vantile {

struct WineDdeOptions {
  std::filesystem::path DdeProgram;  // vantile-dde.exe
  std::string Wine = "wine";         // both looked up on the PATH unless they name a file
  std::string Winepath = "winepath";
  // How long a Play may wait: for the conversation (Wine's start, and the client's when it must
  // be started), for the poke (the client has 10 s to answer), and for winepath.
  std::chrono::milliseconds OpenLimit{45000};
  std::chrono::milliseconds PokeLimit{20000};
  std::chrono::milliseconds NameLimit{10000};
};

// vantile-dde.exe in the folder of the running program; empty when it is not there.
std::filesystem::path DdeProgramBesideExecutable();

// The options for the installed program when Wine can be used: wine is on the PATH and
// vantile-dde.exe is installed beside the program.
std::optional<WineDdeOptions> InstalledWineDde();

class WineDdeLink : public ClientLink {
 public:
  explicit WineDdeLink(WineDdeOptions options);
  ~WineDdeLink() override;

  void SetNames(const std::string& service, const std::string& topic) override;
  // Starts vantile-dde.exe, which connects and says so; the run then waits for the text.
  bool Open() override;
  // Hands item and text to that run, which pokes them and disconnects. The item is one line.
  bool Poke(const std::string& item, const std::string& text) override;
  // Ends a run that got no text: it disconnects without poking.
  void Close() override;
  // The folder as the client under Wine sees it (winepath -w), a backslash and the file's name:
  // the same text the Windows program would send for that folder. The plain name when winepath
  // fails.
  std::string ClientFileName(const std::filesystem::path& file) override;

 private:
  WineDdeOptions options_;
  std::string service_;
  std::string topic_;
  std::unique_ptr<QProcess> exchange_;  // the run of vantile-dde.exe while a conversation is open
};

}  // namespace vantile
