// SPDX-License-Identifier: GPL-3.0-or-later
// vantile-art as people and scripts run it: output, messages and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "model/art_buffer.h"
#include "platform/app_error.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"
#include "tests/fakes/child_process.h"
#include "tests/fakes/html_cells.h"
#include "tests/fakes/png_reader.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

struct Result {
  int Status = -1;
  std::string Out;
  std::string Err;
};

class VantileArtTest : public testing::Test {
 protected:
  // Runs vantile-art with args; stdout goes to out_path when given, else it is captured.
  Result Run(const std::vector<std::string>& args, const fs::path& out_path = {}) const {
    ProgramSetup setup;
    setup.Output = StreamTo::File;
    setup.OutputFile = out_path.empty() ? dir / "stdout" : out_path;
    setup.Errors = StreamTo::File;
    setup.ErrorsFile = dir / "stderr";
    std::vector<std::string> argv{VANTILE_ART};
    argv.insert(argv.end(), args.begin(), args.end());

    Result result;
    result.Status = RunProgram(argv, std::chrono::seconds(30), setup).Status.value_or(-1);
    if (out_path.empty()) result.Out = ReadBytes(setup.OutputFile);
    result.Err = ReadBytes(setup.ErrorsFile);
    return result;
  }

  fs::path Put(const std::string& name, const std::string& bytes) const {
    WriteBytes(dir / name, bytes);
    return dir / name;
  }

  ScratchDir dir;
};

// The cells text of a cleared picture of cols x rows with some cells replaced: {column, row,
// token}.
struct Token {
  int Col;
  int Row;
  std::string Text;
};
std::string CellsOf(const std::vector<Token>& tokens, const char* blank = "0f20",
                    int cols = ArtCols, int rows = ArtRows) {
  std::vector<std::vector<std::string>> grid(rows, std::vector<std::string>(cols, blank));
  for (const Token& t : tokens) {
    if (t.Row < rows && t.Col < cols) grid[t.Row][t.Col] = t.Text;
  }
  std::string out;
  for (const auto& row : grid) {
    for (int col = 0; col < cols; ++col) out += (col ? " " : "") + row[col];
    out += "\n";
  }
  return out;
}

// The tokens of an IRC text row of characters from column 0 on, black on white.
std::vector<Token> RowTokens(int row, const std::string& chars) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::vector<Token> tokens;
  for (size_t col = 0; col < chars.size(); ++col) {
    const auto c = static_cast<uint8_t>(chars[col]);
    tokens.push_back({static_cast<int>(col), row, std::string("0f") + Hex[c >> 4] + Hex[c & 0xF]});
  }
  return tokens;
}

TEST_F(VantileArtTest, CellsPrintsTheWholePicture) {
  const std::string irc =
      "\x03"
      "04,12x\r\nab\x80\r\n";
  // Red on blue x, then a and b, and byte 0x80: the euro sign in IRC text, C cedilla in ANSI art.
  const std::string ansi = "\x1b[1;31;44mx\r\n\x1b[0mab\x80\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<Token> Tokens;
    const char* Blank;
  } cases[] = {
      {"art.txt", irc, {{0, 0, "9c78"}, {0, 1, "0f61"}, {1, 1, "0f62"}, {2, 1, "0f80"}}, "0f20"},
      // The name decides the mode, in any case: ANSI art is silver on black.
      {"art.ans",
       ansi,
       {{0, 0, "9478"}, {0, 1, "7061"}, {1, 1, "7062"}, {2, 1, "70+00c7"}},
       "7020"},
      {"art.ANS",
       ansi,
       {{0, 0, "9478"}, {0, 1, "7061"}, {1, 1, "7062"}, {2, 1, "70+00c7"}},
       "7020"},
  };
  for (const auto& c : cases) {
    const Result result = Run({"cells", Put(c.Name, c.Bytes).string()});
    EXPECT_EQ(result.Status, 0) << c.Name << result.Err;
    EXPECT_EQ(result.Out, CellsOf(c.Tokens, c.Blank)) << c.Name;
    EXPECT_EQ(result.Err, "") << c.Name;
  }
}

std::string Lines(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\r\n";
  return out;
}

// A file loads as a picture of its own size, within the largest picture; what lies beyond that
// is told on the error stream, as the editor words it, and the command still succeeds.
TEST_F(VantileArtTest, CellsFollowTheFilesSize) {
  std::string wide_row;
  for (int i = 0; i < 12; ++i) wide_row += "0123456789";  // 120 columns
  const struct {
    const char* Name;
    std::string Bytes;
    int Cols;
    int Rows;
    std::vector<Token> Tokens;
    bool Dropped;
  } cases[] = {
      {"wide", wide_row + "\r\nb", 120, 50,
       [&] {
         auto tokens = RowTokens(0, wide_row);
         tokens.push_back({0, 1, "0f62"});
         return tokens;
       }(),
       false},
      {"tall", "a" + Lines(59) + "z", 80, 60, {{0, 0, "0f61"}, {0, 59, "0f7a"}}, false},
      {"both", Lines(69) + std::string(99, ' ') + "q", 100, 70, {{99, 69, "0f71"}}, false},
      {"beyond the columns", std::string(1200, 'w'), 1000, 50, RowTokens(0, std::string(1000, 'w')),
       true},
      {"beyond the rows",
       "a" + Lines(1999) + "y" + Lines(1) + "q",
       80,
       2000,
       {{0, 0, "0f61"}, {0, 1999, "0f79"}},
       true},
      {"beyond the rows in UTF-8",
       "\xe2\x96\x88" + Lines(1999) + "y" + Lines(3) + "q",
       80,
       2000,
       {{0, 0, "0f+2588"}, {0, 1999, "0f79"}},
       true},
  };
  for (const auto& c : cases) {
    const fs::path file = Put(std::string(c.Name) + ".txt", c.Bytes);
    const Result result = Run({"cells", file.string()});
    EXPECT_EQ(result.Status, 0) << c.Name << result.Err;
    EXPECT_EQ(result.Out, CellsOf(c.Tokens, "0f20", c.Cols, c.Rows)) << c.Name;

    const std::string dropped = DroppedMessage(ReadArtFile(file), ArtBuffer);
    EXPECT_EQ(dropped.empty(), !c.Dropped) << c.Name;
    EXPECT_EQ(result.Err, c.Dropped ? "vantile-art: " + file.string() + ": " + dropped + "\n" : "")
        << c.Name;
  }
}

// --size gives the picture its size and cuts off what falls outside, without a word: 80x50 gives
// the cut of an 80 x 50 picture. A bad size is a usage error.
TEST_F(VantileArtTest, SizeFixesThePicture) {
  std::string wide_row;
  for (int i = 0; i < 12; ++i) wide_row += "0123456789";            // 120 columns
  const fs::path art = Put("art.txt", wide_row + Lines(69) + "z");  // 120 x 70
  std::vector<Token> tokens = RowTokens(0, wide_row);
  tokens.push_back({0, 69, "0f7a"});

  const struct {
    std::vector<std::string> Args;
    int Cols;
    int Rows;
  } good[] = {
      {{"--size", "80x50"}, 80, 50},
      {{"--size=80x50"}, 80, 50},
      {{"--size", "1x1"}, 1, 1},
      {{"--size", "3x2"}, 3, 2},
      {{"--size", "0120x0070"}, 120, 70},
      {{"--size", "1000x2000"}, 1000, 2000},
      // The last one counts.
      {{"--size", "1000x2000", "--size", "5x80"}, 5, 80},
  };
  for (const auto& c : good) {
    std::vector<std::string> args{"cells", art.string()};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const Result result = Run(args);
    EXPECT_EQ(result.Status, 0) << c.Args.back() << result.Err;
    EXPECT_EQ(result.Out, CellsOf(tokens, "0f20", c.Cols, c.Rows)) << c.Args.back();
    EXPECT_EQ(result.Err, "") << c.Args.back();
  }
  // Before the file, and for another command.
  EXPECT_EQ(Run({"cells", "--size", "3x2", art.string()}).Out, CellsOf(tokens, "0f20", 3, 2));
  ASSERT_EQ(Run({"render", art.string(), (dir / "out.png").string(), "--size", "3x2"}).Status, 0);
  const auto png = DecodePng(ReadBytes(dir / "out.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 24);
  EXPECT_EQ(png->Height, 32);

  const std::vector<std::string> bad[] = {
      {"--size", "0x50"},   {"--size", "80x0"},    {"--size", "1001x50"}, {"--size", "80x2001"},
      {"--size", "80"},     {"--size", "x50"},     {"--size", "80x"},     {"--size", "80x50x2"},
      {"--size", "-80x50"}, {"--size", "+80x50"},  {"--size", "80X50"},   {"--size", "8 0x50"},
      {"--size", ""},       {"--size", "10000x1"}, {"--size=80 x 50"},    {"--size="},
      {"--size"},
  };
  for (const auto& args : bad) {
    std::vector<std::string> all{"cells", art.string()};
    all.insert(all.end(), args.begin(), args.end());
    const Result result = Run(all);
    EXPECT_EQ(result.Status, 2) << args.back();
    EXPECT_EQ(result.Out, "") << args.back();
    EXPECT_NE(result.Err.find("--size takes COLSxROWS"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("vantile-art --help"), std::string::npos) << result.Err;
  }
  // After "--" it is a file's name.
  EXPECT_EQ(Run({"cells", "--", "--size"}).Status, 1);
}

TEST_F(VantileArtTest, RegionPrintsTheSmartRegion) {
  const struct {
    std::string Bytes;
    const char* Region;
  } cases[] = {
      {"", "80 50 -1 -1\n"},
      {Lines(5) + "          a", "10 5 10 5\n"},
      {Lines(5) + "          a" + Lines(15) + "   b", "3 5 10 20\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run({"region", Put("art.txt", c.Bytes).string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, c.Region);
  }
}

// The region and the converted file span the whole picture at any size, the blank picture's
// region names its size, and --size sets that size.
TEST_F(VantileArtTest, RegionAndConvertCoverTheWholePicture) {
  const std::string corners = "a" + Lines(69) + std::string(119, ' ') + "b";  // 120 x 70
  const struct {
    std::string Bytes;
    std::vector<std::string> Options;
    const char* Region;
  } cases[] = {
      {std::string(150, ' ') + Lines(70) + " ", {}, "150 71 -1 -1\n"},
      {Lines(60) + std::string(110, ' ') + "x", {}, "110 60 110 60\n"},
      {corners, {}, "0 0 119 69\n"},
      {corners, {"--size", "80x50"}, "0 0 0 0\n"},
      {"", {"--size", "10x5"}, "10 5 -1 -1\n"},
      {"   a" + Lines(2) + "b", {"--size", "10x5"}, "0 0 3 2\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"region", Put("art.txt", c.Bytes).string()};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const Result result = Run(args);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, c.Region);
  }

  const fs::path in = Put("corners.txt", corners);
  const fs::path out = dir / "out.txt";
  ASSERT_EQ(Run({"convert", in.string(), out.string()}).Status, 0);
  EXPECT_EQ(Run({"cells", out.string()}).Out,
            CellsOf({{0, 0, "0f61"}, {119, 69, "0f62"}}, "0f20", 120, 70));
  ASSERT_EQ(Run({"convert", in.string(), out.string(), "--size", "80x50"}).Status, 0);
  EXPECT_EQ(ReadBytes(out), "a\r\n");
}

TEST_F(VantileArtTest, ConvertWritesTheSmartRegionAsIrcText) {
  const fs::path in = Put("in.ans", "\r\nab\r\nc");
  const fs::path out = dir / "out.txt";
  WriteBytes(out, std::string(5000, 'z'));
  const Result result = Run({"convert", in.string(), out.string()});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Out, "");
  // Silver on black is IRC 15 on 01, also in the cell beside c, which ANSI art leaves blank.
  EXPECT_EQ(ReadBytes(out),
            "\x03"
            "15,01ab\r\n\x03"
            "15,01c \r\n");

  // The converted file is IRC text that loads as the same picture.
  const Result again = Run({"cells", out.string()});
  EXPECT_EQ(again.Out, CellsOf({{0, 0, "7061"}, {1, 0, "7062"}, {0, 1, "7063"}, {1, 1, "7020"}}));
}

// OUT's extension chooses ANSI art, in any case, and --format chooses whatever the name: the art
// with its SAUCE record reads back as the same cells, and what code page 437 lacks is told.
TEST_F(VantileArtTest, ConvertWritesAnsiArtForAnsNamesOrWhenAsked) {
  const fs::path in = Put("in.txt",
                          "\x03"
                          "04,02a\xe2\x82\xac\xe2\x96\x88");
  const std::string cells = Run({"cells", in.string()}).Out;
  const struct {
    const char* Out;
    std::vector<std::string> Options;
    bool Ansi;
  } cases[] = {
      {"out.ans", {}, true},
      {"OUT.ANS", {}, true},
      {"out.txt", {"--format", "ans"}, true},
      {"out.bin", {"--format=ans"}, true},
      {"out.ans", {"--format", "irc"}, false},
      {"out.txt", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Out);
    const fs::path out = dir / c.Out;
    fs::remove(out);
    std::vector<std::string> args{"convert", in.string(), out.string()};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const Result result = Run(args);
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::string bytes = ReadBytes(out);
    if (!c.Ansi) {
      EXPECT_EQ(bytes.find("SAUCE00"), std::string::npos);
      EXPECT_EQ(result.Err, "");
      continue;
    }
    // Red on navy: bold for the bright red, € as "?", the block its byte; the row fills the
    // width, so no line end, and the colours are reset for a terminal.
    EXPECT_EQ(bytes.substr(0, 18), "\x1b[1;31;44ma?\xdb\x1b[0m\x1a");
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(bytes.compare(bytes.size() - 128, 7, "SAUCE00"), 0);
    EXPECT_EQ(result.Err, "vantile-art: " + out.string() +
                              ": 1 cell held a character that code page 437 of ANSI art lacks, "
                              "U+20AC \"\xe2\x82\xac\" at column 2, row 1: it was written as "
                              "\"?\".\n");
    // Read back (as ANSI art by its record when the name does not say so).
    const std::string back = Run({"cells", out.string()}).Out;
    EXPECT_EQ(back.substr(0, 5), cells.substr(0, 5));
    EXPECT_EQ(back.substr(5, 13), "943f 94+2588 ");
  }
  const Result unknown = Run({"convert", in.string(), (dir / "x").string(), "--format", "ansi"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("--format takes one of irc, ans"), std::string::npos) << unknown.Err;
  const Result help = Run({"convert", "--help"});
  EXPECT_NE(help.Out.find("  ans    ANSI art (.ans)\n"), std::string::npos) << help.Out;
}

// "-" is standard output; a FIFO or a device as OUT is refused and left as it is; a file-size limit
// makes the write fail with its reason instead of ending the program.
TEST_F(VantileArtTest, ConvertWritesToStandardOutputAndOnlyOntoRegularFiles) {
  const fs::path in = Put("in.txt",
                          "\x03"
                          "04,02ab\r\n");
  const Result piped = Run({"convert", in.string(), "-"});
  EXPECT_EQ(piped.Status, 0) << piped.Err;
  EXPECT_EQ(piped.Out,
            "\x03"
            "04,02ab\r\n");

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const fs::path& target : {dir / "fifo", fs::path("/dev/null")}) {
    const Result refused = Run({"convert", in.string(), target.string()});
    EXPECT_EQ(refused.Status, 1) << target;
    EXPECT_NE(refused.Err.find(target.string() + ": " + NotARegularFile().message()),
              std::string::npos)
        << refused.Err;
  }
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

  std::string big;
  for (int row = 0; row < 400; ++row) big += std::string(300, 'a' + row % 26) + "\r\n";
  const fs::path large = Put("large.txt", big);
  WriteBytes(dir / "out.txt", "old");
  const std::string command = "ulimit -f 8; exec " + std::string(VANTILE_ART) + " convert " +
                              large.string() + " " + (dir / "out.txt").string() + " 2>" +
                              (dir / "stderr").string();
  const auto status = RunProgram({"/bin/sh", "-c", command}, std::chrono::seconds(30)).Status;
  EXPECT_EQ(status, 1);  // not 128 + SIGXFSZ
  EXPECT_NE(
      ReadBytes(dir / "stderr").find(std::make_error_code(std::errc::file_too_large).message()),
      std::string::npos)
      << ReadBytes(dir / "stderr");
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "old");
  EXPECT_EQ(dir.Entries(), 6);  // in, fifo, large, out, stdout, stderr: no temporary file
}

// Red on blue blocks, then black on white text; the bytes from 0x80 up differ in every reading.
TEST_F(VantileArtTest, ConvertKeepsTheBytesOrWritesUtf8) {
  const fs::path in = Put("in.txt",
                          "\x03"
                          "04,12\xdb\xb0\x03"
                          "a\x80\x81\x7f\r\n");
  const struct {
    std::vector<std::string> Options;
    std::string Written;
  } cases[] = {
      {{}, ReadBytes(in)},
      {{"--utf8"},
       "\x03"
       "04,12\xc3\x9b\xc2\xb0\x03"
       "a\xe2\x82\xac\xc2\x81\x7f\r\n"},
      // In code page 437 the bytes are blocks; 0x7F stays the control code.
      {{"--cp437"},
       "\x03"
       "04,12\xe2\x96\x88\xe2\x96\x91\x03"
       "a\xc3\x87\xc3\xbc\x7f\r\n"},
      {{"--utf8", "--cp437"},
       "\x03"
       "04,12\xe2\x96\x88\xe2\x96\x91\x03"
       "a\xc3\x87\xc3\xbc\x7f\r\n"},
  };
  for (const auto& c : cases) {
    const fs::path out = dir / "out.txt";
    std::vector<std::string> args{"convert", in.string(), out.string()};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const Result result = Run(args);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadBytes(out), c.Written) << (c.Options.empty() ? "" : c.Options.back());
  }
}

// --compact writes the compact colour codes, to a file and to standard output alike; without
// it the first version's.
TEST_F(VantileArtTest, ConvertCompactWritesTheCompactCodes) {
  const fs::path in = Put("in.txt",
                          "\x03"
                          "04,12a\x03"
                          "01,12 \x03"
                          "04,12b\x03"
                          "01,12  \r\n");
  const fs::path out = dir / "out.txt";
  Result result = Run({"convert", in.string(), out.string(), "--compact"});
  EXPECT_EQ(result.Status, 0) << result.Err;
  const std::string compact =
      "\x03"
      "4,12a b  \x0f\r\n";
  EXPECT_EQ(ReadBytes(out), compact);
  result = Run({"convert", in.string(), "-", "--compact", "--format", "irc"});
  EXPECT_EQ(result.Out, compact);
  result = Run({"convert", in.string(), out.string()});
  EXPECT_EQ(ReadBytes(out),
            "\x03"
            "04,12a\x03"
            "01 \x03"
            "04b\x03"
            "01  \r\n");
}

// Unicode files keep their encoding: UTF-8 with or without its mark, UTF-16 as UTF-8 without one.
TEST_F(VantileArtTest, UnicodeFilesPrintCodePointsAndConvertAsUtf8) {
  const std::string utf8 =
      "\x03"
      "04,12\xe2\x96\x88\xc3\xa9"
      "a\r\n";
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Written;
  } cases[] = {
      {"plain.txt", utf8, utf8},
      {"mark.txt", "\xef\xbb\xbf" + utf8, "\xef\xbb\xbf" + utf8},
      {"wide.txt",
       std::string("\xff\xfe\x03\0"
                   "4\0,\0"
                   "1\0"
                   "2\0\x88\x25\xe9\0"
                   "a\0",
                   18),
       utf8},
  };
  for (const auto& c : cases) {
    const fs::path in = Put(c.Name, c.Bytes);
    EXPECT_EQ(Run({"cells", in.string()}).Out,
              CellsOf({{0, 0, "9c+2588"}, {1, 0, "9c+00e9"}, {2, 0, "9c61"}}))
        << c.Name;
    for (const char* option : {"--utf8", "--cp437"}) {
      const fs::path out = dir / "out.txt";
      const Result result = Run({"convert", in.string(), out.string(), option});
      EXPECT_EQ(result.Status, 0) << result.Err;
      EXPECT_EQ(ReadBytes(out), c.Written) << c.Name << " " << option;
    }
  }
}

TEST_F(VantileArtTest, ShowPrintsTrueColoursAndTheCodePage) {
  const fs::path art = Put("art.txt",
                           "\r\n \x03"
                           "04,12x\x80\x03"
                           "09,12y\x01");
  const Result result = Run({"show", art.string()});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Out,
            "\x1b[38;2;255;0;0m\x1b[48;2;0;0;255mx\xe2\x82\xac"
            "\x1b[38;2;0;255;0my\x1b[0m\n");
  EXPECT_EQ(Run({"show", Put("blank.txt", "  \r\n").string()}).Out, "");
}

// The picture drawn as the canvas draws it, with and without the grid.
TEST_F(VantileArtTest, RenderDrawsThePictureAsTheCanvasDoes) {
  const fs::path art = Put("art.txt",
                           "\x03"
                           "04,02 \x03"
                           "00,04 \r\n");  // navy, then red
  const struct {
    std::vector<std::string> Extra;
    uint32_t RightLine;  // column 7 of the first cell
  } cases[] = {{{}, 0x000080}, {{"--grid"}, 0xFFFFFF}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"render", art.string(), (dir / "out.png").string()};
    args.insert(args.end(), c.Extra.begin(), c.Extra.end());
    const Result result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const auto png = DecodePng(ReadBytes(dir / "out.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, 640);
    EXPECT_EQ(png->Height, 800);
    EXPECT_EQ(png->At(0, 0), 0x000080u);
    EXPECT_EQ(png->At(8, 0), 0xFF0000u);
    EXPECT_EQ(png->At(7, 3), c.RightLine);
    EXPECT_EQ(png->At(100, 100), 0xFFFFFFu);
  }
  EXPECT_EQ(Run({"render", art.string()}).Status, 2);
  EXPECT_EQ(Run({"cells", art.string(), "--grid"}).Status, 2);  // only render draws
  const Result unwritable = Run({"render", art.string(), (dir / "no" / "x.png").string()});
  EXPECT_EQ(unwritable.Status, 1);
  EXPECT_NE(unwritable.Err.find("x.png"), std::string::npos) << unwritable.Err;
}

// A picture of any size is drawn whole, band after band, exactly as the painter draws it at once:
// at its own size (several bands, the last one short), cut by --size to one band, with the grid.
TEST_F(VantileArtTest, RenderDrawsThePictureAtItsSize) {
  std::string text;
  for (int row = 0; row < 60; ++row) {
    // Every row in other colours, with characters up to column 89.
    text += "\x03" + std::to_string(row % 16) + "," + std::to_string((row / 4 + 3) % 16) +
            std::string(size_t(row % 7), ' ') + "#ab" + std::string(size_t(row), '.') +
            std::string(size_t(std::max(0, 89 - row - 3 - row % 7)), ' ') + "|\r\n";
  }
  const fs::path art = Put("art.txt", text);
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;

  const struct {
    std::vector<std::string> Options;
    int Cols;
    int Rows;
  } cases[] = {
      {{}, 90, 60},
      {{"--grid"}, 90, 60},
      {{"--size", "20x10"}, 20, 10},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"render", art.string(), (dir / "out.png").string()};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const Result result = Run(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
    const auto png = DecodePng(ReadBytes(dir / "out.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, c.Cols * 8);
    EXPECT_EQ(png->Height, c.Rows * 16);

    ArtBuffer = TArtPicture(c.Cols, c.Rows);
    ReadArtFile(art, c.Cols == 90 ? Sizing::ToText : Sizing::Fixed);
    ASSERT_EQ(ArtBuffer.Cols(), c.Cols);
    ASSERT_EQ(ArtBuffer.Rows(), c.Rows);
    const bool grid = !c.Options.empty() && c.Options[0] == "--grid";
    const PixelImage want = PaintPicture(ArtBuffer, *font, ArtPalette, CanvasColors{}, grid, 1);
    ASSERT_EQ(png->Rgb.size(), want.Pixels.size());
    int differing = 0;
    for (size_t i = 0; i < want.Pixels.size(); ++i) {
      differing += png->Rgb[i] != (want.Pixels[i] & 0xFFFFFF);
    }
    EXPECT_EQ(differing, 0) << (c.Options.empty() ? "" : c.Options[0]);
  }
}

// A UTF-8 file draws its blocks: an upper half in red over navy.
TEST_F(VantileArtTest, RenderDrawsUnicodeBlocks) {
  const fs::path art = Put("blocks.txt",
                           "\x03"
                           "04,02\xe2\x96\x80\r\n");
  ASSERT_EQ(Run({"render", art.string(), (dir / "out.png").string()}).Status, 0);
  const auto png = DecodePng(ReadBytes(dir / "out.png"));
  ASSERT_TRUE(png);
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(png->At(3, y), y < 8 ? 0xFF0000u : 0x000080u) << y;
  }
}

// A cell with an extended colour prints its two IRC numbers in decimal; the others as before.
TEST_F(VantileArtTest, CellsOfTheExtendedColours) {
  const fs::path art = Put("art.txt",
                           "\x03"
                           "52,01A\x03"
                           "04,98\xe2\x96\x88\x03"
                           "04,12x\r\n");
  EXPECT_EQ(Run({"cells", art.string()}).Out,
            CellsOf({{0, 0, "{52,1}41"}, {1, 0, "{4,98}+2588"}, {2, 0, "9c78"}}));
  // ANSI art's 256 colours: the nearest of 16 unless --colours 99 asks for the nearest of 99.
  const fs::path ansi = Put("art.ans", "\x1b[38;5;208;48;5;236mA");
  EXPECT_EQ(Run({"cells", ansi.string()}).Out, CellsOf({{0, 0, "b041"}}, "7020"));
  EXPECT_EQ(Run({"cells", ansi.string(), "--colours", "99"}).Out,
            CellsOf({{0, 0, "{53,91}41"}}, "7020"));
  EXPECT_EQ(Run({"cells", "--colours=16", ansi.string()}).Out, CellsOf({{0, 0, "b041"}}, "7020"));
  const fs::path out = dir / "out.txt";
  ASSERT_EQ(Run({"convert", ansi.string(), out.string(), "--colours", "99"}).Status, 0);
  EXPECT_EQ(ReadBytes(out),
            "\x03"
            "53,91A\r\n");
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"cells", ansi.string(), "--colours", "256"},
        {"cells", ansi.string(), "--colours"},
        {"show", ansi.string(), "--palette", "vga"},
        {"cells", ansi.string(), "--palette", "mirc"}}) {
    EXPECT_EQ(Run(wrong).Status, 2) << wrong[2] << " " << wrong.back();
  }
}

// The palettes differ in the 16 only: olive is orange in mIRC's; 52 is mIRC's red in both.
TEST_F(VantileArtTest, RenderAndShowTakeThePalette) {
  const fs::path art = Put("art.txt",
                           "\x03"
                           "07,07x\x03"
                           "52,52x\r\n");
  const struct {
    std::vector<std::string> Options;
    uint32_t Olive;
    const char* ShownOlive;
  } cases[] = {{{}, 0x808000, "128;128;0"},
               {{"--palette", "classic"}, 0x808000, "128;128;0"},
               {{"--palette", "mirc"}, 0xFC7F00, "252;127;0"},
               {{"--palette=mIRC"}, 0xFC7F00, "252;127;0"}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"render", art.string(), (dir / "out.png").string()};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    ASSERT_EQ(Run(args).Status, 0);
    const auto png = DecodePng(ReadBytes(dir / "out.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->At(3, 3), c.Olive);
    EXPECT_EQ(png->At(8 + 3, 3), 0xFF0000u);
    std::vector<std::string> show{"show", art.string()};
    show.insert(show.end(), c.Options.begin(), c.Options.end());
    const Result shown = Run(show);
    EXPECT_NE(shown.Out.find(std::string("\x1b[48;2;") + c.ShownOlive + "m"), std::string::npos)
        << shown.Out;
    EXPECT_NE(shown.Out.find("\x1b[48;2;255;0;0m"), std::string::npos);
  }
}

// convert writes HTML and PNG by the name's extension or by --format: the trimmed region's cells
// come back from the page, and the PNG holds render's pixels of that region.
TEST_F(VantileArtTest, ConvertWritesHtmlAndPngOfTheRegion) {
  const fs::path art = Put("art.txt",
                           "\r\n"
                           "  \x03"
                           "04,02a<\x03"
                           "00,04&\r\n"
                           "   \x03"
                           "09,01b\r\n");  // the region is columns 2-4 of rows 1-2
  ASSERT_EQ(Run({"render", art.string(), (dir / "whole.png").string()}).Status, 0);
  const auto whole = DecodePng(ReadBytes(dir / "whole.png"));
  ASSERT_TRUE(whole);
  const struct {
    std::vector<std::string> Args;
    fs::path Out;
    bool Png;
  } cases[] = {
      {{"convert", art.string(), (dir / "x.png").string()}, dir / "x.png", true},
      {{"convert", art.string(), (dir / "x.HTML").string()}, dir / "x.HTML", false},
      {{"convert", art.string(), (dir / "y.txt").string(), "--format", "png"}, dir / "y.txt", true},
      {{"convert", art.string(), "-", "--format=html"}, dir / "piped", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Out.filename().string());
    const Result result = Run(c.Args, c.Args[2] == "-" ? c.Out : fs::path());
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string bytes = ReadBytes(c.Out);
    if (c.Png) {
      const auto png = DecodePng(bytes);
      ASSERT_TRUE(png);
      ASSERT_EQ(png->Width, 3 * 8);
      ASSERT_EQ(png->Height, 2 * 16);
      int differing = 0;
      for (int y = 0; y < png->Height; ++y) {
        for (int x = 0; x < png->Width; ++x)
          differing += png->At(x, y) != whole->At(16 + x, 16 + y);
      }
      EXPECT_EQ(differing, 0);
      continue;
    }
    std::string error;
    const auto cells = ParseHtmlCells(bytes, ArtPalette, error);
    ASSERT_TRUE(cells) << error;
    using P = std::vector<HtmlCell>;
    const std::vector<P> want = {
        {{palette::Red, palette::Navy, 'a'},
         {palette::Red, palette::Navy, '<'},
         {palette::White, palette::Red, '&'}},
        {{palette::Black, palette::White, ' '},
         {palette::Lime, palette::Black, 'b'},
         {palette::Black, palette::White, ' '}},
    };
    EXPECT_EQ(cells->Rows, want);
    EXPECT_NE(bytes.find("<title>art.txt</title>"), std::string::npos);
  }
}

// ANSI art without a SAUCE record wraps at 80 columns; --width reads it as wide as asked.
TEST_F(VantileArtTest, WidthReadsAnsiArtAsWideAsAsked) {
  const fs::path ans = Put("wide.ans", std::string(99, 'A') + "\r\nB\r\n");
  const fs::path txt = Put("wide.txt", std::string(99, 'A') + "\r\nB\r\n");
  const struct {
    std::vector<std::string> Args;
    const char* Region;
  } cases[] = {
      {{"region", ans.string()}, "0 0 79 2\n"},
      {{"region", ans.string(), "--width", "100"}, "0 0 98 1\n"},
      {{"region", ans.string(), "--width=50"}, "0 0 49 2\n"},
      {{"region", ans.string(), "--width", "100", "--size", "80x50"}, "0 0 79 1\n"},
      {{"region", txt.string(), "--width", "50"}, "0 0 98 1\n"},  // IRC text has no width
  };
  for (const auto& c : cases) {
    const Result result = Run(c.Args);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, c.Region) << c.Args.back();
  }
}

TEST_F(VantileArtTest, HelpForEachCommand) {
  const struct {
    std::vector<std::string> Args;
    const char* Usage;
  } cases[] = {
      {{"--help"}, "Usage: vantile-art COMMAND"},
      {{"-h"}, "Usage: vantile-art COMMAND"},
      {{"cells", "--help"},
       "Usage: vantile-art cells FILE [--size COLSxROWS] [--width COLS] [--colours 16|99]\n"},
      {{"region", "--help"},
       "Usage: vantile-art region FILE [--size COLSxROWS] [--width COLS] [--colours 16|99]\n"},
      {{"convert", "--help"},
       "Usage: vantile-art convert IN OUT [--format NAME] [--utf8] [--cp437] [--compact] "
       "[--size COLSxROWS] [--width COLS] [--colours 16|99]\n"},
      {{"show", "x", "--help"},
       "Usage: vantile-art show FILE [--palette classic|mirc] [--size COLSxROWS] [--width COLS] "
       "[--colours 16|99]\n"},
      {{"render", "--help"},
       "Usage: vantile-art render FILE PNG [--grid] [--palette classic|mirc] [--size COLSxROWS] "
       "[--width COLS] [--colours 16|99]\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.Args);
    EXPECT_EQ(result.Status, 0) << c.Args[0];
    EXPECT_EQ(result.Out.rfind(c.Usage, 0), 0u) << result.Out;
    EXPECT_EQ(result.Err, "");
    // The main help too.
    EXPECT_NE(result.Out.find("--size COLSxROWS"), std::string::npos) << result.Out;
  }
}

TEST_F(VantileArtTest, UsageErrorsExitWithTwo) {
  const fs::path art = Put("art.txt", "a");
  const std::vector<std::string> cases[] = {
      {},
      {"paint", art.string()},
      {"cells"},
      {"cells", art.string(), art.string()},
      {"convert", art.string()},
      {"region", "--verbose", art.string()},
      // Each option belongs to one command.
      {"cells", art.string(), "--utf8"},
      {"region", art.string(), "--compact"},
      {"show", art.string(), "--cp437"},
      {"render", art.string(), (dir / "out.png").string(), "--utf8"},
      {"convert", art.string(), (dir / "out.txt").string(), "--grid"},
      {"convert", art.string(), (dir / "out.txt").string(), "--format", "gif"},
      {"convert", art.string(), (dir / "out.txt").string(), "--format"},
      {"cells", art.string(), "--format", "irc"},
      {"cells", art.string(), "--width", "0"},
      {"cells", art.string(), "--width", "1001"},
      {"cells", art.string(), "--width=8x"},
      {"cells", art.string(), "--width"},
  };
  for (const auto& args : cases) {
    const Result result = Run(args);
    EXPECT_EQ(result.Status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("vantile-art --help"), std::string::npos) << result.Err;
  }
  // After "--" a name that starts with a dash is a file.
  Put("-art.txt", "a");
  const Result dashed = Run({"region", "--", (dir / "-art.txt").string()});
  EXPECT_EQ(dashed.Status, 0) << dashed.Err;
  EXPECT_EQ(dashed.Out, "0 0 0 0\n");
}

TEST_F(VantileArtTest, IoErrorsExitWithOneAndNameTheFile) {
  const fs::path art = Put("art.txt", "a");
  const fs::path missing = dir / "missing.txt";
  const fs::path no_folder = dir / "no" / "out.txt";
  const struct {
    std::vector<std::string> Args;
    fs::path Named;
  } cases[] = {
      {{"cells", missing.string()}, missing},
      {{"region", missing.string()}, missing},
      {{"show", dir.Path().string()}, dir.Path()},
      {{"convert", missing.string(), (dir / "out.txt").string()}, missing},
      {{"convert", art.string(), no_folder.string()}, no_folder},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.Args);
    EXPECT_EQ(result.Status, 1) << c.Args[0];
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(c.Named.string()), std::string::npos) << result.Err;
  }
  EXPECT_FALSE(fs::exists(dir / "out.txt"));

  const Result full = Run({"cells", art.string()}, "/dev/full");
  EXPECT_EQ(full.Status, 1);
  EXPECT_NE(full.Err.find("standard output"), std::string::npos) << full.Err;
}

}  // namespace
}  // namespace vantile
