// SPDX-License-Identifier: GPL-3.0-or-later
// The rows that a client would not send whole.
#include "commands/play_limits.h"

#include <algorithm>

#include "artfile/art_writer.h"
#include "model/code_page.h"
#include "model/utf8.h"
#include "settings/settings.h"

namespace vantile {
namespace {

// Rows named in a message before the rest are only counted.
constexpr size_t NamedRows = 5;

// Finds the rows of a region that a client would not send as one message, and asks the user what
// to do about them. WritingThatFits drives it: PlayLineLimit gives the limit, RowsOverLimit
// renders each row through PlayRowText and measures it with SentBytes, and LongRowsText words the
// question. The check measures rendered text and writes no file; the caller gets back the code
// writing to use, or nothing for a cancelled play.
constexpr char Plain = 15;

bool IsUtf8(std::string_view line) {
  Utf8Decoder decoder;
  char32_t ch = 0;
  for (const char byte : line) {
    const Utf8Decoder::Step step = decoder.Push(static_cast<uint8_t>(byte), ch);
    // One bad sequence makes the whole line count as not UTF-8; SentBytes never mixes the two
    // readings within a line.
    if (step == Utf8Decoder::Step::Bad || step == Utf8Decoder::Step::CutBefore) return false;
  }
  // A line that ends in the middle of a sequence is not valid either.
  return !decoder.Pending();
}

size_t Utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

}  // namespace

int PlayLineLimit(ClientKind kind) {
  switch (kind) {
    case ClientKind::Weechat:
      return 395;
    case ClientKind::Irssi:
    case ClientKind::Hexchat:
    case ClientKind::Dde:
      break;
  }
  // The prefix takes 92 bytes with the lengths given in the header, and CR LF 2 more: 512 - 94 =
  // 418. A host of 63 instead of 40 characters costs 23 more, hence WeeChat's 395.
  return 418;
}

ClientKind PlayClientKind() {
#ifdef _WIN32
  return ClientKind::Dde;
#else
  return ClientKindOf(Settings.DDEServ.Str());
#endif
}

CodeWriting PlayCodeWriting() {
  return Settings.CompactCodes ? CodeWriting::Compact : CodeWriting::Full;
}

size_t SentBytes(std::string_view line) {
  size_t bytes = line.size();
  if (!IsUtf8(line)) {
    bytes = 0;
    // Each byte becomes one character and is counted at its UTF-8 length: in cp1252 the byte E9 is
    // U+00E9 and takes 2 bytes, the byte 80 is U+20AC and takes 3.
    for (const char byte : line) bytes += Utf8Length(ByteToCodePoint(static_cast<uint8_t>(byte)));
  }
  // The last byte is the last character either way: a blank or a tab is ASCII.
  if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) ++bytes;
  return bytes;
}

std::string PlayRowText(const TArtPicture& picture, const TGridRect& region, int row,
                        CodeWriting codes) {
  return ArtRowText(picture, region, row, codes);
}

std::vector<LongRow> RowsOverLimit(const TArtPicture& picture, const TGridRect& region, int limit,
                                   CodeWriting codes) {
  // Clipping only bounds the loop. The row numbers stay those of the picture, not of the region.
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::vector<LongRow> rows;
  for (int row = inside.Top; row <= inside.Bottom; ++row) {
    const size_t bytes = SentBytes(PlayRowText(picture, region, row, codes));
    // A row of exactly limit bytes fits. A negative limit is raised to 0, because cast to size_t
    // it would become huge and no row would be reported.
    if (bytes > static_cast<size_t>(std::max(limit, 0))) rows.push_back({row, bytes});
  }
  return rows;
}

std::string LongRowNames(const std::vector<LongRow>& rows) {
  if (rows.empty()) return {};
  std::string text = rows.size() == 1 ? "Row " : "Rows ";
  const size_t named = rows.size() > NamedRows ? NamedRows : rows.size();
  for (size_t i = 0; i < named; ++i) {
    // "and" stands before the last name only when all rows are named; otherwise it is kept for the
    // count. Five rows end in " and 20", six in ", 20 and 1 more".
    if (i > 0) text += i + 1 == named && named == rows.size() ? " and " : ", ";
    text += std::to_string(rows[i].Row + 1);
  }
  if (named < rows.size()) text += " and " + std::to_string(rows.size() - named) + " more";
  return text;
}

namespace {

// "Rows 3 and 7 are longer than WeeChat sends as one message (the longest takes 722 bytes, 395
// fit): ..." with what the client would do with them.
std::string LongRowsText(const std::vector<LongRow>& rows, ClientKind client, int limit,
                         bool compacted) {
  std::string names = LongRowNames(rows);
  // The names now follow a comma, so "Rows" becomes "rows". This needs at least one row: for an
  // empty list LongRowNames gives an empty string with no first letter to change.
  if (compacted) names[0] = static_cast<char>(names[0] - 'A' + 'a');
  size_t longest = 0;
  for (const LongRow& row : rows) longest = std::max(longest, row.Bytes);
  const std::string name(ClientKindName(client));
  std::string text = compacted ? "Even with compact colour codes, " + names : names;
  text += rows.size() == 1 ? " is" : " are";
  text += " longer than " + name + " sends as one message (";
  text += rows.size() == 1 ? std::to_string(longest) + " bytes, "
                           : "the longest takes " + std::to_string(longest) + " bytes, ";
  text += std::to_string(limit) + " fit): ";
  text += client == ClientKind::Dde
              ? name + " would split or cut them, and their colour codes with them."
              : name + "'s /play would refuse the picture and play none of it.";
  return text;
}

}  // namespace

std::optional<CodeWriting> WritingThatFits(const TArtPicture& picture, const TGridRect& region,
                                           ClientKind client, CodeWriting codes,
                                           Prompter& prompter) {
  const int limit = PlayLineLimit(client);
  const std::vector<LongRow> rows = RowsOverLimit(picture, region, limit, codes);
  if (rows.empty()) return codes;
  const std::string caption = "Play";
  if (codes == CodeWriting::Full) {
    const std::vector<std::string> answers = {std::string(CompactAndPlayAnswer),
                                              std::string(PlayAnywayAnswer),
                                              std::string(CancelAnswer)};
    // The answer is an index into answers, so their order and the tests below must change
    // together.
    const size_t answer =
        prompter.Choose(LongRowsText(rows, client, limit, false) +
                            "\n\nCompact and play writes the same picture in fewer bytes of colour "
                            "codes.",
                        caption, answers, PromptIcon::Warning);
    if (answer == 1) return CodeWriting::Full;
    // Whatever is neither of the first two answers counts as a cancel.
    if (answer != 0) return std::nullopt;
    // Compacting may still leave rows too long, so they are measured again before the second
    // question.
    const std::vector<LongRow> compacted =
        RowsOverLimit(picture, region, limit, CodeWriting::Compact);
    if (compacted.empty()) return CodeWriting::Compact;
    return prompter.Choose(LongRowsText(compacted, client, limit, true), caption,
                           {std::string(PlayAnywayAnswer), std::string(CancelAnswer)},
                           PromptIcon::Warning) == 0
               ? std::optional(CodeWriting::Compact)
               : std::nullopt;
  }
  // The codes are compact already, so there is nothing shorter to offer: play anyway or cancel.
  return prompter.Choose(LongRowsText(rows, client, limit, true), caption,
                         {std::string(PlayAnywayAnswer), std::string(CancelAnswer)},
                         PromptIcon::Warning) == 0
             ? std::optional(codes)
             : std::nullopt;
}

}  // namespace vantile
