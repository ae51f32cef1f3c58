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

#include "play/dde/wine_dde_link.h"
#include "tests/fakes/child_process.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/play/dde/dde_log.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dde_test::EveryByte;
using dde_test::PokeLine;

class WineDdeLinkWineTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("VANTILE_TEST_DDE_LOG", log.c_str(), 1);
    options.DdeProgram = VANTILE_DDE_EXE;
  }
  void TearDown() override { server.reset(); }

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
  const std::string client_name = link.ClientFileName(file);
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

}  // namespace
}  // namespace vantile
