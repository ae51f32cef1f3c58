// SPDX-License-Identifier: GPL-3.0-or-later
// Settings that say when they change: which setting took another value, and the listeners told.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "settings/settings.h"

namespace vantile {

// One field of the settings record each, in the record's order.
enum class Setting : uint8_t {
  InitialDir,
  Grid,
  AlertOW,
  Delay,
  DDEServ,
  SmartSel,
  PictureSize,
  KeepRecovery,
  Zoom,
  WindowSize,
  WindowMaximized,
  ShowTools,
  Palette,
  AnsiColors,
  FKeySets,
  CurrentFKeySet,
  CompactCodes
};

// Told once Settings holds a setting's new value. The default does nothing, so a listener
// overrides it and picks out the settings that it shows.
class SettingsListener {
 public:
  virtual ~SettingsListener() = default;
  virtual void SettingChanged(Setting) {}
};

// A listener stays registered until it is removed; it must be removed before it is destroyed.
void AddSettingsListener(SettingsListener& listener);
void RemoveSettingsListener(SettingsListener& listener);

// The settings that hold different values in the two records, in the record's order.
std::vector<Setting> ChangedSettings(const TSettings& before, const TSettings& after);

// Makes changed the Settings, then tells every listener of each setting that now holds another
// value, once each. A listener removed meanwhile is told no more.
void ApplySettings(const TSettings& changed);

// ApplySettings with one field of Settings set, for the controls that each edit one setting.
template <typename Field, typename Value>
void ApplySetting(Field TSettings::*field, Value&& value) {
  TSettings changed = Settings;
  changed.*field = std::forward<Value>(value);
  ApplySettings(changed);
}

}  // namespace vantile
