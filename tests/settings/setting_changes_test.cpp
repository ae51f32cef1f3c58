// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fakes/recording_settings_listener.h"

namespace vantile {
namespace {

// A record with every setting off its default, so that a test can change any one of them.
TSettings Busy() {
  TSettings settings;
  settings.InitialDir = "/art/";
  settings.Grid = true;
  settings.AlertOW = true;
  settings.Delay = "1000";
  settings.DDEServ = "mIRC";
  settings.SmartSel = true;
  settings.PictureSize = {160, 100};
  settings.KeepRecovery = true;
  settings.Zoom = 3;
  settings.WindowSize = {1000, 700};
  settings.WindowMaximized = true;
  settings.ShowTools = true;
  settings.CompactCodes = true;
  return settings;
}

// Each Change must give a value other than the one in Busy, such as Zoom from 3 to 1, or there is
// no difference to find. For a setting with several parts, one part is enough: Rows goes from 100
// to 101 while the columns stay. The entries must follow the order in which ChangedSettings
// reports, because EachFieldIsItsOwnSetting compares the whole list with its result. A new setting
// needs an entry here.
const struct {
  Setting Changed;
  std::function<void(TSettings&)> Change;
} OneChange[] = {
    {Setting::InitialDir, [](TSettings& s) { s.InitialDir = "/other/"; }},
    {Setting::Grid, [](TSettings& s) { s.Grid = false; }},
    {Setting::AlertOW, [](TSettings& s) { s.AlertOW = false; }},
    {Setting::Delay, [](TSettings& s) { s.Delay = "250"; }},
    {Setting::DDEServ, [](TSettings& s) { s.DDEServ = "weechat"; }},
    {Setting::SmartSel, [](TSettings& s) { s.SmartSel = false; }},
    {Setting::PictureSize, [](TSettings& s) { s.PictureSize.Rows = 101; }},
    {Setting::KeepRecovery, [](TSettings& s) { s.KeepRecovery = false; }},
    {Setting::Zoom, [](TSettings& s) { s.Zoom = 1; }},
    {Setting::WindowSize, [](TSettings& s) { s.WindowSize.Height = 701; }},
    {Setting::WindowMaximized, [](TSettings& s) { s.WindowMaximized = false; }},
    {Setting::ShowTools, [](TSettings& s) { s.ShowTools = false; }},
    {Setting::Palette, [](TSettings& s) { s.Palette = PaletteChoice::Mirc; }},
    {Setting::AnsiColors, [](TSettings& s) { s.AnsiColors = ColorDepth::NinetyNine; }},
    {Setting::FKeySets, [](TSettings& s) { s.FKeySets[19] = "abcdefghij"; }},
    {Setting::CurrentFKeySet, [](TSettings& s) { s.CurrentFKeySet = 7; }},
    {Setting::CompactCodes, [](TSettings& s) { s.CompactCodes = false; }},
};

class SettingChangesTest : public testing::Test {
 protected:
  // Assigned directly and not through ApplySettings, so no listener is told of the starting
  // values.
  void SetUp() override { Settings = Busy(); }
  void TearDown() override { Settings = {}; }
};

TEST_F(SettingChangesTest, EachFieldIsItsOwnSetting) {
  EXPECT_TRUE(ChangedSettings(Busy(), Busy()).empty());
  TSettings all = Busy();
  std::vector<Setting> every;
  for (const auto& c : OneChange) {
    TSettings one = Busy();
    c.Change(one);
    EXPECT_EQ(ChangedSettings(Busy(), one), std::vector<Setting>{c.Changed})
        << static_cast<int>(c.Changed);
    // The same setting must be found with old and new swapped, so a change back to the old value
    // counts too.
    EXPECT_EQ(ChangedSettings(one, Busy()), std::vector<Setting>{c.Changed})
        << static_cast<int>(c.Changed);
    // Changes pile up in this one record, while the record named one starts afresh from Busy each
    // round.
    c.Change(all);
    every.push_back(c.Changed);
  }
  EXPECT_EQ(ChangedSettings(Busy(), all), every);  // in the record's order
}

// The listeners hear of each setting that really changed, once, with Settings already holding
// every new value.
TEST_F(SettingChangesTest, ApplyingTellsTheListenersOnlyWhatChanged) {
  // Copies the global Settings at every call, which shows what a listener could read at that
  // moment and not just after all have been told.
  struct Reader : RecordingSettingsListener {
    void SettingChanged(Setting setting) override {
      RecordingSettingsListener::SettingChanged(setting);
      seen.push_back(Settings);
    }
    std::vector<TSettings> seen;
  };
  Reader first;
  RecordingSettingsListener second;
  TSettings changed = Busy();
  changed.Grid = false;
  changed.Delay = "250";
  changed.DDEServ = "mIRC";  // stored again, the same
  ApplySettings(changed);
  EXPECT_EQ(Settings, changed);
  const std::vector<Setting> told = {Setting::Grid, Setting::Delay};
  EXPECT_EQ(first.Told, told);
  EXPECT_EQ(second.Told, told);
  // Stops the test here if the count is wrong, since the next line indexes into the list.
  ASSERT_EQ(first.seen.size(), 2u);
  EXPECT_EQ(first.seen[0], changed);  // Delay already stored while Grid is told

  ApplySettings(changed);  // nothing new
  // Told keeps growing over the calls, so an unchanged list means the second call told nothing.
  EXPECT_EQ(first.Told, told);
  EXPECT_EQ(second.Told, told);
}

TEST_F(SettingChangesTest, OneSettingAtATime) {
  RecordingSettingsListener listener;
  // Of the fourteen characters the first ten are kept, and the comparison with the old "1000"
  // still finds a change.
  ApplySetting(&TSettings::Delay, std::string("12345678901234"));
  EXPECT_EQ(Settings.Delay, "1234567890");                   // the field keeps its ten characters
  ApplySetting(&TSettings::PictureSize, ArtSize{160, 100});  // as it was
  ApplySetting(&TSettings::Grid, false);
  // Told in the order of the calls, Delay first; ApplySettings with the same two changes tells
  // Grid first, in the record's order.
  EXPECT_EQ(listener.Told, (std::vector<Setting>{Setting::Delay, Setting::Grid}));
  TSettings expected = Busy();
  expected.Delay = "1234567890";
  expected.Grid = false;
  EXPECT_EQ(Settings, expected);
}

TEST_F(SettingChangesTest, RemovedListenersAreNotTold) {
  RecordingSettingsListener kept;
  RecordingSettingsListener removed;
  // Taken out before any change is applied, so it must hear nothing, while the listener beside it
  // is still told.
  RemoveSettingsListener(removed);
  TSettings changed = Busy();
  changed.Grid = false;
  ApplySettings(changed);
  EXPECT_TRUE(removed.Told.empty());
  EXPECT_EQ(kept.Told, std::vector<Setting>{Setting::Grid});
}

// A listener that removes another and itself while two changes are told hears only the first;
// the other, told after it, hears neither.
TEST_F(SettingChangesTest, AListenerRemovedWhileTheListenersAreToldHearsNoMore) {
  // Registers itself for its lifetime. As SettingChanged has already removed it, the destructor
  // removes it a second time, so RemoveSettingsListener must accept a listener that is no longer
  // registered. Other has to be set before the first change is told, because it is dereferenced
  // there.
  struct Remover : SettingsListener {
    Remover() { AddSettingsListener(*this); }
    ~Remover() override { RemoveSettingsListener(*this); }
    void SettingChanged(Setting) override {
      ++Told;
      RemoveSettingsListener(*Other);
      RemoveSettingsListener(*this);
    }
    SettingsListener* Other = nullptr;
    int Told = 0;
  };
  // Listeners are told in the order they were registered, which here is the order of these
  // declarations: one ahead of the remover and one behind it.
  RecordingSettingsListener before;
  Remover remover;
  RecordingSettingsListener after;
  remover.Other = &after;
  TSettings changed = Busy();
  changed.Grid = false;
  // The second change is what shows that the remover is gone: it would count 2 if it were still
  // called. Grid reaches before and then remover, which takes out after and itself, so SmartSel
  // reaches before alone.
  changed.SmartSel = false;
  ApplySettings(changed);
  EXPECT_EQ(before.Told, (std::vector<Setting>{Setting::Grid, Setting::SmartSel}));
  EXPECT_EQ(remover.Told, 1);
  EXPECT_TRUE(after.Told.empty());
}

}  // namespace
}  // namespace vantile
