// SPDX-License-Identifier: GPL-3.0-or-later
// The table of drawing tools, one line per tool, and the table of their options.
#include "editor/tools/tool_table.h"

#include <array>

#include "editor/tools/brush_tool.h"
#include "editor/tools/ellipse_tool.h"
#include "editor/tools/fill_tool.h"
#include "editor/tools/line_tool.h"
#include "editor/tools/rectangle_tool.h"
#include "editor/tools/shading_tool.h"

namespace vantile {
namespace {

// Finds drawing tools and paint options in two constant tables. Each tool's entry points to an
// instance of this template, so a lookup by id ends in a call that builds a new tool, which the
// caller owns. A lookup by key only names the tool or option and makes or changes nothing.
template <typename ToolType, auto... Arguments>
std::unique_ptr<Tool> Make() {
  return std::make_unique<ToolType>(Arguments...);
}

// The array takes its type and length from the entries, so each one spells out ToolEntry. A
// shape's fill is a template argument because the Make pointer takes none.
constexpr std::array Tools{
    ToolEntry{"brush", "Brush", {'B'}, Make<BrushTool>},
    ToolEntry{"line", "Line", {'L'}, Make<LineTool>},
    ToolEntry{"rectangle", "Rectangle", {'R'}, Make<RectangleTool, ShapeFill::Outline>},
    ToolEntry{"filled_rectangle",
              "Filled rectangle",
              {'R', true},
              Make<RectangleTool, ShapeFill::Filled>},
    ToolEntry{"ellipse", "Ellipse", {'E'}, Make<EllipseTool, ShapeFill::Outline>},
    ToolEntry{
        "filled_ellipse", "Filled ellipse", {'E', true}, Make<EllipseTool, ShapeFill::Filled>},
    ToolEntry{"fill", "Fill", {'F'}, Make<FillTool>},
    ToolEntry{"shading", "Shading brush", {'S'}, Make<ShadingTool>},
};

constexpr std::array Options{
    OptionEntry{ToolOption::PaintFore, "Paint foreground", std::nullopt},
    OptionEntry{ToolOption::PaintBack, "Paint background", std::nullopt},
    OptionEntry{ToolOption::PaintCharacter, "Paint character", std::nullopt},
    OptionEntry{ToolOption::HalfBlock, "Half-block mode", ToolKey{'H'}},
    OptionEntry{ToolOption::MirrorColumns, "Mirror left-right", ToolKey{'X'}},
    OptionEntry{ToolOption::MirrorRows, "Mirror top-bottom", ToolKey{'Y'}},
};

}  // namespace

std::span<const ToolEntry> ToolTable() { return Tools; }

std::unique_ptr<Tool> MakeTool(std::string_view id) {
  for (const ToolEntry& entry : Tools) {
    if (entry.Id == id) return entry.Make();
  }
  return nullptr;
}

std::span<const OptionEntry> OptionTable() { return Options; }

// Letter and Shift must both match: R gives "rectangle", R with Shift "filled_rectangle".
std::optional<ToolChoice> ChoiceForKey(ToolKey key) {
  for (const ToolEntry& entry : Tools) {
    if (entry.Key == key) return entry.Id;
  }
  // Reached only when no tool has the key, so a tool would hide an option with the same one.
  for (const OptionEntry& entry : Options) {
    // An empty Key equals no ToolKey, not even a default one.
    if (entry.Key == key) return entry.Option;
  }
  return std::nullopt;
}

}  // namespace vantile
