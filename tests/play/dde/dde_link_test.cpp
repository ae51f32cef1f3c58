// SPDX-License-Identifier: GPL-3.0-or-later
// DdeLink against the test server, run under Wine: what reaches the client, byte for byte, and how
// each answer of the client comes back.
#include "play/dde/dde_link.h"

// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/fakes/scratch_dir.h"
#include "tests/play/dde/dde_log.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using dde_test::EveryByte;
using dde_test::PokeLine;

// Drives DdeLink against copies of a small DDE server program and compares the server's log with
// the lines expected. The log's path and the answer to pokes reach the server through environment
// variables, which it inherits when it is started, so a test sets them before the start. The
// server logs from its own process, so tests wait for a number of lines before they compare. One
// DdeInstance, made on first use, serves the links of all the tests, while the link, the folder
// and the log belong to a single test.
const DdeInstance& Instance() {
  static const DdeInstance instance;
  return instance;
}

class DdeLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    // The client is started by its name, looked up in the current folder among others.
    dir_.MakeCurrent();
    SetEnvironmentVariableA("VANTILE_TEST_DDE_LOG", log_.string().c_str());
    // nullptr removes the variable, so the answer of an earlier test in this process does not
    // carry over; the server then acknowledges.
    SetEnvironmentVariableA("VANTILE_TEST_DDE_ANSWER", nullptr);
  }

  // Ends the servers that still run, which would otherwise stay for up to 60 s with their service
  // registered.
  void TearDown() override {
    for (const std::string& name : programs_) EndProgram(name);
  }

  // Puts a copy of the server in the test's folder as NAME.exe, serving NAME.
  void Install(const std::string& name) {
    // The server takes its service name from its file name, so the copy's name is the service it
    // offers: VtlTwice.exe serves VtlTwice.
    fs::copy_file(DDE_TEST_SERVER, dir_ / (name + ".exe"), fs::copy_options::overwrite_existing);
    programs_.push_back(name + ".exe");
  }

  // Starts the server NAME answering pokes with answer, and waits until it is registered.
  void StartServer(const std::string& name, const char* answer = "ack") {
    Install(name);
    // The log may hold lines of an earlier server of the same test, so the wait counts from here:
    // start and register make two more.
    const size_t before = Events().size();
    SetEnvironmentVariableA("VANTILE_TEST_DDE_ANSWER", answer);
    std::string command = name + ".exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    // Closing the handles does not end the process; EndProgram finds it by name later, as it must
    // for servers that the link itself started.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(WaitForEvents(before + 2)) << "the server did not register";
  }

  std::vector<std::string> Events() const { return dde_test::Events(log_); }
  bool WaitForEvents(size_t count) const { return dde_test::WaitForEvents(log_, count); }

  static void EndProgram(const std::string& exe_name) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    // Process32First fails unless dwSize is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
      if (_stricmp(entry.szExeFile, exe_name.c_str()) != 0) continue;
      if (const HANDLE process =
              OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
        TerminateProcess(process, 0);
        // TerminateProcess returns before the process is gone, so wait, for 5 s at most; this
        // needs the SYNCHRONIZE right asked for above.
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
      }
    }
    CloseHandle(snapshot);
  }

  DdeLink link{Instance()};

 private:
  ScratchDir dir_;
  const fs::path log_ = dir_ / "events.txt";
  std::vector<std::string> programs_;
};

TEST_F(DdeLinkTest, APokeReachesTheClientByteForByte) {
  StartServer("VtlAccept");
  link.SetNames("VtlAccept", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", EveryByte()));
  link.Close();
  // Close can return before the server has logged the disconnect, the fifth line.
  ASSERT_TRUE(WaitForEvents(5));
  const std::vector<std::string> expected{"start", "register", "connect command 1004",
                                          PokeLine(EveryByte()), "disconnect"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(DdeLinkTest, TwoPlaysAreTwoConversations) {
  StartServer("VtlTwice");
  for (const char* text : {"/play a 1", "/play b 2"}) {
    link.SetNames("VtlTwice", "command");
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(link.Poke(" ", text));
    link.Close();
    EXPECT_FALSE(link.Poke(" ", text)) << "no conversation after Close";
  }
  // Two lines from the start and three for each Play: 2 + 2 * 3 = 8.
  ASSERT_TRUE(WaitForEvents(8));
  const std::vector<std::string> expected{"start",
                                          "register",
                                          "connect command 1004",
                                          PokeLine("/play a 1"),
                                          "disconnect",
                                          "connect command 1004",
                                          PokeLine("/play b 2"),
                                          "disconnect"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(DdeLinkTest, SetNamesEndsAnOpenConversation) {
  StartServer("VtlRenamed");
  link.SetNames("VtlRenamed", "command");
  ASSERT_TRUE(link.Open());
  // The names are the same as before: the call itself ends the conversation, not a change of name.
  link.SetNames("VtlRenamed", "command");
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  ASSERT_TRUE(WaitForEvents(4));
  const std::vector<std::string> expected{"start", "register", "connect command 1004",
                                          "disconnect"};
  EXPECT_EQ(Events(), expected);
}

// Under Wine the transaction itself succeeds for all three; only the client's answer tells.
TEST_F(DdeLinkTest, ARefusedBusyOrStalledPokeFails) {
  for (const char* answer : {"refuse", "busy", "stall"}) {
    const std::string name = std::string("VtlAnswer") + answer;
    StartServer(name, answer);
    // Taken once the server is registered, so events[before] is the connect and events[before + 1]
    // the poke.
    const size_t before = Events().size();
    link.SetNames(name, "command");
    ASSERT_TRUE(link.Open()) << answer;
    const auto start = Clock::now();
    EXPECT_FALSE(link.Poke(" ", "/play C:\\ART\\~vantile.tmp 1000")) << answer;
    const auto waited = Clock::now() - start;
    link.Close();
    // The server sleeps 12 s before it answers, so Poke has to give up by its own time-out of
    // about 10 s; the lower bound shows that it did wait, with half a second to spare.
    if (std::string(answer) == "stall") {
      EXPECT_GE(waited, std::chrono::milliseconds(9500));
      EXPECT_LT(waited, std::chrono::seconds(15));
    }
    ASSERT_TRUE(WaitForEvents(before + 2)) << answer;
    const std::vector<std::string> events = Events();
    EXPECT_EQ(events[before + 1], PokeLine("/play C:\\ART\\~vantile.tmp 1000")) << answer;
    // EndProgram waits for the end, so no late line of this server shifts the count for the next
    // one.
    EndProgram(name + ".exe");
  }
}

TEST_F(DdeLinkTest, NoClientAndNoProgramOfItsNameFailsToOpen) {
  link.SetNames("VtlNobodyServesThis", "command");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

TEST_F(DdeLinkTest, AClientThatIsNotRunningIsStartedAndConnectedAgain) {
  // Copied but not started, so the first attempt to connect finds no server, and Open has to start
  // the program and connect again.
  Install("VtlStarted");
  link.SetNames("VtlStarted", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", "/play x 1"));
  link.Close();
  ASSERT_TRUE(WaitForEvents(5));
  // Started minimised with "<service> <topic>" as its command line.
  const std::vector<std::string> expected{"start command", "register", "connect command 1004",
                                          PokeLine("/play x 1"), "disconnect"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(DdeLinkTest, AStartedClientThatRegistersLateIsAskedOnlyOnce) {
  Install("VtlLate");
  SetEnvironmentVariableA("VANTILE_TEST_DDE_ANSWER", "late");
  link.SetNames("VtlLate", "command");
  // The server first waits 2 s for messages and registers after that; Open must have given up by
  // then.
  EXPECT_FALSE(link.Open());
  ASSERT_TRUE(WaitForEvents(2));
  // Leaves time for a second, unwanted connect to reach the log, should the link try one now that
  // the service is there.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::string> expected{"start command", "register"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(DdeLinkTest, AnEmptyServiceNameStartsNothing) {
  // " command" would start command.exe from here.
  Install("command");
  link.SetNames("", "command");
  EXPECT_FALSE(link.Open());
  // No program has made the log file, and Events reads a missing file as no lines.
  EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(DdeLinkTest, AnEmptyServiceNameConnectsToAnyServerOfTheTopic) {
  StartServer("VtlAnyService");
  link.SetNames("", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", "/play x 1"));
  link.Close();
  ASSERT_TRUE(WaitForEvents(5));
  // "wildconnect" in place of "connect" shows that the link asked without naming a service.
  const std::vector<std::string> expected{"start", "register", "wildconnect command 1004",
                                          PokeLine("/play x 1"), "disconnect"};
  EXPECT_EQ(Events(), expected);
}

}  // namespace
}  // namespace vantile
