// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/tool_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/tools/brush_tool.h"
#include "editor/tools/fill_tool.h"

namespace vantile {
namespace {

// Makes a tool from each id in the table, then tries fixed ids, two of which must give nothing.
TEST(ToolTableTest, EachToolIsMadeAfreshByItsOwnId) {
  std::set<std::string_view> ids;
  for (const ToolEntry& entry : ToolTable()) {
    SCOPED_TRACE(std::string(entry.Id));
    EXPECT_TRUE(ids.insert(entry.Id).second) << "listed twice";
    EXPECT_FALSE(entry.Name.empty());
    const auto made = MakeTool(entry.Id);
    ASSERT_TRUE(made);
    // made still holds the first tool, so the second cannot land at the same address.
    EXPECT_NE(made, MakeTool(entry.Id));  // every tool its own object, with its own press
  }
  EXPECT_TRUE(dynamic_cast<BrushTool*>(MakeTool("brush").get()));
  EXPECT_TRUE(dynamic_cast<FillTool*>(MakeTool("fill").get()));
  // Ids match by exact case, and an unknown one gives null, not a default tool.
  EXPECT_FALSE(MakeTool("Brush"));
  EXPECT_FALSE(MakeTool(""));
}

}  // namespace
}  // namespace vantile
