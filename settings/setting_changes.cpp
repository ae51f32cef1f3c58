// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the settings' listeners what changed.
#include "settings/setting_changes.h"

#include <algorithm>

namespace vantile {
namespace {

// ApplySettings compares a new record with the global Settings, stores it and then goes through
// this list. The pointers are not owned, and their order here is the order in which listeners are
// told.
std::vector<SettingsListener*> settings_listeners;

bool Registered(const SettingsListener* listener) {
  return std::find(settings_listeners.begin(), settings_listeners.end(), listener) !=
         settings_listeners.end();
}

}  // namespace

void AddSettingsListener(SettingsListener& listener) { settings_listeners.push_back(&listener); }

void RemoveSettingsListener(SettingsListener& listener) {
  // Erases every entry with this address; for a listener that is not registered nothing happens.
  settings_listeners.erase(
      std::remove(settings_listeners.begin(), settings_listeners.end(), &listener),
      settings_listeners.end());
}

std::vector<Setting> ChangedSettings(const TSettings& before, const TSettings& after) {
  std::vector<Setting> changed;
  const auto compare = [&](Setting setting, const auto& old_value, const auto& new_value) {
    if (!(old_value == new_value)) changed.push_back(setting);
  };
  // Each field needs its own line here: one left out would still be stored by ApplySettings, but
  // no listener would hear of it.
  compare(Setting::InitialDir, before.InitialDir, after.InitialDir);
  compare(Setting::Grid, before.Grid, after.Grid);
  compare(Setting::AlertOW, before.AlertOW, after.AlertOW);
  compare(Setting::Delay, before.Delay, after.Delay);
  compare(Setting::DDEServ, before.DDEServ, after.DDEServ);
  compare(Setting::SmartSel, before.SmartSel, after.SmartSel);
  compare(Setting::PictureSize, before.PictureSize, after.PictureSize);
  compare(Setting::KeepRecovery, before.KeepRecovery, after.KeepRecovery);
  compare(Setting::Zoom, before.Zoom, after.Zoom);
  compare(Setting::WindowSize, before.WindowSize, after.WindowSize);
  compare(Setting::WindowMaximized, before.WindowMaximized, after.WindowMaximized);
  compare(Setting::ShowTools, before.ShowTools, after.ShowTools);
  compare(Setting::Palette, before.Palette, after.Palette);
  compare(Setting::AnsiColors, before.AnsiColors, after.AnsiColors);
  compare(Setting::FKeySets, before.FKeySets, after.FKeySets);
  compare(Setting::CurrentFKeySet, before.CurrentFKeySet, after.CurrentFKeySet);
  compare(Setting::CompactCodes, before.CompactCodes, after.CompactCodes);
  return changed;
}

void ApplySettings(const TSettings& changed) {
  // Compared before the assignment below; afterwards both records would be equal and the list
  // empty. With only Grid turned on, it holds just Setting::Grid.
  const std::vector<Setting> settings = ChangedSettings(Settings, changed);
  Settings = changed;
  // A listener may remove itself or another while it is told.
  const std::vector<SettingsListener*> listeners = settings_listeners;
  for (const Setting setting : settings) {
    // All listeners hear of one setting before the next one's turn. One added during the telling
    // is not in the copy and first hears of a later change.
    for (SettingsListener* listener : listeners) {
      // Looks the address up without using the object, so a listener removed and destroyed by an
      // earlier call is skipped.
      if (Registered(listener)) listener->SettingChanged(setting);
    }
  }
}

}  // namespace vantile
