// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the settings record.
#include "settings/settings.h"

#include "settings/app_dir.h"

namespace vantile {

TSettings Settings;

namespace {

std::string BoolText(bool value) { return value ? "1" : "0"; }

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
