// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program, vantile.exe, under Wine on a private X server, driven like a person: it
// keeps its files beside itself, draws and types, saves the exact bytes and ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "editor/recovery_copy.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/play/dde/dde_log.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t BlackPixel = 0x000000;

// Where things are in the window's client area, as in the Linux program.
constexpr int CellsX = 128 + 2;
constexpr int CellsY = 48 + 2;

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// A Wine prefix of its own, with the X11 driver on the private display (the DDE tests' prefix
// draws nothing); its server is stopped at the end.
class WindowsEditorEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(VANTILE_WINDOWS_EDITOR)) {
      GTEST_SKIP() << "no " << VANTILE_WINDOWS_EDITOR << ": make windows builds it";
    }
    ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
    // The program's folder, as an unpacked zip or the installer leaves it.
    fs::create_directory(folder / "program");
    fs::copy_file(VANTILE_WINDOWS_EDITOR, Program() / "vantile.exe");
    WriteBytes(Program() / "~vantile.tmp", "old play file\r\n");
    wine.Environment = {"WINEPREFIX=" + (folder / "prefix").string(),
                        "TMPDIR=" + folder.Path().string(), "WINEDEBUG=-all"};
    wine.Folder = Program();
    const ProgramResult boot = RunProgram({"wineboot", "-i"}, std::chrono::seconds(120), wine);
    ASSERT_EQ(boot.Status, 0) << "wineboot failed";
  }

  void TearDown() override {
    program.reset();
    if (!wine.Environment.empty()) RunProgram({"wineserver", "-k"}, std::chrono::seconds(30), wine);
  }

  fs::path Program() const { return folder / "program"; }

  void Start() {
    program = std::make_unique<ChildProcess>(std::vector<std::string>{"wine", "vantile.exe"}, wine);
    window = FindWindow("Vantile 1.1", 60000);
    ASSERT_NE(window, 0u) << "no window appeared";
    ASSERT_TRUE(x.ClientOrigin(window, left, top));
  }

  void ClickAt(int x_in_window, int y_in_window) {
    Xdotool("mousemove --sync " + std::to_string(left + x_in_window) + " " +
            std::to_string(top + y_in_window));
    Xdotool("click 1");
  }
  int CellPixels(int col, int row, uint32_t colour) const {
    const auto pixels = x.Grab(left + CellsX + col * 8, top + CellsY + row * 16, 8, 16);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
  }

  XServer x;
  ScratchDir folder{"win"};
  ProgramSetup wine;
  std::unique_ptr<ChildProcess> program;
  uint32_t window = 0;
  int left = 0;
  int top = 0;
};

TEST_F(WindowsEditorEndToEnd, TypesSavesAndEndsWithItsFilesBesideIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string geometry = Xdotool("getwindowgeometry " + std::to_string(window));
  EXPECT_NE(geometry.find("Geometry: 622x464"), std::string::npos) << geometry;

  ClickAt(CellsX + 4, CellsY + 8);  // cell (0, 0)
  Xdotool("type --delay 50 Hi");
  EXPECT_TRUE(WaitFor([&] { return CellPixels(0, 0, BlackPixel) > 5; }));  // the black "H"
  EXPECT_GT(CellPixels(1, 0, BlackPixel), 5);

  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 50 ctrl+a");
  Xdotool("type --delay 50 art.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Program() / "art.txt"); }));
  EXPECT_EQ(ReadBytes(Program() / "art.txt"), "Hi\r\n");

  // A change after the save: the end keeps it in the recovery copy.
  ClickAt(CellsX + 3 * 8 + 4, CellsY + 8);
  Xdotool("type --delay 50 !");
  EXPECT_TRUE(WaitFor([&] { return CellPixels(3, 0, BlackPixel) > 3; }));
  ClickAt(516 + 48, 424 + 14);  // Exit
  const std::optional<int> status = program->Wait(std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(fs::exists(Program() / "VANTILE1.INI"));
  EXPECT_NE(ReadBytes(Program() / "VANTILE1.INI").find("[Vantile 1.0 Setup]"), std::string::npos);
  EXPECT_FALSE(fs::exists(Program() / "~vantile.tmp"));
  const std::optional<RecoveredPicture> copy = ReadRecoveryFile(Program() / "~vantile.recover");
  ASSERT_TRUE(copy) << "no recovery copy";
  EXPECT_EQ(copy->State, RunState::Ended);
  EXPECT_EQ(copy->Picture[3][0].Ch, U'!');
}

// The folder as the Windows program names it: Wine's drive Z: is the Unix root.
std::string WindowsName(const fs::path& path) {
  std::string name = "Z:" + fs::absolute(path).lexically_normal().string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// Play with mIRC running: the test server under mIRC's service name receives the play command,
// and the play file holds the picture's text.
TEST_F(WindowsEditorEndToEnd, PlayPokesThePlayCommandIntoMirc) {
  const fs::path log = folder / "events.txt";
  fs::create_directory(folder / "mirc");
  fs::copy_file(DDE_TEST_SERVER, folder / "mirc" / "mIRC.exe");
  ProgramSetup server_setup = wine;
  server_setup.Folder = folder / "mirc";
  server_setup.Environment.push_back("VANTILE_TEST_DDE_LOG=" + log.string());
  ChildProcess server({"wine", "mIRC.exe"}, server_setup);
  ASSERT_TRUE(dde_test::WaitForEvents(log, 2)) << "the server did not register";

  ASSERT_NO_FATAL_FAILURE(Start());
  ClickAt(CellsX + 4, CellsY + 8);
  Xdotool("type --delay 50 Hi");
  ASSERT_TRUE(WaitFor([&] { return CellPixels(1, 0, BlackPixel) > 5; }));
  ClickAt(516 + 48, 360 + 14);  // Play !
  ASSERT_TRUE(dde_test::WaitForEvents(log, 4)) << "no poke came";
  const std::string command = "/play " + WindowsName(Program()) + "\\~vantile.tmp 1000";
  const std::vector<std::string> events = dde_test::Events(log);
  EXPECT_NE(std::find(events.begin(), events.end(), dde_test::PokeLine(command)), events.end())
      << "want " << command;
  EXPECT_EQ(ReadBytes(Program() / "~vantile.tmp"), "Hi\r\n");
}

// Play with no mIRC: the message, and the program goes on.
TEST_F(WindowsEditorEndToEnd, PlayWithoutMircSaysSoAndGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ClickAt(516 + 48, 360 + 14);  // Play !
  const uint32_t message = FindWindow("Error", 30000);
  ASSERT_NE(message, 0u) << "no message";
  Xdotool("key --window " + std::to_string(message) + " Return");
  EXPECT_TRUE(WaitFor([&] { return FindWindow("Error", 100) == 0; }));
  ClickAt(516 + 48, 424 + 14);  // Exit
  const std::optional<int> status = program->Wait(std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

// The installer, silent as a deployment runs it: the programs land in the folder given, with a
// Start-menu entry; the installed program runs there; the uninstaller takes them away again.
TEST_F(WindowsEditorEndToEnd, TheInstallerInstallsAProgramThatRunsAndTheUninstallerRemovesIt) {
  const fs::path installed = folder / "installed";
  const ProgramResult install =
      RunProgram({"wine", VANTILE_WINDOWS_SETUP, "/S", "/D=" + WindowsName(installed)},
                 std::chrono::seconds(120), wine);
  ASSERT_EQ(install.Status, 0);
  for (const char* file : {"vantile.exe", "vantile-art.exe", "README.txt", "LICENSE.txt",
                           "copyright.txt", "examples/sunset.txt", "examples/blocks.txt",
                           "examples/logo.ans", "uninstall.exe"}) {
    EXPECT_TRUE(fs::exists(installed / file)) << file;
  }
  bool shortcut = false;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "prefix" / "drive_c" / "users")) {
    shortcut = shortcut || entry.path().filename() == "Vantile.lnk";
  }
  EXPECT_TRUE(shortcut) << "no Start-menu entry";

  ProgramSetup in_installed = wine;
  in_installed.Folder = installed;
  program = std::make_unique<ChildProcess>(std::vector<std::string>{"wine", "vantile.exe"},
                                           in_installed);
  window = FindWindow("Vantile 1.1", 60000);
  ASSERT_NE(window, 0u) << "the installed program showed no window";
  ASSERT_TRUE(x.ClientOrigin(window, left, top));
  ClickAt(516 + 48, 424 + 14);  // Exit
  ASSERT_TRUE(program->Wait(std::chrono::seconds(30)));
  EXPECT_TRUE(fs::exists(installed / "VANTILE1.INI"));

  // Run in place (_?=), the uninstaller returns when it is done rather than at once from a copy.
  const ProgramResult uninstall = RunProgram(
      {"wine", (installed / "uninstall.exe").string(), "/S", "_?=" + WindowsName(installed)},
      std::chrono::seconds(120), wine);
  ASSERT_EQ(uninstall.Status, 0);
  for (const char* file : {"vantile.exe", "vantile-art.exe", "README.txt", "LICENSE.txt",
                           "copyright.txt", "examples", "VANTILE1.INI"}) {
    EXPECT_FALSE(fs::exists(installed / file)) << file;
  }
}

}  // namespace
}  // namespace vantile::e2e
