// SPDX-License-Identifier: GPL-3.0-or-later
// Runs vantile-dde.exe under Wine and reads its answers back: the line that says the conversation
// is open, and the exit status that says whether the poke was taken. QProcess without an event
// loop: its waitFor functions poll the pipes and tell the program's end by the process ending, not
// by the end of its output, which helpers it leaves (Wine's server) may hold open. QProcess sets
// SIGPIPE to be ignored before it writes, so a program that stopped reading fails the write
// instead of ending ours.
#include "play/dde/wine_dde_link.h"

#include <unistd.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "play/dde/dde_exit_status.h"

namespace vantile {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Waiting for a run that has nothing more to do than to disconnect.
constexpr std::chrono::seconds CloseLimit{5};

Clock::time_point After(std::chrono::milliseconds limit) { return Clock::now() + limit; }

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// A name or an argument as QProcess takes it; it hands the program the same bytes back.
QString Text(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Kills a program that still runs and waits for its end.
void End(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(-1);
}

// Starts the program (looked up on the PATH unless it names a file) with its standard error going
// nowhere; nullptr when it cannot be started.
std::unique_ptr<QProcess> Start(const std::string& program, const QStringList& arguments,
                                Clock::time_point deadline) {
  auto process = std::make_unique<QProcess>();
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(Text(program), arguments);
  if (process->waitForStarted(MillisecondsUntil(deadline))) return process;
  End(*process);
  return nullptr;
}

// The next line of its output, without the newline; nullopt when the program ended or the
// deadline passed first.
std::optional<std::string> ReadLine(QProcess& process, Clock::time_point deadline) {
  while (!process.canReadLine()) {
    const bool more =
        Clock::now() < deadline && process.waitForReadyRead(MillisecondsUntil(deadline));
    if (!more && !process.canReadLine()) return std::nullopt;
  }
  QByteArray line = process.readLine();
  line.chop(1);
  return line.toStdString();
}

// Its exit status once it ended; nullopt when a signal ended it or the deadline passed first, and
// then it is killed. Waiting also writes what is left of its input.
std::optional<int> Wait(QProcess& process, Clock::time_point deadline) {
  if (process.state() != QProcess::NotRunning) {
    process.waitForFinished(MillisecondsUntil(deadline));
  }
  if (process.state() != QProcess::NotRunning) {
    End(process);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return process.exitCode();
}

// Every ANSI code page spells ASCII as ASCII.
bool IsAscii(std::string_view text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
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
  options.DdeProgram = DdeProgramBesideExecutable();
  if (options.DdeProgram.empty() || !OnPath(options.Wine)) return std::nullopt;
  return options;
}

WineDdeLink::WineDdeLink(WineDdeOptions options) : options_(std::move(options)) {}

WineDdeLink::~WineDdeLink() { Close(); }

void WineDdeLink::SetNames(const std::string& service, const std::string& topic) {
  Close();
  service_ = service;
  topic_ = topic;
}

bool WineDdeLink::Open() {
  failure_.clear();
  if (exchange_) return true;
  const auto deadline = After(options_.OpenLimit);
  exchange_ = Start(options_.Wine,
                    {Text(options_.DdeProgram.string()), Text(service_), Text(topic_)}, deadline);
  if (!exchange_) return false;
  if (ReadLine(*exchange_, deadline) == OpenedLine) return true;
  End(*exchange_);
  exchange_.reset();
  return false;
}

bool WineDdeLink::Poke(const std::string& item, const std::string& text) {
  if (!exchange_) return false;
  const auto deadline = After(options_.PokeLimit);
  const std::string input = item + '\n' + text;
  exchange_->write(input.data(), static_cast<qint64>(input.size()));
  exchange_->closeWriteChannel();
  const std::optional<int> status = Wait(*exchange_, deadline);
  exchange_.reset();
  return status == static_cast<int>(DdeExit::Poked);
}

void WineDdeLink::Close() {
  if (exchange_) {
    exchange_->closeWriteChannel();
    Wait(*exchange_, After(CloseLimit));
    exchange_.reset();
  }
  service_.clear();
  topic_.clear();
}

std::optional<std::string> WineDdeLink::ClientFileName(const fs::path& file) {
  failure_.clear();
  const auto deadline = After(options_.NameLimit);
  const std::unique_ptr<QProcess> winepath =
      Start(options_.Winepath, {QStringLiteral("-w"), Text(file.parent_path().string())}, deadline);
  if (!winepath) return file.string();
  if (Wait(*winepath, deadline) != 0) return file.string();
  std::string folder = winepath->readAllStandardOutput().toStdString();
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  if (folder.empty()) return file.string();
  // winepath speaks UTF-8 (in a UTF-8 locale); the client reads the command in its code page.
  const std::string name = folder + '\\' + file.filename().string();
  if (IsAscii(name)) return name;
  return InAnsiCodePage(name, file.parent_path(), deadline);
}

std::optional<std::string> WineDdeLink::InAnsiCodePage(const std::string& name,
                                                       const fs::path& folder,
                                                       Clock::time_point deadline) {
  const std::string shown_folder = folder.string();
  const std::unique_ptr<QProcess> spell =
      Start(options_.Wine, {Text(options_.DdeProgram.string()), QString::fromLatin1(AnsiArgument)},
            deadline);
  std::optional<int> status;
  if (spell) {
    spell->write(name.data(), static_cast<qint64>(name.size()));
    spell->closeWriteChannel();
    status = Wait(*spell, deadline);
  }
  if (status == static_cast<int>(DdeExit::Spelled)) {
    return spell->readAllStandardOutput().toStdString();
  }
  if (status != static_cast<int>(DdeExit::NotInCodePage)) {
    failure_ = "Play command not sent: the name of the folder " + shown_folder +
               " could not be spelled in the code page of the client under Wine: " +
               options_.DdeProgram.filename().string() + " did not answer.";
    return std::nullopt;
  }
  // The code page's number and the character it has no spelling for, a line each.
  const std::string answer = spell->readAllStandardOutput().toStdString();
  const size_t end = answer.find('\n');
  const std::string code_page = answer.substr(0, end);
  std::string character = end == std::string::npos ? std::string() : answer.substr(end + 1);
  while (!character.empty() && (character.back() == '\n' || character.back() == '\r')) {
    character.pop_back();
  }
  const std::string what = character.empty() ? "a character" : character;
  failure_ = "Play command not sent: the name of the folder " + shown_folder + " holds " + what +
             ", which has no spelling in code page " + code_page +
             ", the one in which the client under Wine reads the play command, so it could not "
             "open the play file.\nStart Vantile in a folder whose name holds only characters of "
             "code page " +
             code_page + ".";
  return std::nullopt;
}

std::string WineDdeLink::FailureMessage() const { return failure_; }

}  // namespace vantile
