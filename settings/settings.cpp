// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the settings record.
#include "settings/settings.h"

#include <optional>

#include "model/utf8.h"
#include "platform/cell_viewport.h"
#include "settings/app_dir.h"

namespace vantile {

// The program's one settings record, filled from the INI file by LoadSettings and written back
// entry by entry by SaveSettings. SettingsFromIni and SettingsEntries are the two directions of
// the same mapping, so key names and value forms have to agree between them. Text that does not
// parse falls back to a default and does not stop the loading.
TSettings Settings;

namespace {

std::string BoolText(bool value) { return value ? "1" : "0"; }

// A zoom the canvas has, as one digit; anything else is none.
int ZoomFromText(std::string_view text) {
  // Compares characters, which works only while MaxZoom is a single digit. An empty text or "10"
  // fails the length test and gives MinZoom.
  if (text.size() == 1 && text[0] >= '0' + MinZoom && text[0] <= '0' + MaxZoom) {
    return text[0] - '0';
  }
  return MinZoom;
}

// Width x height of a window, each of one to five digits; nullopt for anything else.
std::optional<ClientSize> ParseClientSize(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<int> {
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow an int.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  // Splits at the first "x": "800x600" gives 800 and 600, while in "800x600x2" the height part is
  // "600x2" and fails on its "x". Zero passes as a number.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = number(text.substr(0, x));
  const auto height = number(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ClientSize{*width, *height};
}

// The number in "FKeySet7".
std::string FKeySetName(int index) { return "FKeySet" + std::to_string(index + 1); }

int FKeySetNumberFromText(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    // The size test comes before the multiplication, so a long run of digits cannot overflow: with
    // twenty sets, "999" goes 9, 99 and then returns 1 at the third digit.
    if (c < '0' || c > '9' || value > FKeySetCount) return 1;
    value = value * 10 + (c - '0');
  }
  // An empty text leaves value at 0 and so gives set 1, as "0" and "21" do.
  return value >= 1 && value <= FKeySetCount ? value : 1;
}

}  // namespace

const FKeySetTexts& DefaultFKeySets() {
  static const FKeySetTexts sets{
      "░▒▓█▀▄▌▐■·",  // 1
      "┌┐└┘─│├┤┬┴",  // 2
      "╔╗╚╝═║╠╣╦╩",  // 3
      "╒╕╘╛═│╞╡╤╧",  // 4
      "╓╖╙╜─║╟╢╥╨",  // 5
      "┼╬╪╫╭╮╰╯╱╲",  // 6
      "▀▄▌▐▖▗▘▝▚▞",  // 7
      "▙▛▜▟▁▂▃▅▆▇",  // 8
      "←↑→↓↔↕►◄▲▼",  // 9
      "☺☻♥♦♣♠•◘○◙",  // 10
      "♂♀♪♫☼¶§▬↨∟",  // 11
      "■□▪▫●◆◇◊⌂◦",  // 12
      "◢◣◤◥▲▼◀▶△▽",  // 13
      "┏┓┗┛━┃┣┫┳┻",  // 14
      "▏▎▍▋▊▉▕▔█░",  // 15
      "÷±≥≤°∙√ⁿ²≈",  // 16
      "αßΓπΣσµτΦΘ",  // 17
      "Ωδ∞φε∩≡⌠⌡«",  // 18
      "★☆✦✧♡♢♤♧☀☁",  // 19
      "⠁⠂⠄⡀⠈⠐⠠⢀⣿⠿",  // 20
  };
  return sets;
}

// Counts decoded characters, not bytes: the ten in "┌┐└┘─│├┤┬┴" take thirty bytes.
bool IsFKeySetText(std::string_view text) {
  Utf8Decoder decoder;
  int count = 0;
  char32_t ch = 0;
  for (const char byte : text) {
    const auto step = decoder.Push(static_cast<uint8_t>(byte), ch);
    if (step == Utf8Decoder::Step::More) continue;
    if (step != Utf8Decoder::Step::Char) return false;
    // Refuses the space and the control characters, and everything from DEL up to the no-break
    // space U+00A0.
    if (ch <= U' ' || (ch >= 0x7F && ch <= 0xA0)) return false;
    ++count;
  }
  // Pending catches a text that ends in the middle of a character, which the loop alone would let
  // through.
  return !decoder.Pending() && count == FKeySetSize;
}

TSettings SettingsFromIni(const IniText& ini, std::string_view app_dir) {
  TSettings settings;
  // app_dir stands in only when the entry is missing; "InitialDir=" with nothing after it gives an
  // empty directory. The field keeps just the bytes that fit its capacity.
  settings.InitialDir = ini.ReadString(SettingsSection, "InitialDir", app_dir);
  settings.Grid = ini.ReadBool(SettingsSection, "Grid", false);
  settings.AlertOW = ini.ReadBool(SettingsSection, "AlertOW", true);
  // Kept as text, with no check here that it is a number.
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
  // Only the exact text "99" selects the larger depth. The key is spelled "AnsiColours", unlike
  // the field, and SettingsEntries has to write it the same way.
  settings.AnsiColors = ini.ReadString(SettingsSection, "AnsiColours", "") == "99"
                            ? ColorDepth::NinetyNine
                            : ColorDepth::Sixteen;
  // A set that is not ten characters the F-keys can type is the default one.
  for (int index = 0; index < FKeySetCount; ++index) {
    // A missing entry reads as the empty text, which IsFKeySetText refuses, so the set that
    // TSettings started with stays. Index 0 is read from "FKeySet1".
    const std::string text = ini.ReadString(SettingsSection, FKeySetName(index), "");
    if (IsFKeySetText(text)) settings.FKeySets[static_cast<size_t>(index)] = text;
  }
  settings.CurrentFKeySet =
      FKeySetNumberFromText(ini.ReadString(SettingsSection, "CurrentFKeySet", ""));
  // Off unless the file says so, so that saved files keep the first version's bytes.
  settings.CompactCodes = ini.ReadBool(SettingsSection, "CompactCodes", false);
  return settings;
}

std::vector<std::pair<std::string, std::string>> SettingsEntries(const TSettings& settings) {
  // In a file that lacks these entries they are added in this order, since IniText::Set puts a new
  // one after the last of its section.
  std::vector<std::pair<std::string, std::string>> entries{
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
  for (int index = 0; index < FKeySetCount; ++index) {
    entries.emplace_back(FKeySetName(index), settings.FKeySets[static_cast<size_t>(index)]);
  }
  entries.emplace_back("CurrentFKeySet", std::to_string(settings.CurrentFKeySet));
  entries.emplace_back("CompactCodes", BoolText(settings.CompactCodes));
  return entries;
}

void LoadSettings() {
  // Has to come first: both the settings file's name and the default for InitialDir come from
  // AppDir. If it throws, Settings is unchanged.
  TakeAppDir();
  // A missing or unreadable file reads as empty text, which gives every default. The record is
  // assigned directly, so no settings listener is told.
  Settings = SettingsFromIni(IniFile(SettingsFileName()).Read(), AppDir.string());
}

void SaveSettings() {
  // An empty AppDir means that LoadSettings has not taken the start directory; the file name would
  // then begin with the separator and point to the root.
  if (AppDir.empty()) return;
  IniFile file(SettingsFileName());
  for (const auto& [key, value] : SettingsEntries(Settings)) {
    // Each call reads the file again and replaces it only when this value differs. If one throws,
    // the entries before it are already on disk and the later ones are not tried.
    file.WriteString(SettingsSection, key, value);
  }
}

}  // namespace vantile
