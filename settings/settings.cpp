// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the settings record.
#include "settings/settings.h"

#include <optional>

#include "platform/cell_viewport.h"
#include "settings/app_dir.h"

namespace vantile {

TSettings Settings;

namespace {

std::string BoolText(bool value) { return value ? "1" : "0"; }

// A zoom the canvas has, as one digit; anything else is none.
int ZoomFromText(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' + MinZoom && text[0] <= '0' + MaxZoom) {
    return text[0] - '0';
  }
  return MinZoom;
}

// Width x height of a window, each of one to five digits; nullopt for anything else.
std::optional<ClientSize> ParseClientSize(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = number(text.substr(0, x));
  const auto height = number(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ClientSize{*width, *height};
}

}  // namespace

TSettings SettingsFromIni(const IniText& ini, std::string_view app_dir) {
  TSettings settings;
  settings.InitialDir = ini.ReadString(SettingsSection, "InitialDir", app_dir);
  settings.Grid = ini.ReadBool(SettingsSection, "Grid", false);
  settings.AlertOW = ini.ReadBool(SettingsSection, "AlertOW", true);
  settings.Delay = ini.ReadString(SettingsSection, "Delay", "1000");
  settings.DDEServ = ini.ReadString(SettingsSection, "DDEServ", "mIRC");
  settings.SmartSel = ini.ReadBool(SettingsSection, "SmartSel", true);
  // Ours, after the six entries of the first version: a file without it, or with a size no picture
  // can have, gives 80 x 50.
  settings.PictureSize =
      ParseArtSize(ini.ReadString(SettingsSection, "PictureSize", "")).value_or(ArtSize{});
  settings.KeepRecovery = ini.ReadBool(SettingsSection, "KeepRecovery", true);
  settings.Zoom = ZoomFromText(ini.ReadString(SettingsSection, "Zoom", ""));
  settings.WindowSize =
      ParseClientSize(ini.ReadString(SettingsSection, "WindowSize", "")).value_or(ClientSize{});
  settings.WindowMaximized = ini.ReadBool(SettingsSection, "WindowMaximized", false);
  settings.ShowTools = ini.ReadBool(SettingsSection, "ShowTools", true);
  // A name or a number this version does not know gives the first version's colours.
  settings.Palette = ParsePaletteChoice(ini.ReadString(SettingsSection, "Palette", ""))
                         .value_or(PaletteChoice::Classic);
  settings.AnsiColors = ini.ReadString(SettingsSection, "AnsiColours", "") == "99"
                            ? ColorDepth::NinetyNine
                            : ColorDepth::Sixteen;
  return settings;
}

std::vector<std::pair<std::string_view, std::string>> SettingsEntries(const TSettings& settings) {
  return {
      {"InitialDir", settings.InitialDir.Str()},
      {"Grid", BoolText(settings.Grid)},
      {"AlertOW", BoolText(settings.AlertOW)},
      {"Delay", settings.Delay.Str()},
      {"DDEServ", settings.DDEServ.Str()},
      {"SmartSel", BoolText(settings.SmartSel)},
      {"PictureSize", ArtSizeText(settings.PictureSize)},
      {"KeepRecovery", BoolText(settings.KeepRecovery)},
      {"Zoom", std::to_string(settings.Zoom)},
      {"WindowSize", std::to_string(settings.WindowSize.Width) + "x" +
                         std::to_string(settings.WindowSize.Height)},
      {"WindowMaximized", BoolText(settings.WindowMaximized)},
      {"ShowTools", BoolText(settings.ShowTools)},
      {"Palette", std::string(PaletteChoiceName(settings.Palette))},
      {"AnsiColours", settings.AnsiColors == ColorDepth::NinetyNine ? "99" : "16"},
  };
}

void LoadSettings() {
  TakeAppDir();
  Settings = SettingsFromIni(IniFile(SettingsFileName()).Read(), AppDir.string());
}

void SaveSettings() {
  if (AppDir.empty()) return;
  IniFile file(SettingsFileName());
  for (const auto& [key, value] : SettingsEntries(Settings)) {
    file.WriteString(SettingsSection, key, value);
  }
}

}  // namespace vantile
