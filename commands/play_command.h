// SPDX-License-Identifier: GPL-3.0-or-later
// The Play button's command: the region written to the play file and the client's /play command
// naming it, handed over through a client link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/canvas_steps.h"
#include "platform/busy_pointer.h"
#include "platform/prompter.h"
#include "play/client_link.h"
#include "selection/choose_region.h"

namespace vantile {

inline constexpr std::string_view NotOpenedMessage = "DDE link to mIRC service not opened.";
inline constexpr std::string_view NotTransferredMessage = "Data not transfered.";
inline constexpr std::string_view NoClientNameMessage =
    "Play command not sent: the client could not be given a name under which it opens the play "
    "file.";
inline constexpr std::string_view NotOneLineMessage =
    "Play command not sent: the start folder or the delay holds a line break or a NUL byte, "
    "which the client would take for a second command.";

// "/play " + file name + " " + delay, nothing quoted and the delay as typed.
std::string PlayCommandText(std::string_view client_file_name, std::string_view delay);

// False when the text holds CR, LF or NUL: a client reading lines would run what follows as a
// command of its own.
bool IsOneLine(std::string_view text);

// What the client took from a Play: the play file's lines and the delay sent with them.
struct HandedPlay {
  int Lines = 0;
  std::string Delay;
};

// The Play button: hides the cursor, lets the region be chosen, asks what to do when rows of it
// are longer than the client sends whole (WritingThatFits), opens the link named by DDEServ,
// writes the play file (as Save As writes, but never with a byte-order mark), for a client that
// sends it row by row an empty report beside it (commands/play_progress.h), and pokes the play
// command. The messages name the client the link tried (commands/play_messages.h). A failure
// shows its message and ends the command: a link that failed to open or to
// name the play file for its client gives its own message where it has one. The link is closed
// on every path that opened it, and the pointer is restored on every path that showed the
// hourglass. Gives what the client took, or nothing when the command ended before it did.
std::optional<HandedPlay> pbPlayClick(CanvasSteps& canvas, RegionDialog& dialog, ClientLink& link,
                                      Prompter& prompter, BusyPointer& pointer);

}  // namespace vantile
