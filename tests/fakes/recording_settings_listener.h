// SPDX-License-Identifier: GPL-3.0-or-later
// A settings listener for tests: registered while it lives, it records every setting it is told of.
#pragma once

#include <vector>

#include "settings/setting_changes.h"

namespace vantile {

class RecordingSettingsListener : public SettingsListener {
 public:
  RecordingSettingsListener() { AddSettingsListener(*this); }
  ~RecordingSettingsListener() override { RemoveSettingsListener(*this); }
  RecordingSettingsListener(const RecordingSettingsListener&) = delete;
  RecordingSettingsListener& operator=(const RecordingSettingsListener&) = delete;

  void SettingChanged(Setting setting) override { Told.push_back(setting); }

  std::vector<Setting> Told;
};

}  // namespace vantile
