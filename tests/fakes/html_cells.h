// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the cells back out of a page that the HTML format wrote: the text of its <pre>, with the
// colours of the <span> around each character, so that tests check every cell of a page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/palette.h"

namespace vantile {

struct HtmlCell {
  uint8_t Fore = 0;
  uint8_t Back = 0;
  char32_t Ch = 0;

  friend bool operator==(const HtmlCell&, const HtmlCell&) = default;
};

struct HtmlCells {
  std::vector<std::vector<HtmlCell>> Rows;
  int Spans = 0;
};

// The cells of the page, each colour found back as its palette index, or a message saying what
// in the page is not as the writer makes it: text outside a span, a colour of no palette index,
// markup other than spans and the three entities, malformed UTF-8.
inline std::optional<HtmlCells> ParseHtmlCells(const std::string& page, const ColorPalette& palette,
                                               std::string& error) {
  const size_t pre = page.find("<pre");
  const size_t start = pre == std::string::npos ? pre : page.find('>', pre);
  const size_t end = page.find("</pre>");
  if (start == std::string::npos || end == std::string::npos || end < start) {
    error = "no <pre>";
    return std::nullopt;
  }
  const auto index_of = [&](const std::string& hex) -> std::optional<uint8_t> {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    const auto rgb = static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
    const TColorRef ref = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    for (size_t i = 0; i < palette.Size(); ++i) {
      if (palette[i] == ref) return static_cast<uint8_t>(i);
    }
    return std::nullopt;
  };
  HtmlCells cells;
  cells.Rows.emplace_back();
  std::optional<HtmlCell> colours;  // inside a span
  size_t at = start + 1;
  while (at < end) {
    if (page.compare(at, 6, "<span ") == 0) {
      const std::string head = "<span style=\"color:";
      const std::string middle = ";background:";
      if (colours || page.compare(at, head.size(), head) != 0 ||
          page.compare(at + head.size() + 7, middle.size(), middle) != 0 ||
          page.compare(at + head.size() + 7 + middle.size() + 7, 2, "\">") != 0) {
        error = "a span not as written at " + std::to_string(at);
        return std::nullopt;
      }
      const auto fore = index_of(page.substr(at + head.size(), 7));
      const auto back = index_of(page.substr(at + head.size() + 7 + middle.size(), 7));
      if (!fore || !back) {
        error = "a colour of no palette index at " + std::to_string(at);
        return std::nullopt;
      }
      colours = HtmlCell{*fore, *back, 0};
      ++cells.Spans;
      at += head.size() + 7 + middle.size() + 7 + 2;
      continue;
    }
    if (page.compare(at, 7, "</span>") == 0) {
      if (!colours) {
        error = "a span closed twice at " + std::to_string(at);
        return std::nullopt;
      }
      colours.reset();
      at += 7;
      continue;
    }
    char32_t ch = 0;
    const auto byte = static_cast<uint8_t>(page[at]);
    if (byte == '<' || byte == '>') {
      error = "unescaped markup at " + std::to_string(at);
      return std::nullopt;
    }
    if (byte == '&') {
      const std::pair<const char*, char32_t> entities[] = {
          {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
      bool found = false;
      for (const auto& [name, c] : entities) {
        if (page.compare(at, std::char_traits<char>::length(name), name) == 0) {
          ch = c;
          at += std::char_traits<char>::length(name);
          found = true;
        }
      }
      if (!found) {
        error = "an unknown entity at " + std::to_string(at);
        return std::nullopt;
      }
    } else {
      const int length = byte < 0x80    ? 1
                         : byte >= 0xF0 ? 4
                         : byte >= 0xE0 ? 3
                         : byte >= 0xC0 ? 2
                                        : 0;
      if (length == 0 || at + length > end) {
        error = "malformed UTF-8 at " + std::to_string(at);
        return std::nullopt;
      }
      ch = length == 1 ? byte : byte & (0x7F >> length);
      for (int i = 1; i < length; ++i) ch = ch << 6 | (static_cast<uint8_t>(page[at + i]) & 0x3F);
      at += length;
    }
    if (ch == '\n') {
      // The line after the last row ends the <pre>.
      if (at == end) break;
      cells.Rows.emplace_back();
      continue;
    }
    if (!colours) {
      error = "text outside a span at " + std::to_string(at);
      return std::nullopt;
    }
    cells.Rows.back().push_back({colours->Fore, colours->Back, ch});
  }
  if (colours) {
    error = "a span left open";
    return std::nullopt;
  }
  return cells;
}

}  // namespace vantile
