// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/shading_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

constexpr char32_t Light = U'\u2591';
constexpr char32_t Medium = U'\u2592';
constexpr char32_t Dark = U'\u2593';
constexpr char32_t Full = U'\u2588';

TEST(ShadingToolTest, EachStepIsOneShadeInTheForegroundAndTheBackgroundStays) {
  const struct {
    char32_t Was;
    ShadeStep Step;
    char32_t Becomes;
  } cases[] = {
      {U' ', ShadeStep::Forward, Light},  {Light, ShadeStep::Forward, Medium},
      {Medium, ShadeStep::Forward, Dark}, {Dark, ShadeStep::Forward, Full},
      {Full, ShadeStep::Forward, Full},   {U'a', ShadeStep::Forward, Light},
      {Full, ShadeStep::Back, Dark},      {Light, ShadeStep::Back, U' '},
      {U' ', ShadeStep::Back, U' '},
  };
  for (const auto& c : cases) {
    const ShownCell shaded = Shaded({{3, 7, c.Was}, TextEncoding::Utf8}, 12, c.Step);
    EXPECT_EQ(shaded, (ShownCell{{12, 7, c.Becomes}, TextEncoding::Utf8}))
        << static_cast<int>(c.Was) << " " << static_cast<int>(c.Step);
  }
  // Off the ramp, a step back changes nothing, not even the colour.
  const ShownCell letter{{3, 7, U'a'}, TextEncoding::Utf8};
  EXPECT_EQ(Shaded(letter, 12, ShadeStep::Back), letter);
  // In a picture of bytes the shades are no byte: the cell comes in UTF-8, a space stays a byte.
  EXPECT_EQ(Shaded({{3, 7, ' '}, TextEncoding::Bytes}, 12, ShadeStep::Forward),
            (ShownCell{{12, 7, Light}, TextEncoding::Utf8}));
  EXPECT_EQ(Shaded({{3, 7, ' '}, TextEncoding::Bytes}, 12, ShadeStep::Back),
            (ShownCell{{12, 7, ' '}, TextEncoding::Bytes}));
}

// The press steps its cell; a move steps every cell of its line once, the one it came from left
// out, so that going over a cell again darkens it again. Shift steps back.
TEST(ShadingToolTest, EachPassStepsTheCellsOnce) {
  FakeToolHost host(TArtPicture(8, 3, BlankCell));
  ShadingTool shading;
  shading.Pressed(host, PointerCell{{1, 1}}, MouseButton::Left, {});
  EXPECT_EQ(host.Art[1][1], (TArtCell{9, 15, Light}));
  EXPECT_EQ(host.Art.Encoding, TextEncoding::Utf8);
  shading.Moved(host, PointerCell{{1, 1}, CellHalf::Lower}, {});  // the same cell: no pass
  shading.Moved(host, PointerCell{{4, 1}}, {});
  shading.Moved(host, PointerCell{{2, 1}}, {});
  shading.Released(host, PointerCell{{2, 1}}, MouseButton::Left, {});
  const char32_t row[] = {U' ', Light, Medium, Medium, Light, U' '};
  for (int col = 0; col < 6; ++col) EXPECT_EQ(host.Art[col][1].Ch, row[col]) << col;
  EXPECT_EQ(host.Art[3][1], (TArtCell{9, 15, Medium}));

  host.Picked.Fore = 4;
  ShadingTool back;
  back.Pressed(host, PointerCell{{2, 1}}, MouseButton::Left, {.Shift = true});
  back.Moved(host, PointerCell{{4, 1}}, {.Shift = true});
  EXPECT_EQ(host.Art[2][1], (TArtCell{4, 15, Light}));
  EXPECT_EQ(host.Art[3][1], (TArtCell{4, 15, Light}));
  EXPECT_EQ(host.Art[4][1], (TArtCell{4, 15, U' '}));
  EXPECT_EQ(host.Art[1][1], (TArtCell{9, 15, Light}));
}

TEST(ShadingToolTest, TheMirrorImageIsShadedToo) {
  FakeToolHost host(TArtPicture(7, 4, BlankCell));
  host.Chosen.MirrorColumns = true;
  host.Chosen.MirrorRows = true;
  ShadingTool shading;
  shading.Pressed(host, PointerCell{{1, 0}}, MouseButton::Left, {});
  for (const CellPos cell : {CellPos{1, 0}, CellPos{5, 0}, CellPos{1, 3}, CellPos{5, 3}}) {
    EXPECT_EQ(host.Art[cell.Col][cell.Row].Ch, Light) << cell.Col << "," << cell.Row;
  }
  // The middle column is its own image: stepped once.
  shading.Moved(host, PointerCell{{3, 0}}, {});
  EXPECT_EQ(host.Art[3][0].Ch, Light);
  EXPECT_EQ(host.Art[2][0].Ch, Light);
  EXPECT_EQ(host.Art[4][0].Ch, Light);
  EXPECT_EQ(host.Art[2][3].Ch, Light);
  EXPECT_EQ(host.Art[0][0], BlankCell);
}

}  // namespace
}  // namespace vantile
