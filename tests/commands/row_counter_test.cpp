// SPDX-License-Identifier: GPL-3.0-or-later
// The status line's note of the cursor's row: its bytes as Play would send them, against the
// client's limit, over the columns Play writes.
#include "commands/row_counter.h"

#include <gtest/gtest.h>

#include "commands/play_limits.h"
#include "editor/canvas_model.h"
#include "model/art_buffer.h"
#include "settings/settings.h"

namespace vantile {
namespace {

class RowCounterTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    Settings = TSettings{};
    Settings.DDEServ = "WeeChat";
    // Row 2 (index 1): "abc" in red from column 10; row 4: 60 cells that change both colours.
    SetCell(10, 1, 4, 15, 'a');
    SetCell(11, 1, 4, 15, 'b');
    SetCell(12, 1, 4, 15, 'c');
    for (int col = 10; col < 70; ++col) {
      SetCell(col, 3, static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 1) % 16), 'x');
    }
  }
  void TearDown() override {
    Settings = TSettings{};
    SaveRegion = {};
  }
  static size_t Bytes(const TGridRect& region, int row) {
    return SentBytes(PlayRowText(ArtBuffer, region, row, CodeWriting::Full));
  }
};

TEST_F(RowCounterTest, TheNoteSaysTheRowsBytesAndTheLimit) {
  const TGridRect region{10, 1, 69, 3};
  EXPECT_EQ(
      PlayRowNote(ArtBuffer, region, 1, ClientKind::Weechat, CodeWriting::Full),
      (RowNote{"Row 2: " + std::to_string(Bytes(region, 1)) + " of 395 bytes for WeeChat", false}));
  const RowNote over = PlayRowNote(ArtBuffer, region, 3, ClientKind::Weechat, CodeWriting::Full);
  EXPECT_EQ(over.Text, "Row 4: " + std::to_string(Bytes(region, 3)) +
                           " of 395 bytes for WeeChat, too long to send whole");
  EXPECT_TRUE(over.Over);
  // The same row fits mIRC's room when it is short enough, and the compact writing counts its own.
  const TGridRect short_row{10, 3, 66, 3};
  EXPECT_LE(Bytes(short_row, 3), 418u);
  EXPECT_GT(Bytes(short_row, 3), 395u);
  EXPECT_FALSE(PlayRowNote(ArtBuffer, short_row, 3, ClientKind::Dde, CodeWriting::Full).Over);
  EXPECT_TRUE(PlayRowNote(ArtBuffer, short_row, 3, ClientKind::Weechat, CodeWriting::Full).Over);
  EXPECT_NE(PlayRowNote(ArtBuffer, region, 3, ClientKind::Weechat, CodeWriting::Compact).Text,
            over.Text);
}

TEST_F(RowCounterTest, RowsOutsideTheRegionOrThePicture) {
  const TGridRect region{10, 1, 69, 3};
  EXPECT_EQ(PlayRowNote(ArtBuffer, region, 4, ClientKind::Weechat, CodeWriting::Full),
            (RowNote{"Row 5: not in the region Play sends", false}));
  EXPECT_EQ(PlayRowNote(ArtBuffer, {5, 5, 4, 4}, 4, ClientKind::Weechat, CodeWriting::Full).Text,
            "Row 5: not in the region Play sends");
  EXPECT_EQ(PlayRowNote(ArtBuffer, region, ArtRows, ClientKind::Weechat, CodeWriting::Full),
            RowNote{});
  EXPECT_EQ(PlayRowNote(ArtBuffer, region, -1, ClientKind::Weechat, CodeWriting::Full), RowNote{});
}

TEST_F(RowCounterTest, CountsTheColumnsTheNextPlayWrites) {
  RowCounter counter;
  Settings.SmartSel = true;
  const TGridRect smart{10, 1, 69, 3};
  EXPECT_EQ(counter.Note({0, 1}).Text,
            "Row 2: " + std::to_string(Bytes(smart, 1)) + " of 395 bytes for WeeChat");
  // An edit that widens the smart region widens the row: the note follows it.
  SetCell(2, 1, 4, 15, 'z');
  EXPECT_EQ(counter.Note({0, 1}).Text,
            "Row 2: " + std::to_string(Bytes({2, 1, 69, 3}, 1)) + " of 395 bytes for WeeChat");
  EXPECT_EQ(counter.Note({0, 0}).Text, "Row 1: not in the region Play sends");

  Settings.SmartSel = false;
  SaveRegion = {0, 0, 11, 1};
  Settings.DDEServ = "irssi";
  EXPECT_EQ(counter.Note({5, 1}).Text,
            "Row 2: " + std::to_string(Bytes(SaveRegion, 1)) + " of 418 bytes for irssi");
  EXPECT_EQ(counter.Note(HiddenCursor), RowNote{});

  // With the setup's compact colour codes, the row is counted as Play then writes it.
  SaveRegion = {10, 1, 69, 3};
  Settings.DDEServ = "WeeChat";
  EXPECT_TRUE(counter.Note({5, 3}).Over);
  Settings.CompactCodes = true;
  EXPECT_EQ(
      counter.Note({5, 3}).Text,
      "Row 4: " +
          std::to_string(SentBytes(PlayRowText(ArtBuffer, SaveRegion, 3, CodeWriting::Compact))) +
          " of 395 bytes for WeeChat");
  EXPECT_FALSE(counter.Note({5, 3}).Over);
  EXPECT_LT(SentBytes(PlayRowText(ArtBuffer, SaveRegion, 3, CodeWriting::Compact)),
            SentBytes(PlayRowText(ArtBuffer, SaveRegion, 3, CodeWriting::Full)));
}

}  // namespace
}  // namespace vantile
