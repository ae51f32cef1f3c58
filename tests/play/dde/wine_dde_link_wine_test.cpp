// SPDX-License-Identifier: GPL-3.0-or-later
// WineDdeLink with the real Wine, vantile-dde.exe and the test server in the test run's prefix:
// what reaches a client under Wine from the Linux program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
#include "editor/canvas_model.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "play/dde/wine_dde_link.h"
#include "commands/play_command.h"
#include "settings/app_dir.h"
#include "settings/settings.h"
#include "tests/fakes/child_process.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/play/dde/dde_log.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dde_test::EveryByte;
using dde_test::PokeLine;

// The region the Play writes, without a dialog.
class FirstRow : public RegionDialog {
 public:
  bool ShowModal() override {
    SaveRegion = {0, 0, 1, 0};
    return true;
  }
};

class NoPointer : public BusyPointer {
 public:
  void Show() override {}
  void Restore() override {}
};

// What the client under Wine is given for a Linux path: drive Z: and backslashes.
std::string OnDriveZ(const fs::path& path) {
  std::string name = "Z:" + path.string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

class WineDdeLinkWineTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("VANTILE_TEST_DDE_LOG", log.c_str(), 1);
    unsetenv("VANTILE_TEST_DDE_PLAY");
    options.DdeProgram = VANTILE_DDE_EXE;
  }
  void TearDown() override {
    server.reset();
    AppDir.clear();
    Settings = TSettings{};
  }

  // A Play as the button does it, from the start folder into the service, through the bridge.
  void PlayFrom(const fs::path& start, const std::string& service) {
    fs::create_directories(start);
    AppDir = start;
    Settings = TSettings{};
    Settings.DDEServ = service;
    Settings.Delay = "1000";
    ClearArt();
    SetCell(0, 0, 4, 2, 'H');
    SetCell(1, 0, 4, 2, 'i');
    FakeEditorWindow window;
    CanvasModel canvas{window};
    FirstRow dialog;
    NoPointer pointer;
    WineDdeLink link(options);
    pbPlayClick(canvas, dialog, link, prompter, pointer);
  }

  // Starts the test server as the client of service name and waits until it is registered.
  void StartServer(const std::string& name, const char* answer) {
    const fs::path program = dir / (name + ".exe");
    fs::copy_file(DDE_TEST_SERVER, program);
    setenv("VANTILE_TEST_DDE_ANSWER", answer, 1);
    server.emplace(std::vector<std::string>{"wine", program.string()});
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(dde_test::WaitForEvents(log, 2)) << "the server did not register";
  }

  std::vector<std::string> Events() const { return dde_test::Events(log); }

  ScratchDir dir;
  const fs::path log = dir / "events.txt";
  WineDdeOptions options;
  std::optional<ChildProcess> server;
  RecordingPrompter prompter;
};

TEST_F(WineDdeLinkWineTest, APokeReachesTheClientUnderWineByteForByte) {
  StartServer("VtlWine", "ack");
  WineDdeLink link(options);
  link.SetNames("VtlWine", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", EveryByte()));
  link.Close();
  ASSERT_TRUE(dde_test::WaitForEvents(log, 5));
  const std::vector<std::string> expected{"start", "register", "connect command 1004",
                                          PokeLine(EveryByte()), "disconnect"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(WineDdeLinkWineTest, ARefusedPokeFails) {
  StartServer("VtlWineRefuses", "refuse");
  WineDdeLink link(options);
  link.SetNames("VtlWineRefuses", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  link.Close();
  ASSERT_TRUE(dde_test::WaitForEvents(log, 5));
  EXPECT_EQ(Events()[3], PokeLine("/play x 1"));
}

TEST_F(WineDdeLinkWineTest, ClosingWithoutAPokeOnlyConnectsAndDisconnects) {
  StartServer("VtlWineNoText", "ack");
  WineDdeLink link(options);
  link.SetNames("VtlWineNoText", "command");
  ASSERT_TRUE(link.Open());
  link.Close();
  ASSERT_TRUE(dde_test::WaitForEvents(log, 4));
  const std::vector<std::string> expected{"start", "register", "connect command 1004",
                                          "disconnect"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(WineDdeLinkWineTest, NoClientFailsToOpen) {
  WineDdeLink link(options);
  link.SetNames("VtlWineNobody", "command");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

// vantile-dde.exe as a script runs it, with the item as an argument.
TEST_F(WineDdeLinkWineTest, VantileDdeTellsByItsExitStatus) {
  StartServer("VtlWineScript", "ack");
  const struct {
    const char* Service;
    std::string Input;
    int Status;
  } cases[] = {
      {"VtlWineScript", "/play x 1", 0},
      {"VtlWineScript", "", 3},
      {"VtlWineNobodyElse", "/play x 1", 1},
  };
  ProgramSetup text_on_input;
  text_on_input.Input = StreamTo::Pipe;
  for (const auto& c : cases) {
    ChildProcess run({"wine", VANTILE_DDE_EXE, c.Service, "command", " "}, text_on_input);
    ASSERT_TRUE(run.Started());
    run.WriteInput(c.Input, 30s);
    EXPECT_EQ(run.Wait(30s), c.Status) << c.Service << " " << c.Input;
  }
  ASSERT_TRUE(dde_test::WaitForEvents(log, 7));
  const std::vector<std::string> expected{"start",
                                          "register",
                                          "connect command 1004",
                                          PokeLine("/play x 1"),
                                          "disconnect",
                                          "connect command 1004",
                                          "disconnect"};
  EXPECT_EQ(Events(), expected);
}

// The name that the play command carries opens the play file for a Windows program under Wine:
// vantile-art.exe reads it to the same cells as the Linux vantile-art reads the file itself.
TEST_F(WineDdeLinkWineTest, TheClientsNameOfThePlayFileOpensItUnderWine) {
  fs::create_directories(dir / "my art");
  const fs::path file = dir / "my art" / "~vantile.tmp";
  std::ofstream(file, std::ios::binary) << "\x03"
                                           "04,12Hi\r\n";
  WineDdeLink link(options);
  const std::string client_name = link.ClientFileName(file).value_or("");
  // A fresh prefix shows the Linux file system as drive Z:.
  std::string expected_name = "Z:" + (dir / "my art").string() + "\\~vantile.tmp";
  std::replace(expected_name.begin(), expected_name.end(), '/', '\\');
  EXPECT_EQ(client_name, expected_name);
  const ProgramResult cells = RunProgram({VANTILE_ART, "cells", file.string()}, 30s);
  ASSERT_EQ(cells.Status, 0);
  ASSERT_EQ(cells.Out.substr(0, 9), "9c48 9c69");
  ProgramResult windows_cells = RunProgram({"wine", VANTILE_ART_EXE, "cells", client_name}, 30s);
  EXPECT_EQ(windows_cells.Status, 0);
  // The Windows program ends its lines with CR LF.
  std::erase(windows_cells.Out, '\r');
  EXPECT_EQ(windows_cells.Out, cells.Out);
}

// vantile-dde.exe --ansi spells UTF-8 in the prefix's ANSI code page (1252 in a fresh prefix) with
// Wine's own tables, exactly or not at all: no look-alike stands in for a missing character.
TEST_F(WineDdeLinkWineTest, VantileDdeSpellsUtf8InTheAnsiCodePage) {
  const struct {
    std::string Input;
    int Status;
    std::string Output;
  } cases[] = {
      {"Z:\\art\\caf\xC3\xA9\\~vantile.tmp", 0, "Z:\\art\\caf\xE9\\~vantile.tmp"},
      {"\xE2\x82\xAC \xC5\xB8 \xC3\xBF", 0, "\x80 \x9F \xFF"},  // cp1252's own high bytes
      {"", 0, ""},
      {"Z:\\\xE2\x98\x83", 4, "1252\n\xE2\x98\x83\n"},      // a snowman
      {"a\xD0\x96z", 4, "1252\n\xD0\x96\n"},                // Cyrillic
      {"\xC4\x80", 4, "1252\n\xC4\x80\n"},                  // A with macron: no best fit to A
      {"\xF0\x9F\x8E\xA8", 4, "1252\n\xF0\x9F\x8E\xA8\n"},  // beyond 16 bits: one character
      {"caf\xE9", 4, "1252\n\n"},                           // not UTF-8
  };
  ProgramSetup piped = CapturedOutput();
  piped.Input = StreamTo::Pipe;
  for (const auto& c : cases) {
    ChildProcess run({"wine", VANTILE_DDE_EXE, "--ansi"}, piped);
    ASSERT_TRUE(run.Started());
    run.WriteInput(c.Input, 30s);
    EXPECT_EQ(run.ReadAll(30s), c.Output) << c.Input;
    EXPECT_EQ(run.Wait(30s), c.Status) << c.Input;
  }
}

// A Play from a folder with a name that is not ASCII: the client gets the command in its code
// page, and the name in it opens the play file under Wine, as it opens for the client.
TEST_F(WineDdeLinkWineTest, APlayFromAFolderNamedCafeOpensThePlayFileUnderWine) {
  setenv("VANTILE_TEST_DDE_PLAY", "1", 1);
  StartServer("VtlWinePlay", "ack");
  const fs::path start = dir / "art folder" / "caf\xC3\xA9";
  PlayFrom(start, "VtlWinePlay");
  EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;
  ASSERT_TRUE(dde_test::WaitForEvents(log, 6));
  std::string client_name = OnDriveZ(start / "~vantile.tmp");
  client_name.replace(client_name.find("caf\xC3\xA9"), 5, "caf\xE9");
  const std::string file = ReadBytes(PlayFileName());
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> expected{"start",
                                          "register",
                                          "connect command 1004",
                                          PokeLine("/play " + client_name + " 1000"),
                                          "play " + dde_test::Hex(file),
                                          "disconnect"};
  EXPECT_EQ(Events(), expected);
}

// A folder whose name the client's code page cannot spell: the Play says so and names the folder;
// the conversation opens and closes without a poke.
TEST_F(WineDdeLinkWineTest, APlayFromAFolderTheCodePageCannotSpellPokesNothing) {
  StartServer("VtlWineNoSpelling", "ack");
  const struct {
    const char* Folder;
    const char* Character;
  } cases[] = {
      {"art \xE2\x98\x83", "\xE2\x98\x83"},  // a snowman
      {"\xD0\xB8\xD1\x81\xD0\xBA\xD1\x83\xD1\x81\xD1\x82\xD0\xB2\xD0\xBE", "\xD0\xB8"},  // Cyrillic
  };
  std::vector<std::string> expected{"start", "register"};
  for (const auto& c : cases) {
    prompter.Boxes.clear();
    const fs::path start = dir / c.Folder;
    PlayFrom(start, "VtlWineNoSpelling");
    ASSERT_EQ(prompter.Boxes.size(), 1u) << c.Folder;
    EXPECT_EQ(prompter.Boxes[0].Caption, "Error");
    EXPECT_EQ(prompter.Boxes[0].Text,
              "Play command not sent: the name of the folder " + start.string() + " holds " +
                  c.Character +
                  ", which has no spelling in code page 1252, the one in which the client under "
                  "Wine reads the play command, so it could not open the play file.\nStart "
                  "Vantile in a folder whose name holds only characters of code page 1252.");
    expected.push_back("connect command 1004");
    expected.push_back("disconnect");
  }
  ASSERT_TRUE(dde_test::WaitForEvents(log, expected.size()));
  EXPECT_EQ(Events(), expected);
}

}  // namespace
}  // namespace vantile
