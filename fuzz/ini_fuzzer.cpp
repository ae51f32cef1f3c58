// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file: reading never fails, every text fits its field, and writing the
// record back into those bytes reads back the same record and is stable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/settings.h"

namespace {

using vantile::IniText;
using vantile::TSettings;

constexpr std::string_view FuzzAppDir = "/home/someone/a/start/folder/of/more/than/forty";

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

IniText WithSettings(IniText ini, const TSettings& settings) {
  for (const auto& [key, value] : vantile::SettingsEntries(settings)) {
    // Whatever a file gave can be written back.
    Check(IniText::CanHold(vantile::SettingsSection, key, value));
    ini.Set(vantile::SettingsSection, key, value);
  }
  return ini;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniText ini(std::string(reinterpret_cast<const char*>(data), size));
  const TSettings read = vantile::SettingsFromIni(ini, FuzzAppDir);
  Check(read.InitialDir.size() <= 40 && read.Delay.size() <= 10 && read.DDEServ.size() <= 30);
  Check(ini.ReadString("Other", "Delay", "").size() <= vantile::MaxIniValue);

  // A value cut inside the field may end in blanks, which the file does not keep.
  const IniText written = WithSettings(ini, read);
  const TSettings reread = vantile::SettingsFromIni(written, FuzzAppDir);
  Check(reread.InitialDir == vantile::TrimBlanks(read.InitialDir));
  Check(reread.Delay == vantile::TrimBlanks(read.Delay));
  Check(reread.DDEServ == vantile::TrimBlanks(read.DDEServ));
  Check(reread.Grid == read.Grid && reread.AlertOW == read.AlertOW &&
        reread.SmartSel == read.SmartSel);
  Check(WithSettings(written, reread).Bytes() == written.Bytes());
  return 0;
}
