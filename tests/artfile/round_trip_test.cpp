// What the writer writes, the reader reads back, cell for cell.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "art_fixtures.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "model/save_region.h"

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

TEST_F(RoundTripTest, RandomPicturesComeBackCellForCell) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    const TArtPicture picture = RandomPicture(random);
    ArtBuffer = picture;
    const std::string text = ArtFileText({0, 0, ArtCols - 1, ArtRows - 1});
    ASSERT_EQ(Differences(picture, ReadBack(text)), "") << "round " << round;
  }
}

TEST_F(RoundTripTest, ARegionComesBackAtTheTopLeft) {
  std::mt19937 random(7);
  ArtBuffer = RandomPicture(random);
  const TGridRect region{20, 10, 59, 29};
  const TArtPicture written = ArtBuffer;
  EXPECT_EQ(Differences(Moved(written, region), ReadBack(ArtFileText(region))), "");
}

TEST_F(RoundTripTest, ThroughFiles) {
  ScratchDir dir;
  std::mt19937 random(99);
  ArtBuffer = RandomPicture(random);
  const TArtPicture picture = ArtBuffer;
  SaveRegion = {0, 0, ArtCols - 1, ArtRows - 1};
  RecordingPrompter prompter;
  ASSERT_TRUE(WriteArtFile(dir / "art.txt", prompter));
  ClearArt();
  ReadArtFile(dir / "art.txt");
  EXPECT_EQ(Differences(picture, ArtBuffer), "");
}

// Black on white after another background is the lone reset byte, but before a digit, which would
// join it as a colour number, the colours are spelled out.
TEST_F(RoundTripTest, ADigitAfterTheResetCodeComesBack) {
  SetCell(0, 0, kRed, kBlue, 'a');
  SetCell(1, 0, kBlack, kWhite, '1');
  SetCell(2, 0, kBlack, kWhite, '2');
  SetCell(3, 0, kBlack, kWhite, 'x');
  SetCell(0, 1, kRed, kBlue, 'b');
  SetCell(1, 1, kBlack, kWhite, 'y');  // no digit: the lone byte
  const TGridRect region{0, 0, 3, 1};
  const std::string text = ArtFileText(region);
  ASSERT_EQ(Shown(text), Shown(Art("^C04,12a^C01,0012x\r\n^C04,12b^Cy  \r\n")));
  const TArtPicture written = Moved(ArtBuffer, region);  // before the read replaces the picture
  EXPECT_EQ(Differences(written, ReadBack(text)), "");
}

TEST_F(RoundTripTest, ADigitEndingARowKeepsItsCodeInItsRow) {
  SetCell(0, 0, kRed, kBlue, 'a');
  SetCell(1, 0, kBlack, kWhite, '7');
  SetCell(0, 1, kBlack, kWhite, 'y');
  const TGridRect region{0, 0, 1, 1};
  const std::string text = ArtFileText(region);
  ASSERT_EQ(Shown(text), Shown(Art("^C04,12a^C01,007\r\ny \r\n")));
  const TArtPicture written = Moved(ArtBuffer, region);  // before the read replaces the picture
  EXPECT_EQ(Differences(written, ReadBack(text)), "");
}

// A comma after a foreground-only number, with a digit of the same colours next, would start a
// background number: the code names the background too.
TEST_F(RoundTripTest, ACommaAfterAForegroundCodeBeforeADigitComesBack) {
  SetCell(0, 0, kBlack, kWhite, 'a');
  SetCell(1, 0, kRed, kWhite, ',');
  SetCell(2, 0, kRed, kWhite, '5');
  SetCell(3, 0, kBlue, kWhite, ',');  // no digit after it: the short code
  SetCell(4, 0, kBlue, kWhite, 'x');
  const TGridRect region{0, 0, 4, 0};
  const std::string text = ArtFileText(region);
  ASSERT_EQ(Shown(text), Shown(Art("a^C04,00,5^C12,x\r\n")));
  const TArtPicture written = Moved(ArtBuffer, region);  // before the read replaces the picture
  EXPECT_EQ(Differences(written, ReadBack(text)), "");
}

}  // namespace
}  // namespace vantile
