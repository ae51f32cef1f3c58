// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/clip_turns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantile {
namespace {

// A clip of rows of characters, the cell at column c and row r coloured c on r so that every cell
// is told apart by its colours as well.
ArtClip ClipOf(const std::vector<std::u32string>& rows) {
  ArtClip clip;
  // The width is taken from the first string, so rows must hold at least one string and the others
  // must be at least as long.
  clip.Rows = static_cast<int>(rows.size());
  clip.Cols = static_cast<int>(rows[0].size());
  clip.Encoding = TextEncoding::Utf8;
  for (int row = 0; row < clip.Rows; ++row) {
    for (int col = 0; col < clip.Cols; ++col) {
      clip.Cells.push_back({static_cast<uint8_t>(col), static_cast<uint8_t>(row),
                            rows[static_cast<size_t>(row)][static_cast<size_t>(col)]});
    }
  }
  return clip;
}

std::vector<std::u32string> RowsOf(const ArtClip& clip) {
  std::vector<std::u32string> rows(static_cast<size_t>(clip.Rows));
  for (int row = 0; row < clip.Rows; ++row) {
    // Cells are read through At, so the strings follow the clip's own Cols and Rows, and two clips
    // of different shape give different lists.
    for (int col = 0; col < clip.Cols; ++col)
      rows[static_cast<size_t>(row)] += clip.At(col, row).Ch;
  }
  return rows;
}

TEST(ClipTurnsTest, MirrorsReverseTheCellsAndTheirCharacters) {
  const ArtClip clip = ClipOf({U"\u258C/(", U"\u250C\u2500x"});  // ▌/(  ┌─x
  // Reversing the top row ▌/( gives (/▌, and then each character is swapped for its mirror image,
  // which makes )\▐. The x has no mirror image and only moves.
  const ArtClip left_right = MirroredClip(clip, {.Columns = true});
  EXPECT_EQ(RowsOf(left_right), (std::vector<std::u32string>{U")\\\u2590", U"x\u2500\u2510"}));
  EXPECT_EQ(left_right.At(0, 0), (TArtCell{2, 0, U')'}));  // the colours go with the cell
  EXPECT_EQ(left_right.At(2, 1), (TArtCell{0, 1, U'\u2510'}));

  // The rows trade places and ┌ becomes └, while ▌ and ( stay as they are because they look the
  // same upside down.
  const ArtClip top_bottom = MirroredClip(clip, {.Rows = true});
  EXPECT_EQ(RowsOf(top_bottom), (std::vector<std::u32string>{U"\u2514\u2500x", U"\u258C\\("}));
  EXPECT_EQ(top_bottom.At(0, 0), (TArtCell{0, 1, U'\u2514'}));
  EXPECT_EQ(MirroredClip(left_right, {.Columns = true}), clip);
}

TEST(ClipTurnsTest, AQuarterTurnMakesTheLeftColumnTheTopRow) {
  // ab▌     ca
  // cd▀ ->  db
  //         ▐▀
  const ArtClip clip = ClipOf({U"ab\u258C", U"cd\u2580"});
  // The cell at column c, row r goes to column Rows - 1 - r, row c: ▀ at 2,1 lands at 0,2 as ▐.
  const ArtClip turned = TurnedClip(clip);
  ASSERT_EQ(turned.Cols, 2);
  ASSERT_EQ(turned.Rows, 3);
  EXPECT_EQ(RowsOf(turned), (std::vector<std::u32string>{U"ca", U"db", U"\u2590\u2580"}));
  EXPECT_EQ(turned.At(0, 0), (TArtCell{0, 1, U'c'}));
  EXPECT_EQ(turned.At(1, 2), (TArtCell{2, 0, U'\u2580'}));
  // One turn is already in turned, so three more make the full circle.
  EXPECT_EQ(TurnedClip(TurnedClip(TurnedClip(turned))), clip);
  EXPECT_EQ(TurnedClip(TurnedClip(clip)), MirroredClip(clip, {.Columns = true, .Rows = true}));
}

TEST(ClipTurnsTest, ABytesClipComesOutAsCodePoints) {
  ArtClip clip;
  clip.Cols = 3;
  clip.Rows = 1;
  clip.Encoding = TextEncoding::Bytes;
  // The mirror image of ¬ is ⌐, U+2310, which Windows-1252 lacks, so the result can't stay Bytes.
  clip.Cells = {{1, 2, '/'}, {1, 2, 0x80}, {1, 2, 0xAC}};  // / € ¬
  const ArtClip mirrored = MirroredClip(clip, {.Columns = true});
  EXPECT_EQ(mirrored.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(RowsOf(mirrored), (std::vector<std::u32string>{U"\u2310\u20AC\\"}));  // ⌐ € \ .
  EXPECT_TRUE(MirroredClip(ArtClip{}, {.Rows = true}).Empty());
  EXPECT_TRUE(TurnedClip(ArtClip{}).Empty());
}

}  // namespace
}  // namespace vantile
