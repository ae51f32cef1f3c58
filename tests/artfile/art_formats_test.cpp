// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' table: formats found by name and by extension, and the IRC text format writing
// what Save As writes.
#include "artfile/art_formats.h"

#include <gtest/gtest.h>

#include "artfile/file_extension.h"
#include "model/utf8.h"

namespace vantile {
namespace {

TEST(ArtFormatsTest, FormatsAreFoundByNameAndTheIrcTextIsTheDefault) {
  ASSERT_FALSE(ArtFormats().empty());
  EXPECT_EQ(ArtFormats().front().Name, "irc");
  for (const ArtFormat& format : ArtFormats()) {
    EXPECT_EQ(FindFormat(format.Name), &format) << format.Name;
    EXPECT_EQ(&FormatForFile("art" + std::string(format.Extension)), &format) << format.Name;
  }
  EXPECT_EQ(FindFormat("IRC"), nullptr);
  EXPECT_EQ(FindFormat(""), nullptr);
  // Any name without a format's extension is written as IRC text, as the editor always saved.
  for (const char* name : {"picture", "picture.irc", "dir.txt/picture", "-", "x.TXT.bak"}) {
    EXPECT_EQ(FormatForFile(name).Name, "irc") << name;
  }
}

TEST(ArtFormatsTest, ExtensionsIgnoreCaseButNotFolders) {
  struct Case {
    const char* File;
    bool Ans;
  };
  const Case cases[] = {
      {"art.ans", true},       {"ART.ANS", true},        {"a.b.Ans", true}, {".ans", true},
      {"art.ansi", false},     {"art.an", false},        {"ans", false},    {"dir.ans/art", false},
      {"dir.ans\\art", false}, {"c:.ans:stream", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.File, ".ans"), c.Ans) << c.File;
}

TEST(ArtFormatsTest, TheIrcFormatWritesTheRegionWithTheMarkAsAsked) {
  TArtPicture picture(4, 2, BlankCell);
  SetCell(picture, 1, 0, 4, 15, 'a');
  SetCell(picture, 2, 1, 0, 15, 0x2588);
  picture.Encoding = TextEncoding::Utf8;
  picture.ByteOrderMark = true;
  const ArtFormat& irc = *FindFormat("irc");
  const TGridRect region{1, 0, 2, 1};
  EXPECT_EQ(irc.Write(picture, region, {.Mark = ByteOrderMarkUse::Keep}),
            std::string(Utf8ByteOrderMark) + ArtFileText(picture, region));
  // Navy is IRC colour 2, black 1; each row's colours start from black on white.
  const std::string text =
      "\x03"
      "02a\x03"
      "01 \r\n \xe2\x96\x88\r\n";
  EXPECT_EQ(irc.Write(picture, region, {.Mark = ByteOrderMarkUse::Omit}), text);
  // What lies outside the picture is left out.
  EXPECT_EQ(irc.Write(picture, {0, 5, 3, 9}, {.Mark = ByteOrderMarkUse::Omit}), "");
}

}  // namespace
}  // namespace vantile
