// SPDX-License-Identifier: GPL-3.0-or-later
// The WeeChat and HexChat play scripts carry the same block of Python between marker comments.
// Each script is installed and loaded alone, so the block is copied rather than imported; this test
// keeps the two copies byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantile {
namespace {

namespace fs = std::filesystem;

const std::string EndMarker = "# --- end of shared block ---";

struct ClientScript {
  std::string Name;  // relative to the source folder
  std::string BeginMarker;
};

const ClientScript WeechatScript{"clients/weechat/vantile_play.py",
                                 "# --- shared with the HexChat script: keep identical ---"};
const ClientScript HexchatScript{"clients/hexchat/vantile_play.py",
                                 "# --- shared with the WeeChat script: keep identical ---"};

// What the block must hold, so that emptying it (or moving these out) cannot pass for equal.
const std::vector<std::string> SharedDefinitions = {
    "DEFAULT_DELAY = ",   "CP1252_HIGH = (", "def decode_line(",    "def art_lines(",
    "def refused_lines(", "def play_args(",  "def file_and_delay(",
};

// The lines strictly between the two markers.
struct SharedBlock {
  std::vector<std::string> Lines;
  int FirstLine = 0;    // the file's line number (from 1) of Lines[0]
  std::string Problem;  // why there is no block; empty when there is one
};

// Lines split at '\n' only, so that a '\r' stays visible as a difference.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string LineNumbers(const std::vector<size_t>& indices) {
  std::string text;
  for (const size_t index : indices) text += (text.empty() ? "" : ", ") + std::to_string(index + 1);
  return text;
}

SharedBlock FindSharedBlock(const std::vector<std::string>& lines,
                            const std::string& begin_marker) {
  std::vector<size_t> begins, ends;
  for (size_t index = 0; index < lines.size(); ++index) {
    if (lines[index] == begin_marker) begins.push_back(index);
    if (lines[index] == EndMarker) ends.push_back(index);
  }
  SharedBlock block;
  if (begins.size() != 1) {
    block.Problem = begins.empty()
                        ? "no line \"" + begin_marker + "\""
                        : "\"" + begin_marker + "\" on more than one line: " + LineNumbers(begins);
  } else if (ends.size() != 1) {
    block.Problem = ends.empty()
                        ? "no line \"" + EndMarker + "\""
                        : "\"" + EndMarker + "\" on more than one line: " + LineNumbers(ends);
  } else if (ends[0] < begins[0]) {
    block.Problem = "the end marker (line " + LineNumbers(ends) +
                    ") comes before the begin marker (line " + LineNumbers(begins) + ")";
  } else {
    block.Lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(begins[0]) + 1,
                       lines.begin() + static_cast<std::ptrdiff_t>(ends[0]));
    block.FirstLine = static_cast<int>(begins[0]) + 2;
  }
  return block;
}

SharedBlock ReadSharedBlock(const ClientScript& script) {
  const fs::path path = fs::path(VANTILE_SOURCE_DIR) / script.Name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, 0, "cannot read " + path.string()};
  return FindSharedBlock(SplitLines({std::istreambuf_iterator<char>(in), {}}), script.BeginMarker);
}

// Between bars, so that a trailing blank shows.
std::string Shown(const std::string& name, int line_number, const std::string& text) {
  return name + ":" + std::to_string(line_number) + " |" + text + "|\n";
}

// The lines that only one of the blocks holds, "-" for the first and "+" for the second, after
// the longest run of lines they have in common; empty when the blocks are the same.
std::string Differences(const std::string& first_name, const SharedBlock& first,
                        const std::string& second_name, const SharedBlock& second) {
  const std::vector<std::string>& a = first.Lines;
  const std::vector<std::string>& b = second.Lines;
  // common[i][j]: how many lines a[i..] and b[j..] have in common, in order.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string differences;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
      differences += "- " + Shown(first_name, first.FirstLine + static_cast<int>(i), a[i]);
      ++i;
    } else {
      differences += "+ " + Shown(second_name, second.FirstLine + static_cast<int>(j), b[j]);
      ++j;
    }
  }
  return differences;
}

TEST(ClientScriptsTest, WeechatAndHexchatScriptsShareOneBlock) {
  const SharedBlock weechat = ReadSharedBlock(WeechatScript);
  ASSERT_EQ(weechat.Problem, "") << WeechatScript.Name;
  const SharedBlock hexchat = ReadSharedBlock(HexchatScript);
  ASSERT_EQ(hexchat.Problem, "") << HexchatScript.Name;

  for (const std::string& definition : SharedDefinitions) {
    EXPECT_TRUE(
        std::any_of(weechat.Lines.begin(), weechat.Lines.end(),
                    [&](const std::string& line) { return line.rfind(definition, 0) == 0; }))
        << "the shared block of " << WeechatScript.Name << " lost \"" << definition << "\"";
  }
  const std::string differences =
      Differences(WeechatScript.Name, weechat, HexchatScript.Name, hexchat);
  EXPECT_TRUE(differences.empty())
      << "the shared blocks differ; make them the same again, client-specific code goes outside "
         "the markers:\n"
      << differences;
}

TEST(ClientScriptsTest, BlockIsTheLinesBetweenOneBeginAndOneEndMarker) {
  const std::string begin = WeechatScript.BeginMarker;
  struct Case {
    std::string Label;
    std::vector<std::string> Lines;
    std::vector<std::string> Block;
    int FirstLine;  // 0 when there is no block
    bool Found;
  };
  const std::vector<Case> cases = {
      {"both markers",
       {"import os", begin, "a = 1", "", "b = 2", EndMarker, "c"},
       {"a = 1", "", "b = 2"},
       3,
       true},
      {"empty block", {begin, EndMarker}, {}, 2, true},
      {"begin marker missing", {"a = 1", EndMarker}, {}, 0, false},
      {"end marker missing", {begin, "a = 1"}, {}, 0, false},
      {"no markers", {"a = 1"}, {}, 0, false},
      {"the other script's begin marker",
       {HexchatScript.BeginMarker, "a", EndMarker},
       {},
       0,
       false},
      {"begin marker with a trailing blank", {begin + " ", "a", EndMarker}, {}, 0, false},
      {"begin marker with a CR", {begin + "\r", "a", EndMarker}, {}, 0, false},
      {"end before begin", {EndMarker, "a", begin}, {}, 0, false},
      {"two begin markers", {begin, "a", begin, "b", EndMarker}, {}, 0, false},
      {"two end markers", {begin, "a", EndMarker, "b", EndMarker}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const SharedBlock block = FindSharedBlock(c.Lines, begin);
    EXPECT_EQ(block.Problem.empty(), c.Found) << block.Problem;
    EXPECT_EQ(block.Lines, c.Block);
    EXPECT_EQ(block.FirstLine, c.FirstLine);
  }
}

TEST(ClientScriptsTest, DifferencesNameOnlyTheLinesThatDiffer) {
  const SharedBlock base{{"def f():", "    return 1", "", "x = 2"}, 10, ""};
  struct Case {
    std::string Label;
    SharedBlock Other;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"the same lines", {base.Lines, 40, ""}, ""},
      {"one line changed",
       {{"def f():", "    return 2", "", "x = 2"}, 40, ""},
       "- w:11 |    return 1|\n+ h:41 |    return 2|\n"},
      {"one line more, the rest shifted",
       {{"import os", "def f():", "    return 1", "", "x = 2"}, 40, ""},
       "+ h:40 |import os|\n"},
      {"one line less", {{"def f():", "    return 1", "x = 2"}, 40, ""}, "- w:12 ||\n"},
      {"a trailing blank",
       {{"def f(): ", "    return 1", "", "x = 2"}, 40, ""},
       "- w:10 |def f():|\n+ h:40 |def f(): |\n"},
      {"a CR at the end",
       {{"def f():", "    return 1", "", "x = 2\r"}, 40, ""},
       "- w:13 |x = 2|\n+ h:43 |x = 2\r|\n"},
      {"nothing in common",
       {{"y = 3"}, 40, ""},
       "- w:10 |def f():|\n- w:11 |    return 1|\n- w:12 ||\n- w:13 |x = 2|\n+ h:40 |y = 3|\n"},
      {"empty",
       {{}, 40, ""},
       "- w:10 |def f():|\n- w:11 |    return 1|\n- w:12 ||\n- w:13 |x = 2|\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(Differences("w", base, "h", c.Other), c.Expected);
  }
}

}  // namespace
}  // namespace vantile
