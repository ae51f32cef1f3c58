// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "platform/app_error.h"
#include "settings/app_dir.h"
#include "tests/fakes/file_size_limit.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {

void PrintTo(const TSettings& s, std::ostream* out) {
  *out << "{InitialDir=" << testing::PrintToString(s.InitialDir.Str()) << " Grid=" << s.Grid
       << " AlertOW=" << s.AlertOW << " Delay=" << testing::PrintToString(s.Delay.Str())
       << " DDEServ=" << testing::PrintToString(s.DDEServ.Str()) << " SmartSel=" << s.SmartSel
       << " PictureSize=" << ArtSizeText(s.PictureSize) << " KeepRecovery=" << s.KeepRecovery
       << " Zoom=" << s.Zoom << " WindowSize=" << s.WindowSize.Width << "x" << s.WindowSize.Height
       << " WindowMaximized=" << s.WindowMaximized << " ShowTools=" << s.ShowTools
       << " Palette=" << PaletteChoiceName(s.Palette)
       << " AnsiColours=" << (s.AnsiColors == ColorDepth::NinetyNine ? 99 : 16)
       << " CurrentFKeySet=" << s.CurrentFKeySet << " CompactCodes=" << s.CompactCodes
       << " FKeySets=";
  for (const std::string& set : s.FKeySets) *out << testing::PrintToString(set) << " ";
  *out << "}";
}

namespace {

namespace fs = std::filesystem;

// The entries after AnsiColours that a file without them is saved with: the F-keys' sets, the
// set chosen and the compact colour codes. One entry a line, as the file holds them.
// clang-format off
constexpr std::array<std::string_view, 22> LaterEntries{
    "FKeySet1=░▒▓█▀▄▌▐■·",
    "FKeySet2=┌┐└┘─│├┤┬┴",
    "FKeySet3=╔╗╚╝═║╠╣╦╩",
    "FKeySet4=╒╕╘╛═│╞╡╤╧",
    "FKeySet5=╓╖╙╜─║╟╢╥╨",
    "FKeySet6=┼╬╪╫╭╮╰╯╱╲",
    "FKeySet7=▀▄▌▐▖▗▘▝▚▞",
    "FKeySet8=▙▛▜▟▁▂▃▅▆▇",
    "FKeySet9=←↑→↓↔↕►◄▲▼",
    "FKeySet10=☺☻♥♦♣♠•◘○◙",
    "FKeySet11=♂♀♪♫☼¶§▬↨∟",
    "FKeySet12=■□▪▫●◆◇◊⌂◦",
    "FKeySet13=◢◣◤◥▲▼◀▶△▽",
    "FKeySet14=┏┓┗┛━┃┣┫┳┻",
    "FKeySet15=▏▎▍▋▊▉▕▔█░",
    "FKeySet16=÷±≥≤°∙√ⁿ²≈",
    "FKeySet17=αßΓπΣσµτΦΘ",
    "FKeySet18=Ωδ∞φε∩≡⌠⌡«",
    "FKeySet19=★☆✦✧♡♢♤♧☀☁",
    "FKeySet20=⠁⠂⠄⡀⠈⠐⠠⢀⣿⠿",
    "CurrentFKeySet=1",
    "CompactCodes=0",
};
// clang-format on

// Those entries as lines of a file, each ending in eol.
std::string LaterLines(std::string_view eol) {
  std::string lines;
  for (const std::string_view entry : LaterEntries) (lines += entry) += eol;
  return lines;
}

// Each test runs in a fresh folder as the current directory, with AppDir and Settings as they are
// at process start.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.MakeCurrent();
    AppDir.clear();
    Settings = TSettings{};
  }
  // Both globals outlive the fixture, so they are reset here too, for tests in the same process
  // that do not use it.
  void TearDown() override {
    AppDir.clear();
    Settings = TSettings{};
  }

  // What LoadSettings gives without a settings file.
  static TSettings Defaults() {
    TSettings settings;
    settings.InitialDir = AppDir.string();
    settings.Grid = false;
    settings.AlertOW = true;
    settings.Delay = "1000";
    settings.DDEServ = "mIRC";
    settings.SmartSel = true;
    settings.KeepRecovery = true;
    settings.ShowTools = true;
    return settings;
  }
  fs::path IniName() const { return dir / "VANTILE1.INI"; }

  // SaveSettings's message, or "" when it finished.
  static std::string SaveMessage() {
    // Only AppError becomes text. Another exception passes through and GoogleTest reports it as a
    // failure of the test.
    try {
      SaveSettings();
    } catch (const AppError& e) {
      return e.what();
    }
    return "";
  }

  ScratchDir dir;
};

TEST_F(SettingsTest, WithoutAFileEveryEntryHasItsDefaultAndTheFileIsCreated) {
  LoadSettings();
  EXPECT_EQ(AppDir, dir.Path());
  EXPECT_EQ(Settings, Defaults());
  EXPECT_EQ(Settings.InitialDir, dir.Path().string().substr(0, 40));

  SaveSettings();
  EXPECT_EQ(ReadBytes(IniName()),
            "[Vantile 1.0 Setup]\r\nInitialDir=" + dir.Path().string().substr(0, 40) +
                "\r\nGrid=0\r\nAlertOW=1\r\nDelay=1000\r\nDDEServ=mIRC\r\n"
                "SmartSel=1\r\nPictureSize=80x50\r\nKeepRecovery=1\r\nZoom=1\r\n"
                "WindowSize=622x464\r\nWindowMaximized=0\r\nShowTools=1\r\n"
                "Palette=classic\r\nAnsiColours=16\r\n" +
                LaterLines("\r\n"));
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(SettingsTest, ALongStartDirectoryGivesItsFirstFortyCharacters) {
  // The name alone passes forty characters, so the cut happens however short the scratch folder's
  // own path is.
  const fs::path deep = dir / "a-folder-whose-name-alone-is-longer-than-forty-characters";
  fs::create_directory(deep);
  fs::current_path(deep);
  LoadSettings();
  // AppDir keeps the whole path and only InitialDir is cut. A shortened AppDir would send the save
  // to a different folder.
  ASSERT_GT(AppDir.string().size(), 40u);
  EXPECT_EQ(Settings.InitialDir, deep.string().substr(0, 40));

  SaveSettings();
  EXPECT_EQ(IniFile(deep / "VANTILE1.INI").Read().Find(SettingsSection, "InitialDir"),
            deep.string().substr(0, 40));
}

TEST_F(SettingsTest, ValuesFromTheFile) {
  const std::string long_text(60, 'x');
  const struct {
    std::string Entries;
    std::function<void(TSettings&)> Expect;
  } cases[] = {
      {"InitialDir=" + long_text, [&](TSettings& s) { s.InitialDir = long_text.substr(0, 40); }},
      {"Delay=123456789012345", [](TSettings& s) { s.Delay = "1234567890"; }},
      {"DDEServ=" + long_text, [&](TSettings& s) { s.DDEServ = long_text.substr(0, 30); }},
      {"InitialDir=\r\nDelay=\r\nDDEServ=",
       [](TSettings& s) {
         s.InitialDir = "";
         s.Delay = "";
         s.DDEServ = "";
       }},
      {"Grid=yes\r\nAlertOW=yes\r\nSmartSel=yes", [](TSettings&) {}},
      {"Grid=\r\nAlertOW=\r\nSmartSel=", [](TSettings&) {}},
      {"Grid=2", [](TSettings& s) { s.Grid = true; }},
      // Ours: a picture size, and the default for one that no picture can have.
      {"PictureSize=160x200",
       [](TSettings& s) {
         s.PictureSize = {160, 200};
       }},
      {"PictureSize=1001x50\r\n", [](TSettings&) {}},
      {"PictureSize=big", [](TSettings&) {}},
      // Ours too: the recovery copy, kept unless the file says no.
      {"KeepRecovery=0", [](TSettings& s) { s.KeepRecovery = false; }},
      {"KeepRecovery=no", [](TSettings&) {}},
      // Ours: the canvas's zoom, and none for a zoom it does not have.
      {"Zoom=3", [](TSettings& s) { s.Zoom = 3; }},
      {"Zoom= 4 ", [](TSettings& s) { s.Zoom = 4; }},
      {"Zoom=5", [](TSettings&) {}},
      {"Zoom=0", [](TSettings&) {}},
      {"Zoom=22", [](TSettings&) {}},
      {"Zoom=x", [](TSettings&) {}},
      // Ours: the window's size as it was left, and the first size for one that is no size.
      {"WindowSize=1000x700\r\nWindowMaximized=1",
       [](TSettings& s) {
         s.WindowSize = {1000, 700};
         s.WindowMaximized = true;
       }},
      {"WindowSize=300x200",
       [](TSettings& s) {
         s.WindowSize = {300, 200};
       }},
      {"WindowSize=1000", [](TSettings&) {}},
      {"WindowSize=100000x700", [](TSettings&) {}},
      {"WindowSize=-5x700", [](TSettings&) {}},
      {"WindowSize=x700", [](TSettings&) {}},
      // And whether the Tools window shows, as it does unless the file says no.
      {"ShowTools=0", [](TSettings& s) { s.ShowTools = false; }},
      {"ShowTools=", [](TSettings&) {}},
      // And the palette and ANSI art's colours, the first version's for any value not known.
      {"Palette=mirc", [](TSettings& s) { s.Palette = PaletteChoice::Mirc; }},
      {"Palette=mIRC", [](TSettings& s) { s.Palette = PaletteChoice::Mirc; }},
      {"Palette=Classic", [](TSettings&) {}},
      {"Palette=vga", [](TSettings&) {}},
      {"AnsiColours=99", [](TSettings& s) { s.AnsiColors = ColorDepth::NinetyNine; }},
      {"AnsiColours=256", [](TSettings&) {}},
      // The F-keys' sets: ten characters each, else the default set; the chosen one 1 to 20.
      {"FKeySet2=abcdefghij\r\nFKeySet20=☺☻♥♦♣♠•◘○◙\r\nCurrentFKeySet=20",
       [](TSettings& s) {
         s.FKeySets[1] = "abcdefghij";
         s.FKeySets[19] = "☺☻♥♦♣♠•◘○◙";
         s.CurrentFKeySet = 20;
       }},
      {"FKeySet1=abcdefghi", [](TSettings&) {}},
      {"FKeySet1=abcdefghijk", [](TSettings&) {}},
      {"FKeySet1=abcd efghij", [](TSettings&) {}},
      {"FKeySet1=abcd\x01fghij", [](TSettings&) {}},
      {"FKeySet1=abcd\xE2\x96"
       "fghij",
       [](TSettings&) {}},
      {"FKeySet0=abcdefghij\r\nFKeySet21=abcdefghij", [](TSettings&) {}},
      {"CurrentFKeySet=21", [](TSettings&) {}},
      {"CurrentFKeySet=0", [](TSettings&) {}},
      {"CurrentFKeySet=-3", [](TSettings&) {}},
      // The compact colour codes, off unless the file says so.
      {"CompactCodes=1", [](TSettings& s) { s.CompactCodes = true; }},
      {"CompactCodes=0", [](TSettings&) {}},
      {"CompactCodes=yes", [](TSettings&) {}},
      {"AlertOW=0x0\r\nSmartSel=0x0",
       [](TSettings& s) {
         s.AlertOW = false;
         s.SmartSel = false;
       }},
      {"Grid=$A\r\nAlertOW=-0\r\nSmartSel=+0",
       [](TSettings& s) {
         s.Grid = true;
         s.AlertOW = false;
         s.SmartSel = false;
       }},
      {"AlertOW=" + std::string(1023, '0') + "1", [](TSettings& s) { s.AlertOW = false; }},
      {" GRID = 1 \r\n\tdelay=  250  \r\nddeserv=irc client",
       [](TSettings& s) {
         s.Grid = true;
         s.Delay = "250";
         s.DDEServ = "irc client";
       }},
  };
  for (const auto& c : cases) {
    WriteBytes(IniName(), "[Vantile 1.0 Setup]\r\n" + c.Entries + "\r\n");
    LoadSettings();
    TSettings expected = Defaults();
    c.Expect(expected);
    EXPECT_EQ(Settings, expected) << c.Entries;
  }
}

TEST_F(SettingsTest, ValuesCutOnReadingAreWrittenBackCut) {
  WriteBytes(IniName(),
             "[Vantile 1.0 Setup]\r\n"
             "InitialDir=/home/someone/a/folder/deeper/than/forty/characters\r\n"
             "Grid=2\r\n"
             "AlertOW=0\r\n"
             "Delay=100000000000\r\n"
             "DDEServ=a-service-name-of-thirty-five-chars\r\n"
             "SmartSel=0\r\n");
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(ReadBytes(IniName()),
            "[Vantile 1.0 Setup]\r\n"
            "InitialDir=/home/someone/a/folder/deeper/than/forty\r\n"
            "Grid=1\r\n"
            "AlertOW=0\r\n"
            "Delay=1000000000\r\n"
            "DDEServ=a-service-name-of-thirty-five-\r\n"
            "SmartSel=0\r\n"
            "PictureSize=80x50\r\n"
            "KeepRecovery=1\r\n"
            "Zoom=1\r\n"
            "WindowSize=622x464\r\n"
            "WindowMaximized=0\r\n"
            "ShowTools=1\r\n"
            "Palette=classic\r\n"
            "AnsiColours=16\r\n" +
                LaterLines("\r\n"));
}

TEST_F(SettingsTest, OtherSectionsCommentsAndLineEndingsSurviveASave) {
  const std::string before =
      "; settings of several programs\n"
      "[Other Program]\n"
      "Delay=5\n"
      "\n"
      "[vantile 1.0 setup]\n"
      "  initialdir = /srv/art  \n"
      "; the delay is in milliseconds\n"
      "Delay=250\n"
      "Grid=1\n"
      "\n"
      "; a section for later\n"
      "[Zed]\n"
      "x=y";
  WriteBytes(IniName(), before);
  LoadSettings();
  EXPECT_EQ(Settings.InitialDir, "/srv/art");
  Settings.Delay = "300";
  SaveSettings();
  EXPECT_EQ(ReadBytes(IniName()),
            "; settings of several programs\n"
            "[Other Program]\n"
            "Delay=5\n"
            "\n"
            "[vantile 1.0 setup]\n"
            "  initialdir = /srv/art  \n"
            "; the delay is in milliseconds\n"
            "Delay=300\n"
            "Grid=1\n"
            "AlertOW=1\n"
            "DDEServ=mIRC\n"
            "SmartSel=1\n"
            "PictureSize=80x50\n"
            "KeepRecovery=1\n"
            "Zoom=1\n"
            "WindowSize=622x464\n"
            "WindowMaximized=0\n"
            "ShowTools=1\n"
            "Palette=classic\n"
            "AnsiColours=16\n" +
                LaterLines("\n") +
                "\n"
                "; a section for later\n"
                "[Zed]\n"
                "x=y");
}

// Changes made during the run reach the file in AppDir as it was at start, wherever the current
// directory has moved since.
TEST_F(SettingsTest, SavesIntoTheStartDirectoryWhatChangedDuringTheRun) {
  LoadSettings();
  fs::create_directory(dir / "elsewhere");
  fs::current_path(dir / "elsewhere");
  TSettings changed;
  changed.InitialDir = "/srv/art/";
  changed.Grid = true;
  changed.AlertOW = false;
  changed.Delay = "0";
  changed.DDEServ = "";
  changed.SmartSel = false;
  changed.Zoom = 2;
  changed.WindowSize = {1000, 700};
  changed.WindowMaximized = true;
  changed.Palette = PaletteChoice::Mirc;
  changed.AnsiColors = ColorDepth::NinetyNine;
  Settings = changed;
  SaveSettings();
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));

  Settings = TSettings{};
  fs::current_path(dir.Path());
  LoadSettings();
  EXPECT_EQ(Settings, changed);
}

// Two ways an entry cannot be written: a value the file cannot hold, and a full disk (a file size
// limit works for root too). Either way the save stops at Delay and what came before stays.
TEST_F(SettingsTest, AnEntryThatCannotBeWrittenStopsTheSaveThere) {
  const std::function<std::string()> saves[] = {
      [] {
        // A line break inside the value would split the entry into two lines of the file.
        Settings.Delay = "5\n00";
        return SaveMessage();
      },
      [this] {
        // Room for Grid and AlertOW, not for Delay.
        const FileSizeLimit limit(ReadBytes(IniName()).size() +
                                  std::string("Grid=0\r\nAlertOW=1\r\n").size());
        // The limit lasts until this function returns, so it covers the save but not the file
        // reads and writes of the loop.
        return SaveMessage();
      },
  };
  for (const auto& save : saves) {
    fs::remove(IniName());
    WriteBytes(IniName(), "[Vantile 1.0 Setup]\r\nInitialDir=/old\r\n");
    LoadSettings();
    // "/new" is as long as "/old", so replacing it does not use up the room counted for Grid and
    // AlertOW.
    Settings.InitialDir = "/new";
    EXPECT_EQ(save(), "Unable to write to " + IniName().string());
    // Entries reach the disk one by one in a fixed order, which is why InitialDir, Grid and
    // AlertOW are already there when Delay fails.
    EXPECT_EQ(ReadBytes(IniName()),
              "[Vantile 1.0 Setup]\r\nInitialDir=/new\r\nGrid=0\r\nAlertOW=1\r\n");
    EXPECT_EQ(dir.Entries(), 1);
  }
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeCreatedIsAnErrorNamingIt) {
  LoadSettings();
  // A path below a plain file cannot be opened even by root, whereas missing permissions would not
  // stop root.
  WriteBytes(dir / "plain", "not a folder");
  AppDir = dir / "plain";
  EXPECT_EQ(SaveMessage(), "Unable to write to " + (dir / "plain" / "VANTILE1.INI").string());
  EXPECT_EQ(ReadBytes(dir / "plain"), "not a folder");
}

// Without a start directory SaveSettings would write into the root.
TEST_F(SettingsTest, NothingIsSavedBeforeTheSettingsWereLoaded) {
  // The check below removes this file, so the test must not run where one already exists.
  if (fs::exists("/VANTILE1.INI")) GTEST_SKIP() << "this machine has a /VANTILE1.INI";
  SaveSettings();
  // remove returns true only if there was a file, so one call both detects a stray file and cleans
  // it up.
  const bool written = fs::remove("/VANTILE1.INI");
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.Entries(), 0);
}

}  // namespace
}  // namespace vantile
