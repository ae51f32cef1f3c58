// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools by id: the one table that a new tool is added to.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "editor/tools/tool.h"

namespace vantile {

struct ToolEntry {
  std::string_view Id;    // stable, for settings and scripts
  std::string_view Name;  // as the window shows it
  std::unique_ptr<Tool> (*Make)();
};

// Every tool, in the order the window offers them.
std::span<const ToolEntry> ToolTable();

// A new tool of that id; none for an id the table lacks.
std::unique_ptr<Tool> MakeTool(std::string_view id);

}  // namespace vantile
