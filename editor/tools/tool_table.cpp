// SPDX-License-Identifier: GPL-3.0-or-later
// The table of drawing tools: one line per tool.
#include "editor/tools/tool_table.h"

#include <array>

#include "editor/tools/fill_tool.h"
#include "editor/tools/stroke_tool.h"

namespace vantile {
namespace {

template <typename ToolType>
std::unique_ptr<Tool> Make() {
  return std::make_unique<ToolType>();
}

constexpr std::array Tools{
    ToolEntry{"stroke", "Stroke", Make<StrokeTool>},
    ToolEntry{"fill", "Fill", Make<FillTool>},
};

}  // namespace

std::span<const ToolEntry> ToolTable() { return Tools; }

std::unique_ptr<Tool> MakeTool(std::string_view id) {
  for (const ToolEntry& entry : Tools) {
    if (entry.Id == id) return entry.Make();
  }
  return nullptr;
}

}  // namespace vantile
