// SPDX-License-Identifier: GPL-3.0-or-later
// How long a row of the play file may be: what each client sends as one message unchanged, the
// bytes a row takes as the client sends it, and the rows of a region that are longer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artfile/art_writer.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/prompter.h"
#include "play/client_kind.h"

namespace vantile {

// The longest row, in the bytes the client sends (SentBytes), that the client's /play sends as
// one message unchanged; a longer one our scripts refuse (the file is not played), where the
// client would split it or the server cut it. Measured through a local ngIRCd with a 9-character
// nick, a user name of 9 ("~" and 8), a 40-character host and a 20-character channel name: irssi
// and HexChat take their own prefix from the server, 418 bytes (512 less
// ":nick!user@host PRIVMSG #channel :" and CR LF); WeeChat reckons with a host of 63, 395 bytes.
// mIRC cannot be measured here and gets the protocol's 418 for the same prefix.
int PlayLineLimit(ClientKind kind);

// The client that Play reaches: the one DDEServ names (the Windows program always reaches a DDE
// service).
ClientKind PlayClientKind();

// How Play writes its file unless asked otherwise: the compact colour codes when the setup's
// CompactCodes is on, else the full ones.
CodeWriting PlayCodeWriting();

// The bytes a client's /play sends for one line of the play file (without its CR LF): the line
// taken as UTF-8 where it is valid UTF-8, else as cp1252 and sent in UTF-8; a line that ends in
// a blank or a tab gets byte 15 after it, so that the server keeps its blanks.
size_t SentBytes(std::string_view line);

// One row of region as the play file written with codes holds it, without its CR LF: the
// region's columns of that row of the picture.
std::string PlayRowText(const TArtPicture& picture, const TGridRect& region, int row,
                        CodeWriting codes);

// A row of the region that the client would not send whole: the picture's row (from 0) and the
// bytes it takes.
struct LongRow {
  int Row = 0;
  size_t Bytes = 0;
  friend bool operator==(const LongRow&, const LongRow&) = default;
};
// The region's rows that take more than limit bytes as the client sends them, top to bottom.
std::vector<LongRow> RowsOverLimit(const TArtPicture& picture, const TGridRect& region, int limit,
                                   CodeWriting codes);

// "Row 12", "Rows 3, 7 and 12", "Rows 3, 7, 12, 15, 20 and 14 more": rows counted from 1, the
// first few named.
std::string LongRowNames(const std::vector<LongRow>& rows);

// The answers of the question before a Play with rows over the limit; the last does nothing.
inline constexpr std::string_view CompactAndPlayAnswer = "Compact and play";
inline constexpr std::string_view PlayAnywayAnswer = "Play anyway";
inline constexpr std::string_view CancelAnswer = "Cancel";

// How Play writes region of the picture for client: codes, the setup's choice, when every row
// fits the client's limit. Otherwise a question names the rows that do not and offers to play
// anyway, to compact and play (when codes is Full; the rows still over after compacting are named
// in a second question) or to cancel. Nothing when the user cancelled.
std::optional<CodeWriting> WritingThatFits(const TArtPicture& picture, const TGridRect& region,
                                           ClientKind client, CodeWriting codes,
                                           Prompter& prompter);

}  // namespace vantile
