// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools by id and the options they paint by: the tables that a new tool or option is
// added to, with the keys and names that the canvas and the Tools window show.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "editor/tools/tool.h"
#include "editor/tools/tool_options.h"

namespace vantile {

// Alt with a letter, A to Z, and with Shift where it says so.
struct ToolKey {
  char Letter = 0;
  bool Shift = false;

  friend bool operator==(const ToolKey&, const ToolKey&) = default;
};

struct ToolEntry {
  std::string_view Id;    // stable, for settings and scripts
  std::string_view Name;  // as the window shows it
  ToolKey Key;
  std::unique_ptr<Tool> (*Make)();
};

// Every tool, in the order the window offers them.
std::span<const ToolEntry> ToolTable();

// A new tool of that id; none for an id the table lacks.
std::unique_ptr<Tool> MakeTool(std::string_view id);

// The tool that the canvas starts with.
inline constexpr std::string_view FirstToolId = "brush";

struct OptionEntry {
  ToolOption Option;
  std::string_view Name;
  std::optional<ToolKey> Key;  // the brush's toggles have none
};

// Every option, in the order the window offers them.
std::span<const OptionEntry> OptionTable();

// What a button of the Tools window or a key chooses: a tool by its id, or an option to turn
// over.
using ToolChoice = std::variant<std::string_view, ToolOption>;

// The tool or option of a key, if any.
std::optional<ToolChoice> ChoiceForKey(ToolKey key);

}  // namespace vantile
