// SPDX-License-Identifier: GPL-3.0-or-later
// Real ASCII and 8-bit art reads and writes as it always did: vantile-art's cells output and
// converted file for each file of the IRC corpus match what they were before Unicode reading, but
// for the files listed with the colour-code rule that changes them. A file larger than 80 x 50
// is compared cut to that size, as pictures were then; its whole picture is the round trip's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

uint64_t Fnv1a64(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3u;
  return hash;
}

std::string Hex(uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  std::string text = out.str();
  return std::string(16 - text.size(), '0') + text;
}

// The lines of a golden file that are not comments.
std::vector<std::string> DataLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// Whether a cells output is of 80 x 50 cells: 50 lines of 80 tokens.
bool Is80x50(const std::string& cells) {
  size_t lines = 0;
  for (size_t at = 0; at < cells.size(); at = cells.find('\n', at) + 1) {
    const std::string_view line(cells.data() + at, cells.find('\n', at) - at);
    if (std::count(line.begin(), line.end(), ' ') != 79) return false;
    ++lines;
  }
  return lines == 50;
}

std::string RunArt(const std::vector<std::string>& args, const ScratchDir& dir) {
  ProgramSetup setup;
  setup.Output = StreamTo::File;
  setup.OutputFile = dir / "stdout";
  std::vector<std::string> argv{VANTILE_ART};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramResult result = RunProgram(argv, std::chrono::seconds(30), setup);
  EXPECT_EQ(result.Status, 0) << args[0] << " " << args[1];
  return ReadBytes(setup.OutputFile);
}

TEST(CorpusGoldenTest, AsciiAnd8BitFilesReadAndWriteAsBefore) {
  const fs::path corpus = fs::path(VANTILE_CORPUS_DIR) / "irc";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const fs::path golden = fs::path(VANTILE_GOLDEN_DIR);

  std::map<std::string, std::string> changed;  // file name -> why
  for (const std::string& line : DataLines(golden / "irc_corpus_changes.txt")) {
    const size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    changed[line.substr(0, colon)] = line.substr(colon + 2);
  }

  ScratchDir dir;
  const std::vector<std::string> lines = DataLines(golden / "irc_corpus.txt");
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string cells_hash, converted_hash, name;
    fields >> cells_hash >> converted_hash >> name;
    SCOPED_TRACE(name);
    const fs::path file = corpus / name;
    ASSERT_TRUE(fs::exists(file));

    std::string cells = RunArt({"cells", file.string()}, dir);
    std::vector<std::string> cut;
    if (!Is80x50(cells)) {
      cut = {"--size", "80x50"};
      cells = RunArt({"cells", file.string(), cut[0], cut[1]}, dir);
    }
    fs::remove(dir / "converted.txt");
    std::vector<std::string> convert{"convert", file.string(), (dir / "converted.txt").string()};
    convert.insert(convert.end(), cut.begin(), cut.end());
    RunArt(convert, dir);
    const bool same = Hex(Fnv1a64(cells)) == cells_hash &&
                      Hex(Fnv1a64(ReadBytes(dir / "converted.txt"))) == converted_hash;
    if (const auto why = changed.find(name); why != changed.end()) {
      EXPECT_FALSE(same) << "listed as changed by " << why->second << ", but reads as before";
    } else {
      EXPECT_TRUE(same) << "reads or writes differently from before";
    }
  }
}

}  // namespace
}  // namespace vantile
