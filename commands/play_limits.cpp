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

constexpr char Plain = 15;

bool IsUtf8(std::string_view line) {
  Utf8Decoder decoder;
  char32_t ch = 0;
  for (const char byte : line) {
    const Utf8Decoder::Step step = decoder.Push(static_cast<uint8_t>(byte), ch);
    if (step == Utf8Decoder::Step::Bad || step == Utf8Decoder::Step::CutBefore) return false;
  }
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
  return 418;
}

ClientKind PlayClientKind() {
#ifdef _WIN32
  return ClientKind::Dde;
#else
  return ClientKindOf(Settings.DDEServ.Str());
#endif
}

size_t SentBytes(std::string_view line) {
  size_t bytes = line.size();
  if (!IsUtf8(line)) {
    bytes = 0;
    for (const char byte : line) bytes += Utf8Length(ByteToCodePoint(static_cast<uint8_t>(byte)));
  }
  // The last byte is the last character either way: a blank or a tab is ASCII.
  if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) ++bytes;
  return bytes;
}

std::string PlayRowText(const TArtPicture& picture, const TGridRect& region, int row) {
  std::string text = ArtFileText(picture, {region.Left, row, region.Right, row});
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

std::vector<LongRow> RowsOverLimit(const TArtPicture& picture, const TGridRect& region,
                                   int limit) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::vector<LongRow> rows;
  for (int row = inside.Top; row <= inside.Bottom; ++row) {
    const size_t bytes = SentBytes(PlayRowText(picture, inside, row));
    if (bytes > static_cast<size_t>(std::max(limit, 0))) rows.push_back({row, bytes});
  }
  return rows;
}

std::string LongRowNames(const std::vector<LongRow>& rows) {
  if (rows.empty()) return {};
  std::string text = rows.size() == 1 ? "Row " : "Rows ";
  const size_t named = rows.size() > NamedRows ? NamedRows : rows.size();
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == named && named == rows.size() ? " and " : ", ";
    text += std::to_string(rows[i].Row + 1);
  }
  if (named < rows.size()) text += " and " + std::to_string(rows.size() - named) + " more";
  return text;
}

}  // namespace vantile
