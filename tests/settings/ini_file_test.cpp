// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/app_error.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

TEST(IniTextTest, FindsEntriesTheWayTheProfileFunctionsDo) {
  const IniText ini(
      "; written by hand\r\n"
      "stray=before any section\r\n"
      "[Other]\r\n"
      "Delay=1\r\n"
      "  [ Vantile 1.0 Setup ]  ; the program's own\r\n"
      "\tdelay \t=  250 \t\r\n"
      "Grid\r\n"
      ";DDEServ=commented out\r\n"
      "DDEServ=\r\n"
      "delay=a second entry\r\n"
      "Path=a=b\r\n"
      "[vantile 1.0 setup]\r\n"
      "SmartSel=in the second section of that name\r\n"
      "[Last]\n"
      "x = y");
  const struct {
    const char* Section;
    const char* Key;
    std::optional<std::string> Value;
  } cases[] = {
      {"Vantile 1.0 Setup", "Delay", "250"},
      {"VANTILE 1.0 SETUP", "DELAY", "250"},
      {" Vantile 1.0 Setup ", " Delay\t", "250"},
      {"Vantile 1.0 Setup", "DDEServ", ""},
      {"Vantile 1.0 Setup", "Path", "a=b"},
      {"Vantile 1.0 Setup", "Grid", std::nullopt},
      {"Vantile 1.0 Setup", "SmartSel", std::nullopt},
      {"Vantile 1.0 Setup", "stray", std::nullopt},
      {"", "stray", std::nullopt},
      {"Other", "Delay", "1"},
      {"Last", "x", "y"},
      {"Missing", "Delay", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<std::string_view> found = ini.Find(c.Section, c.Key);
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.Value)
        << "[" << c.Section << "] " << c.Key;
  }
}

TEST(IniTextTest, ReadsCutValuesAndDefaults) {
  const std::string long_value(2000, 'v');
  const IniText ini("[S]\r\nText=" + long_value + "\r\nEmpty=\r\nWord=yes\r\nNumber=2\r\n" +
                    "Zeros=" + std::string(MaxIniValue, '0') + "1\r\n");
  EXPECT_EQ(ini.ReadString("S", "Text", "d"), long_value.substr(0, MaxIniValue));
  EXPECT_EQ(ini.ReadString("S", "Empty", "d"), "");
  EXPECT_EQ(ini.ReadString("S", "Missing", "d"), "d");
  for (const bool default_value : {false, true}) {
    EXPECT_EQ(ini.ReadBool("S", "Missing", default_value), default_value);
    EXPECT_EQ(ini.ReadBool("S", "Empty", default_value), default_value);
    EXPECT_EQ(ini.ReadBool("S", "Word", default_value), default_value);
    EXPECT_TRUE(ini.ReadBool("S", "Number", default_value));
    // The digit that makes it 1 lies past what a read gives.
    EXPECT_FALSE(ini.ReadBool("S", "Zeros", default_value));
  }
}

TEST(IniTextTest, WholeNumbers) {
  const struct {
    const char* Text;
    std::optional<bool> NonZero;
  } cases[] = {
      {"1", true},
      {"0", false},
      {"2", true},
      {"-1", true},
      {"+0", false},
      {"007", true},
      {"$1F", true},
      {"$0", false},
      {"0x0", false},
      {"0X10", true},
      {"0xff", true},
      {"000", false},
      {"99999999999999999999", true},
      {"", std::nullopt},
      {"yes", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"+", std::nullopt},
      {"1.0", std::nullopt},
      {"1 2", std::nullopt},
      {"0x1g", std::nullopt},
      {"-$1", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NonZeroNumber(c.Text), c.NonZero) << c.Text;
}

TEST(IniTextTest, SetChangesOneEntryAndKeepsEveryOtherByte) {
  const struct {
    std::string Before;
    const char* Key;
    const char* Value;
    std::string After;
  } cases[] = {
      // A new file gets CR LF.
      {"", "k", "v", "[S]\r\nk=v\r\n"},
      // In place: the name as written, the blanks around the value and the LF stay.
      {"[S]\nK = old  \nz=1\n", "k", "new", "[S]\nK = new  \nz=1\n"},
      {"[S]\r\nk=\r\n", "k", "v", "[S]\r\nk=v\r\n"},
      {"[S]\r\nk=old\r\n", "k", "", "[S]\r\nk=\r\n"},
      // Added after the section's last entry; the blank line and the comment stay with [T].
      {"[S]\na=1\n\n; about T\n[T]\nb=2\n", "k", "v", "[S]\na=1\nk=v\n\n; about T\n[T]\nb=2\n"},
      {"[S]\n; about S\n", "k", "v", "[S]\nk=v\n; about S\n"},
      // A line without "=" is no entry of that name.
      {"[S]\nk\n", "k", "v", "[S]\nk=v\nk\n"},
      // The section is added at the end; an unfinished last line is finished first.
      {"[T]\r\nb=2", "k", "v", "[T]\r\nb=2\r\n[S]\r\nk=v\r\n"},
      {"; only a comment\n", "k", "v", "; only a comment\n[S]\nk=v\n"},
      {"[S]", "k", "v", "[S]\r\nk=v\r\n"},
      // Only the first section of the name is written to.
      {"[s]\na=1\n[S]\nk=old\n", "k", "v", "[s]\na=1\nk=v\n[S]\nk=old\n"},
      // A value with blanks around it is written as it is and reads back without them.
      {"[S]\r\n", "k", " v ", "[S]\r\nk= v \r\n"},
  };
  for (const auto& c : cases) {
    IniText ini(c.Before);
    ini.Set("S", c.Key, c.Value);
    EXPECT_EQ(ini.Bytes(), c.After) << testing::PrintToString(c.Before);
    std::string_view read_back = c.Value;
    while (read_back.starts_with(' ')) read_back.remove_prefix(1);
    while (read_back.ends_with(' ')) read_back.remove_suffix(1);
    EXPECT_EQ(ini.Find("S", c.Key), read_back) << testing::PrintToString(c.Before);
  }
}

TEST(IniTextTest, HoldsOnlyWhatReadsBack) {
  EXPECT_TRUE(IniText::CanHold("Vantile 1.0 Setup", "Delay", " any\rtext = ; [x] "));
  EXPECT_FALSE(IniText::CanHold("S", "k", "two\nlines"));
  EXPECT_FALSE(IniText::CanHold("S", "a=b", "v"));
  EXPECT_FALSE(IniText::CanHold("S", "[k]", "v"));
  EXPECT_FALSE(IniText::CanHold("S", " k", "v"));
  EXPECT_FALSE(IniText::CanHold("S ", "k", "v"));
  EXPECT_FALSE(IniText::CanHold("S\n", "k", "v"));
}

class IniFileTest : public testing::Test {
 protected:
  ScratchDir dir;
};

TEST_F(IniFileTest, AMissingFileReadsEmptyAndIsCreated) {
  IniFile file(dir / "new.ini");
  EXPECT_EQ(file.Read().Bytes(), "");
  file.WriteString("S", "k", "v");
  file.WriteString("S", "j", "w");
  EXPECT_EQ(ReadBytes(dir / "new.ini"), "[S]\r\nk=v\r\nj=w\r\n");
  EXPECT_EQ(file.Read().Bytes(), "[S]\r\nk=v\r\nj=w\r\n");
}

// A folder or a pipe by the file's name reads as no file, without blocking, and is never written
// over.
TEST_F(IniFileTest, WhatIsNoPlainFileReadsEmptyAndIsNotReplaced) {
  fs::create_directory(dir / "folder.ini");
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0644), 0);
  for (const char* name : {"folder.ini", "pipe.ini"}) {
    IniFile file(dir / name);
    EXPECT_EQ(file.Read().Bytes(), "") << name;
    std::string message;
    try {
      file.WriteString("S", "k", "v");
    } catch (const AppError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, "Unable to write to " + (dir / name).string());
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.ini"));
  EXPECT_EQ(dir.Entries(), 2);
}

TEST_F(IniFileTest, AValueWithALineBreakIsNotWritten) {
  WriteBytes(dir / "a.ini", "[S]\nk=old\n");
  IniFile file(dir / "a.ini");
  EXPECT_THROW(file.WriteString("S", "k", "new\nj=injected"), AppError);
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[S]\nk=old\n");
}

// The new text goes in the file's place as a whole, so a changed entry gives a new file; an entry
// that already holds its value leaves the file alone.
TEST_F(IniFileTest, WritesOnlyWhatChanges) {
  WriteBytes(dir / "a.ini", "[S]\nk=v\n");
  const auto inode = [&] {
    struct stat info {};
    stat((dir / "a.ini").c_str(), &info);
    return info.st_ino;
  };
  const auto before = inode();
  IniFile file(dir / "a.ini");
  file.WriteString("s", "K", "v");
  EXPECT_EQ(inode(), before);
  file.WriteString("S", "k", "w");
  EXPECT_NE(inode(), before);
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "[S]\nk=w\n");
  EXPECT_EQ(dir.Entries(), 1);
}

}  // namespace
}  // namespace vantile
