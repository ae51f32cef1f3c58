// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record, its one instance and the settings file it is read from and written to.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/art_buffer.h"
#include "model/color_codes.h"
#include "model/palette.h"
#include "settings/fixed_text.h"
#include "settings/ini_file.h"

namespace vantile {

// The main window's client area in pixels; the default is the size it first opens with.
struct ClientSize {
  int Width = 622;
  int Height = 464;

  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// The F-keys' sets of characters: F1 to F10 type the ten characters of the chosen one.
inline constexpr int FKeySetCount = 20;
inline constexpr int FKeySetSize = 10;
using FKeySetTexts = std::array<std::string, FKeySetCount>;

// The sets a settings file without them gives, as UTF-8: set 1 the blocks and shades, then the
// box-drawing lines (single, double, mixed), the half and quarter blocks, arrows, the card-suit
// and face pictures of CP437, and more of what art is made of.
const FKeySetTexts& DefaultFKeySets();

// Whether text can be a set: ten characters in UTF-8, none of them a control code or a blank
// (which the settings file would lose at a value's ends).
bool IsFKeySetText(std::string_view text);

// Each field has its Setting (setting_changes.h), so that its listeners hear when it changes.
struct TSettings {
  FixedText<40> InitialDir;      // the folder the file panel shows at start
  bool Grid = false;             // draw the separators between the canvas's cells
  bool AlertOW = false;          // ask before Save As overwrites a file
  FixedText<10> Delay;           // the play command's delay, as typed
  FixedText<30> DDEServ;         // the IRC client's DDE service name
  bool SmartSel = false;         // choose the region to save and play automatically
  ArtSize PictureSize;           // of the start-up picture and of Start New's
  bool KeepRecovery = false;     // keep a recovery copy of the changes not saved
  int Zoom = 1;                  // how many times its size the canvas draws each cell, 1 to 4
  ClientSize WindowSize;         // as the main window was left, its normal size when maximised
  bool WindowMaximized = false;  // and whether it was left maximised
  bool ShowTools = false;        // show the Tools window
  PaletteChoice Palette = PaletteChoice::Classic;  // the colours the 16 indexes are drawn in
  ColorDepth AnsiColors = ColorDepth::Sixteen;     // what ANSI art's 256 and 24-bit colours become
  FKeySetTexts FKeySets = DefaultFKeySets();       // the F-keys' sets, each IsFKeySetText
  int CurrentFKeySet = 1;                          // the set F1 to F10 type, 1 to FKeySetCount
  bool CompactCodes = false;  // Save As and Play write the compact colour codes (art_writer.h)

  friend bool operator==(const TSettings&, const TSettings&) = default;
};

// Empty texts, false, an 80 x 50 picture, no zoom, the first window size, the first version's
// colours and the default F-key sets until LoadSettings runs.
extern TSettings Settings;

inline constexpr std::string_view SettingsSection = "Vantile 1.0 Setup";

// Takes AppDir from the current directory and fills Settings from the settings file; a missing
// file, section or entry gives the defaults.
void LoadSettings();

// Writes the entries into the settings file in AppDir, one after the other. Throws AppError
// "Unable to write to <file>" at the first entry that cannot be written; those before it stay
// written. Does nothing while no AppDir was taken, so that a failed start never writes a file
// elsewhere.
void SaveSettings();

// The record as the settings file's text gives it, app_dir being the default InitialDir.
TSettings SettingsFromIni(const IniText& ini, std::string_view app_dir);

// The entries SaveSettings writes, in their order: names and values as the file holds them.
std::vector<std::pair<std::string, std::string>> SettingsEntries(const TSettings& settings);

}  // namespace vantile
