// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vantile {
namespace {

using ::testing::HasSubstr;

// One command line and what reading it must give. An empty MessagePart asks nothing of the
// message, since every string contains the empty one.
struct CommandLineCase {
  std::vector<std::string> Arguments;
  StartAction Action;
  std::string MessagePart;  // of a usage error's message
};

TEST(CommandLine, ReadsItsOptionsAndLeavesTheToolkitsAlone) {
  const std::vector<CommandLineCase> cases = {
      {{}, StartAction::OpenEditor, ""},
      {{"--help"}, StartAction::ShowHelp, ""},
      {{"-h"}, StartAction::ShowHelp, ""},
      {{"--version"}, StartAction::ShowVersion, ""},
      {{"-platform", "offscreen", "--version"}, StartAction::ShowVersion, ""},
      {{"-platform", "offscreen"}, StartAction::OpenEditor, ""},
      {{"--style=fusion", "-reverse"}, StartAction::OpenEditor, ""},
      {{"-display", ":3"}, StartAction::OpenEditor, ""},
      // The value of a toolkit option is not read as an option of ours.
      {{"-qwindowtitle", "--bogus"}, StartAction::OpenEditor, ""},
      {{"-platform"}, StartAction::UsageError, "-platform needs a value"},
      {{"--bogus"}, StartAction::UsageError, "unknown option --bogus"},
      {{"-x", "--help"}, StartAction::UsageError, "unknown option -x"},
      {{"sunset.txt"}, StartAction::UsageError, "sunset.txt"},
  };
  // The trace adds the arguments to a failure's output, which would otherwise not tell which row
  // of the table failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Arguments));
    const StartRequest request = ReadCommandLine(c.Arguments);
    EXPECT_EQ(request.Action, c.Action);
    EXPECT_THAT(request.Message, HasSubstr(c.MessagePart));
  }
}

TEST(CommandLine, HelpNamesTheFilesItKeepsAndTheManual) {
  const std::string usage = UsageText();
  for (const char* part : {"Usage: vantile", "folder it starts in", "VANTILE1.INI", "~vantile.tmp",
                           "~vantile.recover", "man vantile", "Exit status"}) {
    EXPECT_THAT(usage, HasSubstr(part));
  }
  // Takes the text line by line: end - start is a line's length in bytes without its line feed,
  // and the next line starts one past it. For "ab\ncd\n" the lengths are 2 - 0 and 5 - 3. Text
  // after the last line feed would not be measured.
  for (size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
  // The macro has to be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(VersionText(), "vantile " VANTILE_TEST_VERSION "\n");
}

// A result holds the message for a missing display, and an empty one means that a display was
// named. Any one of the three arguments is enough, while an empty second or third counts like a
// null one.
TEST(CommandLine, NoDisplayWithoutAnyOfTheThree) {
  EXPECT_THAT(MissingDisplay(nullptr, nullptr, nullptr).value_or(""), HasSubstr("no display"));
  EXPECT_TRUE(MissingDisplay(nullptr, "", "").has_value());
  EXPECT_FALSE(MissingDisplay(nullptr, ":0", nullptr));
  EXPECT_FALSE(MissingDisplay(nullptr, nullptr, "wayland-0"));
  EXPECT_FALSE(MissingDisplay("offscreen", nullptr, nullptr));
}

}  // namespace
}  // namespace vantile
