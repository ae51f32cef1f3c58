// SPDX-License-Identifier: GPL-3.0-or-later
// What the vantile program does with its arguments, before it opens a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantile {

enum class StartAction {
  OpenEditor,   // no arguments of ours: open the window
  ShowHelp,     // --help: print the usage to standard output, exit 0
  ShowVersion,  // --version: print the version to standard output, exit 0
  UsageError,   // an argument we do not take: print Message to standard error, exit 2
};

struct StartRequest {
  StartAction Action = StartAction::OpenEditor;
  std::string Message;  // the usage error, naming the argument
};

constexpr int UsageErrorExit = 2;
constexpr int NoDisplayExit = 1;

// Reads the arguments after the program's name. The toolkit's own options (-platform NAME,
// -display NAME, -style NAME, -reverse and the like) are left for the toolkit, with their values;
// any other argument is a usage error.
StartRequest ReadCommandLine(const std::vector<std::string>& arguments);

// The text of --help and of --version.
std::string UsageText();
std::string VersionText();

// Where the window would show, from the environment: nullopt when there is a display (or a
// platform named by QT_QPA_PLATFORM), else the one line that says there is none.
std::optional<std::string> MissingDisplay(const char* qt_platform, const char* x_display,
                                          const char* wayland_display);

}  // namespace vantile
