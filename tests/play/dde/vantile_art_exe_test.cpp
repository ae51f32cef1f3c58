// SPDX-License-Identifier: GPL-3.0-or-later
// vantile-art.exe, the Windows build, converts art under Wine to the same bytes as the Linux
// vantile-art and renders it to the same pixels: the core reads and writes files alike on both
// systems, and the glyph fonts built into the Windows programs are the ones Linux reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every seventh file of both kinds of the corpus, in name order: a spread without the cost of
// starting the program under Wine for every file.
std::vector<fs::path> CorpusSample() {
  std::vector<fs::path> sample;
  for (const char* kind : {"irc", "ans"}) {
    const fs::path folder = fs::path(VANTILE_CORPUS) / kind;
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i < files.size(); i += 7) sample.push_back(files[i]);
  }
  return sample;
}

TEST(VantileArtExeTest, ConvertsTheCorpusToTheSameBytesAsTheLinuxBuild) {
  const std::vector<fs::path> sample = CorpusSample();
  if (sample.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS;
  const ScratchDir dir;
  for (const fs::path& art : sample) {
    const fs::path linux_out = dir / "linux.txt";
    const fs::path windows_out = dir / "windows.txt";
    ASSERT_EQ(RunProgram({VANTILE_ART, "convert", art.string(), linux_out.string()}, 30s).Status, 0)
        << art;
    ProgramSetup with_errors = CapturedOutput();
    with_errors.Errors = StreamTo::Output;
    const ProgramResult windows = RunProgram(
        {"wine", VANTILE_ART_EXE, "convert", art.string(), windows_out.string()}, 30s, with_errors);
    ASSERT_EQ(windows.Status, 0) << art << "\n" << windows.Out;
    EXPECT_EQ(ReadBytes(windows_out), ReadBytes(linux_out)) << art;
    EXPECT_FALSE(ReadBytes(linux_out).empty()) << art;
  }
}

// Standard output is bytes on Windows too: the cells' lines end in LF alone.
TEST(VantileArtExeTest, PrintsTheSameCellsAsTheLinuxBuild) {
  const std::vector<fs::path> sample = CorpusSample();
  if (sample.empty()) GTEST_SKIP() << "no corpus at " << VANTILE_CORPUS;
  const auto linux_cells = RunProgram({VANTILE_ART, "cells", sample.front().string()}, 30s);
  const auto windows_cells =
      RunProgram({"wine", VANTILE_ART_EXE, "cells", sample.front().string()}, 30s);
  ASSERT_EQ(windows_cells.Status, 0);
  EXPECT_EQ(windows_cells.Out, linux_cells.Out);
  EXPECT_EQ(std::count(linux_cells.Out.begin(), linux_cells.Out.end(), '\n'), 50);
}

// The console font's characters, the DOS pictures and double lines that come from Unifont, and a
// wide character, in a UTF-8 picture.
TEST(VantileArtExeTest, RendersTheSamePixelsAsTheLinuxBuild) {
  const ScratchDir dir;
  const fs::path art = dir / "glyphs.txt";
  std::ofstream(art, std::ios::binary) << "Az\x03"
                                          "4,1\u263B\u2665\u25BA\u2302\u2554\u2550\u25B2"
                                          "\u4E0B\u2500\u2588\n";
  const fs::path linux_png = dir / "linux.png";
  const fs::path windows_png = dir / "windows.png";
  ASSERT_EQ(RunProgram({VANTILE_ART, "render", art.string(), linux_png.string()}, 30s).Status, 0);
  ProgramSetup with_errors = CapturedOutput();
  with_errors.Errors = StreamTo::Output;
  const ProgramResult windows = RunProgram(
      {"wine", VANTILE_ART_EXE, "render", art.string(), windows_png.string()}, 30s, with_errors);
  ASSERT_EQ(windows.Status, 0) << windows.Out;
  EXPECT_FALSE(ReadBytes(linux_png).empty());
  EXPECT_EQ(ReadBytes(windows_png), ReadBytes(linux_png));
}

}  // namespace
}  // namespace vantile
