// SPDX-License-Identifier: GPL-3.0-or-later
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
  // be started), for the poke (the client has 10 s to answer), and for the play file's name
  // (winepath, and the name's spelling in the client's code page).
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
  // The folder as the client under Wine sees it (winepath -w), a backslash and the file's name,
  // in the ANSI code page in which a client under Wine reads the play command: the same bytes the
  // Windows program would send for that folder. vantile-dde.exe spells a name that is not ASCII,
  // with Wine's own tables. The plain name when winepath fails; nullopt when the name has no
  // spelling in that code page or could not be spelled.
  std::optional<std::string> ClientFileName(const std::filesystem::path& file) override;
  // Why ClientFileName gave no name; empty after any other failure, for which the Play's own
  // messages hold.
  std::string FailureMessage() const override;

 private:
  std::optional<std::string> InAnsiCodePage(const std::string& name,
                                            const std::filesystem::path& folder,
                                            std::chrono::steady_clock::time_point deadline);

  WineDdeOptions options_;
  std::string service_;
  std::string topic_;
  std::unique_ptr<QProcess> exchange_;  // the run of vantile-dde.exe while a conversation is open
  std::string failure_;
};

}  // namespace vantile
