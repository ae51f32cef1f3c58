// SPDX-License-Identifier: GPL-3.0-or-later
// The sample pictures of docs/examples: they are what the generator draws, and each loads as it
// was drawn, in its encoding and as its kind of art.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "artfile/art_reader.h"
#include "artfile/sauce.h"
#include "docs/example_art.h"
#include "tests/artfile/art_fixtures.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using testing_art::Differences;

const fs::path Examples = VANTILE_EXAMPLES_DIR;

TEST(ExamplesTest, TheFolderHoldsWhatTheGeneratorDraws) {
  std::set<std::string> names;
  for (const ExampleArt& art : ExampleArts()) {
    names.insert(art.Name);
    EXPECT_TRUE(ReadBytes(Examples / art.Name) == art.Bytes)
        << art.Name << " differs from what make_examples writes: run make examples";
  }
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(Examples)) files.insert(entry.path().filename());
  EXPECT_EQ(files, names);
}

TEST(ExamplesTest, EachLoadsAsDrawnInItsEncodingAndMode) {
  const struct {
    const char* Name;
    TextEncoding Encoding;
    ArtMode Mode;
  } examples[] = {
      {"sunset.txt", TextEncoding::Bytes, ArtMode::Irc},
      {"blocks.txt", TextEncoding::Utf8, ArtMode::Irc},
      {"logo.ans", TextEncoding::Utf8, ArtMode::Ansi},
  };
  const std::vector<ExampleArt> arts = ExampleArts();
  for (const auto& example : examples) {
    SCOPED_TRACE(example.Name);
    const fs::path file = Examples / example.Name;
    EXPECT_EQ(ModeForName(file), example.Mode);
    ReadArtFile(file);
    EXPECT_EQ(ArtBuffer.Encoding, example.Encoding);
    EXPECT_FALSE(ArtBuffer.ByteOrderMark);
    const auto drawn = std::find_if(arts.begin(), arts.end(),
                                    [&](const ExampleArt& art) { return art.Name == example.Name; });
    ASSERT_NE(drawn, arts.end());
    EXPECT_EQ(drawn->Mode, example.Mode);
    EXPECT_EQ(Differences(drawn->Picture, ArtBuffer), "");
  }

  // The ANSI art says what it is, as art from the DOS days does.
  const std::optional<SauceRecord> sauce = ReadSauce(Examples / "logo.ans");
  ASSERT_TRUE(sauce);
  EXPECT_TRUE(IsAnsiArt(*sauce));
  EXPECT_EQ(sauce->Width, 80);
  EXPECT_FALSE(sauce->IceColors);
}

}  // namespace
}  // namespace vantile
