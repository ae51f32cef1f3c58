// What the writer writes, the reader reads back: cell for cell, but for the two documented losses.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "art_fixtures.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "selection/save_region.h"

namespace vantile {
namespace {

using namespace testing_art;

class RoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }

  // Reads text back as a file without the .ans extension would be.
  static TArtPicture ReadBack(const std::string& text) {
    MemorySource source(text);
    ParseArt(source, ArtMode::Irc);
    return ArtBuffer;
  }

  // The cells of region, moved to the top-left corner of a cleared picture.
  static TArtPicture Moved(const TArtPicture& picture, const TGridRect& region) {
    TArtPicture moved = PictureOf({});
    for (int col = region.Left; col <= region.Right; ++col) {
      for (int row = region.Top; row <= region.Bottom; ++row) {
        moved[col - region.Left][row - region.Top] = picture[col][row];
      }
    }
    return moved;
  }
};

// Few colours, and many digits, commas and spaces, so that codes meet the characters that could
// join them.
TArtPicture RandomPicture(std::mt19937& random) {
  static const std::string kTricky = "0123456789,, ";
  std::uniform_int_distribution<int> color(0, 3);
  std::uniform_int_distribution<int> any_char(32, 255);
  std::uniform_int_distribution<int> percent(0, 99);
  const uint8_t palette[] = {kBlack, kWhite, kRed, kBlue};
  TArtPicture picture;
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = 0; col < ArtCols; ++col) {
      const int roll = percent(random);
      const uint8_t ch = roll < 50 ? static_cast<uint8_t>(kTricky[roll % kTricky.size()])
                                   : static_cast<uint8_t>(any_char(random));
      picture[col][row] = {palette[color(random)], palette[color(random)], ch};
    }
  }
  return picture;
}

// Replaces the characters that rows written from column left to right would lose. An x never
// makes another cell lost: it can only spare the comma before it.
void AvoidLosses(TArtPicture& picture, int left, int right) {
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = left; col <= right; ++col) {
      if (LostOnReadBack(picture, left, right, col, row)) picture[col][row].Ch = 'x';
    }
  }
}

TEST_F(RoundTripTest, RandomPicturesComeBackCellForCell) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    TArtPicture picture = RandomPicture(random);
    AvoidLosses(picture, 0, ArtCols - 1);
    for (int row = 0; row < ArtRows; ++row) {
      for (int col = 0; col < ArtCols; ++col) {
        ASSERT_FALSE(LostOnReadBack(picture, 0, ArtCols - 1, col, row));
      }
    }
    ArtBuffer = picture;
    const std::string text = ArtFileText({0, 0, ArtCols - 1, ArtRows - 1});
    ASSERT_EQ(Differences(picture, ReadBack(text)), "") << "round " << round;
  }
}

TEST_F(RoundTripTest, ARegionComesBackAtTheTopLeft) {
  std::mt19937 random(7);
  ArtBuffer = RandomPicture(random);
  const TGridRect region{20, 10, 59, 29};
  AvoidLosses(ArtBuffer, region.Left, region.Right);
  const TArtPicture written = ArtBuffer;
  EXPECT_EQ(Differences(Moved(written, region), ReadBack(ArtFileText(region))), "");
}

TEST_F(RoundTripTest, ThroughFiles) {
  ScratchDir dir;
  std::mt19937 random(99);
  ArtBuffer = RandomPicture(random);
  AvoidLosses(ArtBuffer, 0, ArtCols - 1);
  const TArtPicture picture = ArtBuffer;
  SaveRegion = {0, 0, ArtCols - 1, ArtRows - 1};
  RecordingPrompter prompter;
  ASSERT_TRUE(WriteArtFile(dir / "art.txt", prompter));
  ClearArt();
  ReadArtFile(dir / "art.txt");
  EXPECT_EQ(Differences(picture, ArtBuffer), "");
}

// The writer's lone reset byte before a digit opens a code: the digit and the ones after it are
// taken as colour numbers and the rest of the row moves left.
TEST_F(RoundTripTest, ADigitAfterTheResetCodeIsLost) {
  SetCell(0, 0, kRed, kBlue, 'a');
  SetCell(1, 0, kBlack, kWhite, '1');
  SetCell(2, 0, kBlack, kWhite, '2');
  SetCell(3, 0, kBlack, kWhite, 'x');
  const std::string text = ArtFileText({0, 0, 3, 0});
  ASSERT_EQ(Shown(text), Shown(Art("^C04,12a^C12x\r\n")));
  EXPECT_EQ(
      Differences(PictureOf({{0, 0, kRed, kBlue, "a"}, {1, 0, kBlue, kBlue, "x"}}), ReadBack(text)),
      "");
}

TEST_F(RoundTripTest, ADigitEndingARowCarriesItsCodeIntoTheNextRow) {
  SetCell(0, 0, kRed, kBlue, 'a');
  SetCell(1, 0, kBlack, kWhite, '7');
  SetCell(0, 1, kBlack, kWhite, 'y');
  const std::string text = ArtFileText({0, 0, 1, 1});
  ASSERT_EQ(Shown(text), Shown(Art("^C04,12a^C7\r\ny \r\n")));
  EXPECT_EQ(Differences(PictureOf({{0, 0, kRed, kBlue, "a"}, {0, 1, kOlive, kWhite, "y "}}),
                        ReadBack(text)),
            "");
}

// A comma after a foreground-only code, followed by a digit of the same colours, reads as the
// start of a background number.
TEST_F(RoundTripTest, ACommaAfterAForegroundCodeBeforeADigitIsLost) {
  SetCell(0, 0, kBlack, kWhite, 'a');
  SetCell(1, 0, kRed, kWhite, ',');
  SetCell(2, 0, kRed, kWhite, '5');
  SetCell(3, 0, kRed, kWhite, 'x');
  const std::string text = ArtFileText({0, 0, 3, 0});
  ASSERT_EQ(Shown(text), Shown(Art("a^C04,5x\r\n")));
  EXPECT_EQ(Differences(PictureOf({{0, 0, kBlack, kWhite, "a"}, {1, 0, kRed, kMaroon, "x"}}),
                        ReadBack(text)),
            "");
}

}  // namespace
}  // namespace vantile
