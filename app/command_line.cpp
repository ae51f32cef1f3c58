// SPDX-License-Identifier: GPL-3.0-or-later
// The vantile program's arguments and the text it prints for them.
#include "app/command_line.h"

#include <algorithm>
#include <array>

namespace vantile {
namespace {

// The options that QGuiApplication and QApplication read from the command line themselves.
constexpr std::array<std::string_view, 13> ToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
// These take no value, so ReadCommandLine steps over the one argument alone. A switch put in the
// list above would swallow the argument after it, and an option with a value put here would have
// that value refused as a file.
constexpr std::array<std::string_view, 5> ToolkitSwitches = {"reverse", "widgetcount", "nograb",
                                                             "dograb", "sync"};

// A toolkit option's name without its dashes (Qt takes "-style" and "--style" alike), or empty.
std::string_view ToolkitName(std::string_view argument) {
  // A lone "-" has no name. The empty result matches neither list, so "-" ends up as an unknown
  // option.
  if (argument.size() < 2 || argument[0] != '-') return {};
  // "--style=fusion" loses two characters and is cut at the '=' to give "style". Without an '=',
  // find returns npos and substr keeps the whole rest. The view points into the caller's string
  // and must not outlive it.
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument.substr(0, argument.find('='));
}

template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Arguments are taken from left to right and the first one that is not the toolkit's decides:
// "--help --bad" shows the help, "--bad --help" is a usage error.
StartRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") return {StartAction::ShowHelp, {}};
    if (argument == "--version") return {StartAction::ShowVersion, {}};
    const std::string_view name = ToolkitName(argument);
    if (Holds(ToolkitSwitches, name)) continue;
    if (Holds(ToolkitOptionsWithValue, name)) {
      // With "-style=fusion" the value is in the same argument, so nothing more is skipped.
      if (argument.find('=') != std::string::npos) continue;
      // Steps over the value without looking at it, even when it starts with a dash: in "-style
      // --help" the second argument is the style's value and no help is shown.
      if (++i < arguments.size()) continue;
      return {StartAction::UsageError, "option " + argument + " needs a value"};
    }
    // An empty argument has no first character to test and falls through to the message about
    // files.
    if (!argument.empty() && argument[0] == '-') {
      return {StartAction::UsageError, "unknown option " + argument};
    }
    return {StartAction::UsageError, "vantile opens no file from its command line: " + argument +
                                         " (pick a file in the window's file list)"};
  }
  // With no arguments, or the toolkit's alone, the defaults stand: OpenEditor and no message.
  return {};
}

std::string UsageText() {
  return "Usage: vantile [--help | --version]\n"
         "Vantile is an editor for IRC colour text art: pictures of character cells in IRC\n"
         "colours, saved as text with IRC colour codes (8-bit or UTF-8), loaded from such\n"
         "text and from ANSI art, and played into an IRC channel through your IRC client.\n"
         "\n"
         "Started from a terminal, vantile keeps its files in the folder it starts in (the\n"
         "desktop menu's entry starts it in ~/.local/share/vantile):\n"
         "  VANTILE1.INI       the settings, written when the program ends\n"
         "  intro              a picture loaded at start when it is there\n"
         "  ~vantile.tmp       the play file that Play hands the IRC client\n"
         "  ~vantile.recover   the recovery copy of a picture that no file holds\n"
         "\n"
         "The toolkit's own options (-platform NAME, -display NAME, -style NAME, ...) go\n"
         "to the toolkit.\n"
         "\n"
         "The manual: man vantile; man vantile-art for the companion that prints, converts\n"
         "and renders art files without a window.\n"
         "Exit status: 0 ended, 1 no display to show the window on, 2 a usage error.\n";
}

// VANTILE_VERSION has to be a string literal, as the three pieces are joined when compiling.
std::string VersionText() { return "vantile " VANTILE_VERSION "\n"; }

std::optional<std::string> MissingDisplay(const char* qt_platform, const char* x_display,
                                          const char* wayland_display) {
  // getenv gives null for a variable that is not set; one set to "" counts as missing too.
  const auto set = [](const char* value) { return value && *value; };
  if (set(qt_platform) || set(x_display) || set(wayland_display)) return std::nullopt;
  return "vantile: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
         "start it in a desktop session";
}

}  // namespace vantile
