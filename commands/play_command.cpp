// SPDX-License-Identifier: GPL-3.0-or-later
// The Play button's command.
#include "commands/play_command.h"

#include <optional>

#include "artfile/art_writer.h"
#include "commands/play_limits.h"
#include "commands/play_messages.h"
#include "commands/play_progress.h"
#include "settings/app_dir.h"
#include "settings/settings.h"

namespace vantile {
namespace {

// Closes the link however the command ends, a write error's exception included.
class OpenLink {
 public:
  explicit OpenLink(ClientLink& link) : link_(link) {}
  ~OpenLink() { link_.Close(); }
  OpenLink(const OpenLink&) = delete;
  OpenLink& operator=(const OpenLink&) = delete;

 private:
  ClientLink& link_;
};

// The link's own account of a failure, else the Play's general message.
std::string LinkMessageOr(const ClientLink& link, std::string_view general) {
  std::string message = link.FailureMessage();
  return message.empty() ? std::string(general) : message;
}

}  // namespace

std::string PlayCommandText(std::string_view client_file_name, std::string_view delay) {
  std::string text = "/play ";
  text += client_file_name;
  text += ' ';
  text += delay;
  return text;
}

bool IsOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::optional<HandedPlay> pbPlayClick(CanvasSteps& canvas, RegionDialog& dialog, ClientLink& link,
                                      Prompter& prompter, BusyPointer& pointer) {
  canvas.HideCursor();
  if (!ChooseRegion(dialog)) return std::nullopt;
  // Rows the client would not send whole are named before anything goes to it.
  const std::optional<CodeWriting> codes =
      WritingThatFits(ArtBuffer, SaveRegion, PlayClientKind(), PlayCodeWriting(), prompter);
  if (!codes) return std::nullopt;
  const BusyGuard busy(pointer);
  link.SetNames(Settings.DDEServ.Str(), "command");
  if (!link.Open()) {
    ShowError(prompter, LinkMessageOr(link, NotOpenedText(link.ClientName())));
    return std::nullopt;
  }
  const OpenLink open(link);
  const auto file = PlayFileName();
  // The user never names the play file: a link planted in its place is replaced, never followed.
  if (!WriteArtFile(file, prompter, ByteOrderMarkUse::Omit, LinkUse::Replace, *codes)) {
    return std::nullopt;
  }
  if (link.SendsRowByRow()) InvitePlayReport(file);
  const std::optional<std::string> client_name = link.ClientFileName(file);
  if (!client_name) {
    ShowError(prompter, LinkMessageOr(link, NamingClient(NoClientNameMessage, link.ClientName())));
    return std::nullopt;
  }
  const std::string delay = Settings.Delay.Str();
  // Held in a string of its own length: a long start folder is handed over whole.
  const std::string command = PlayCommandText(*client_name, delay);
  if (!IsOneLine(command)) {
    ShowError(prompter, NamingClient(NotOneLineMessage, link.ClientName()));
    return std::nullopt;
  }
  if (!link.Poke(" ", command)) {
    ShowError(prompter, NotTransferredText(link.ClientName()));
    return std::nullopt;
  }
  return HandedPlay{ArtFileLines(), delay};
}

}  // namespace vantile
