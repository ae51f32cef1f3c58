// SPDX-License-Identifier: GPL-3.0-or-later
// A Play into each real client: ngIRCd on 127.0.0.1, the client with our script in the channel,
// and a listener there that compares every line it hears with the region, byte for byte.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "commands/play_command.h"
#include "commands/play_progress.h"
#include "editor/canvas_model.h"
#include "editor/ui/status_line.h"
#include "model/art_buffer.h"
#include "model/code_page.h"
#include "model/save_region.h"
#include "model/utf8.h"
#include "play/client_link_maker.h"
#include "play/client_picker.h"
#include "play/fifo_link.h"
#include "play/hexchat_link.h"
#include "settings/app_dir.h"
#include "settings/settings.h"
#include "tests/e2e/irc_session.h"
#include "tests/e2e/private_bus.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FixedRegion : public RegionDialog {
 public:
  bool ShowModal() override {
    SaveRegion = Region;
    return true;
  }
  TGridRect Region;
};

class CountingPointer : public BusyPointer {
 public:
  void Show() override { ++Shown; }
  void Restore() override { ++Restored; }
  int Shown = 0;
  int Restored = 0;
};

// A file line as it must arrive: cp1252 turned into UTF-8 (the five bytes cp1252 leaves out
// standing for themselves), and byte 15 after a trailing blank.
std::string OnTheWire(const std::string& line) {
  std::string out;
  for (const char ch : line) {
    const auto b = static_cast<uint8_t>(ch);
    AppendUtf8(out, ByteToCodePoint(b));
  }
  if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out += '\x0f';
  return out;
}

std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A UTF-8 file line as it must arrive: as it stands, with byte 15 after a trailing blank.
std::string Utf8OnTheWire(const std::string& line) {
  if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) return line + '\x0f';
  return line;
}

void WriteBytesTo(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Block art in UTF-8 after a byte-order mark: halves, shades and a full block in changing
// colours, a digit right after a colour, a row that ends in coloured blanks and one that starts
// with blanks.
void WriteUtf8Picture(const fs::path& file) {
  std::ofstream(file, std::ios::binary)
      << "\xEF\xBB\xBF"
         "\x03"
         "04,02\xE2\x96\x88\xE2\x96\x80\xE2\x96\x84\x03"
         "09,01\xE2\x96\x91\xE2\x96\x92"
         "\xE2\x96\x93"
         "1\x03"
         "12,0022\xE2\x94\x80\xE2\x94\x82\xE2\x95\x94\r\n"
         "\x03"
         "03,05\xE2\x96\x8C\xE2\x96\x90\xC3\xA9\xD0\x96\x03"
         "00,04    \r\n"
         "\x03"
         "01,08   \xE2\x98\xBA\xE2\x99\xA5\xE2\xA3\xBF\x03"
         "15,14\xE2\x96\x88\xE2\x96\x88\r\n"
         "\x03"
         "07,06\xE2\x96\x9B\xE2\x96\x9F\xE2\x96\x99\xE2\x96\x9C\xE2\x96\x80\xE2\x96\x84"
         "\xE2\x96\x88\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93\xE2\x96\x8C\xE2\x96\x90\r\n";
}

// Colours that change in every few cells, digits right after colour codes, rows that end in
// coloured blanks and rows that start with blanks, and every byte from 0x80 to 0xFF.
void PaintTestPicture() {
  ClearArt();
  int high = 0x80;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 40; ++col) {
      const auto fore = static_cast<uint8_t>((col / 3 + row) % 16);
      const auto back = static_cast<uint8_t>((col / 5 + 2 * row) % 16);
      if (col >= 36) {
        SetCell(col, row, 0, static_cast<uint8_t>(row + 2), ' ');
      } else if (row == 5 && col < 3) {
        SetCell(col, row, 0, 15, ' ');
      } else if (col % 3 == 0) {
        SetCell(col, row, fore, back, static_cast<uint8_t>('0' + (col + row) % 10));
      } else {
        SetCell(col, row, fore, back,
                static_cast<uint8_t>(high <= 0xFF ? high++ : 'A' + (col + row) % 26));
      }
    }
  }
  ASSERT_GT(high, 0xFF) << "the picture must hold every high byte";
}

class PlayEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<IrcServer>(folder.Path());
    ASSERT_TRUE(server->Running()) << "ngircd did not start";
    listener = std::make_unique<IrcListener>(server->Port(), "looker");
    ASSERT_TRUE(listener->Joined());
    // A start folder with a blank in its name: the command carries it unquoted.
    AppDir = folder / "my art";
    fs::create_directories(AppDir);
    Settings = TSettings{};
    Settings.Delay = "20";
    PaintTestPicture();
    dialog.Region = {0, 0, 39, 7};
  }
  void TearDown() override {
    client.reset();
    listener.reset();
    server.reset();
    AppDir.clear();
    Settings = TSettings{};
  }

  // A Play as the button does it, through the program's link to the clients.
  void Play() {
    Settings.DDEServ = client->Service();
    pbPlayClick(canvas, dialog, *link, prompter, pointer);
  }
  std::vector<std::string> Expected() const {
    std::vector<std::string> lines;
    for (const std::string& line : FileLines(ArtFileText(dialog.Region))) {
      lines.push_back(OnTheWire(line));
    }
    return lines;
  }
  void ExpectThePictureHeard() {
    EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;
    EXPECT_EQ(pointer.Shown, 1);
    EXPECT_EQ(pointer.Restored, 1);
    const std::vector<std::string> expected = Expected();
    ASSERT_EQ(expected.size(), 8u);
    const std::vector<std::string> heard = listener->WaitForMessages(expected.size(), 20000);
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(heard[row], expected[row]) << "row " << row;
    }
  }

  // A row whose every cell changes both colours: 560 bytes, more than any client sends whole.
  // The script names it in the client and plays nothing rather than a row cut in two.
  void ExpectALongRowNotPlayed() {
    for (int col = 0; col < ArtCols; ++col) {
      SetCell(col, 20, static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 1) % 16), 'x');
    }
    dialog.Region = {0, 20, ArtCols - 1, 20};
    const size_t heard_before = listener->MessagesAfter(0).size();
    prompter.Choices = {1};  // Play anyway, past the question: the client's script refuses it
    Play();
    EXPECT_EQ(prompter.Questions.size(), 1u);
    EXPECT_TRUE(prompter.Boxes.empty());
    EXPECT_EQ(listener->MessagesAfter(1500).size(), heard_before);
  }

  // A UTF-8 picture loaded from a file that opens with a byte-order mark: Play sends its rows
  // byte for byte without the mark, and the script leaves the mark out of a file that has it.
  void ExpectAMarkedUtf8PictureHeardWithoutItsMark() {
    const fs::path marked = folder / "marked.txt";
    WriteUtf8Picture(marked);
    ReadArtFile(marked);
    ASSERT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
    ASSERT_TRUE(ArtBuffer.ByteOrderMark);
    dialog.Region = {0, 0, 11, 3};
    std::vector<std::string> expected;
    for (const std::string& line : FileLines(ArtFileText(dialog.Region))) {
      expected.push_back(Utf8OnTheWire(line));
    }
    ASSERT_EQ(expected.size(), 4u);
    const size_t before = listener->MessagesAfter(0).size();
    Play();
    EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;
    std::vector<std::string> heard = listener->WaitForMessages(before + 4, 20000);
    ASSERT_EQ(heard.size(), before + 4);
    for (size_t row = 0; row < 4; ++row) {
      EXPECT_EQ(heard[before + row], expected[row]) << "row " << row;
    }

    // The file as Save As writes it, mark and all, played by the script itself.
    const fs::path saved = folder / "saved with mark.txt";
    std::ofstream(saved, std::ios::binary)
        << ArtFileBytes(ArtBuffer, dialog.Region, ByteOrderMarkUse::Keep);
    ASSERT_EQ(ReadBytesOf(saved).rfind("\xEF\xBB\xBF", 0), 0u);
    link->SetNames(client->Service(), "command");
    ASSERT_TRUE(link->Open());
    ASSERT_TRUE(link->Poke(" ", "/play " + saved.string() + " 20"));
    link->Close();
    heard = listener->WaitForMessages(before + 8, 20000);
    ASSERT_EQ(heard.size(), before + 8);
    for (size_t row = 0; row < 4; ++row) {
      EXPECT_EQ(heard[before + 4 + row], expected[row]) << "row " << row << " of the saved file";
    }
  }

  ScratchDir folder;
  std::unique_ptr<IrcServer> server;
  std::unique_ptr<IrcListener> listener;
  std::unique_ptr<IrcClient> client;
  std::unique_ptr<ClientLink> link = MakeClientLink();
  FakeEditorWindow window;
  CanvasModel canvas{window};
  FixedRegion dialog;
  RecordingPrompter prompter;
  CountingPointer pointer;
};

TEST_F(PlayEndToEnd, Weechat) {
  client = StartWeechat(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "WeeChat did not join";
  Play();
  ExpectThePictureHeard();
  ExpectALongRowNotPlayed();
}

TEST_F(PlayEndToEnd, Irssi) {
  client = StartIrssi(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "irssi did not join";
  Play();
  ExpectThePictureHeard();
  ExpectALongRowNotPlayed();
}

TEST_F(PlayEndToEnd, Hexchat) {
  XServer x;
  ASSERT_TRUE(x.Running());
  PrivateBus bus(folder / "bus");
  ASSERT_TRUE(bus.Running());
  client = StartHexchat(folder.Path(), server->Port(), bus.Address(), *listener);
  ASSERT_TRUE(client->Started()) << "HexChat did not join";
  // The program's link takes the session bus from the environment, as HexChat does.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  Play();
  ExpectThePictureHeard();
  ExpectALongRowNotPlayed();
  client.reset();  // before the bus and the X server go
}

TEST_F(PlayEndToEnd, WeechatSendsAMarkedUtf8PictureWithoutItsMark) {
  client = StartWeechat(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "WeeChat did not join";
  ExpectAMarkedUtf8PictureHeardWithoutItsMark();
}

TEST_F(PlayEndToEnd, IrssiSendsAMarkedUtf8PictureWithoutItsMark) {
  client = StartIrssi(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "irssi did not join";
  ExpectAMarkedUtf8PictureHeardWithoutItsMark();
}

TEST_F(PlayEndToEnd, HexchatSendsAMarkedUtf8PictureWithoutItsMark) {
  XServer x;
  ASSERT_TRUE(x.Running());
  PrivateBus bus(folder / "bus");
  ASSERT_TRUE(bus.Running());
  client = StartHexchat(folder.Path(), server->Port(), bus.Address(), *listener);
  ASSERT_TRUE(client->Started()) << "HexChat did not join";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  ExpectAMarkedUtf8PictureHeardWithoutItsMark();
  client.reset();
}

// The program's window playing 50 rows at a delay of 300 ms into a real client, stopped after
// the third row is heard: the channel has three rows, or four when the fourth was on its way, the
// status line showed the rows as they went, and Play is on again at once.
class PlayStopEndToEnd : public testing::Test {
 protected:
  static constexpr int Rows = 50;

  void SetUp() override {
    server = std::make_unique<IrcServer>(folder.Path());
    ASSERT_TRUE(server->Running()) << "ngircd did not start";
    listener = std::make_unique<IrcListener>(server->Port(), "looker");
    ASSERT_TRUE(listener->Joined());
    fs::create_directories(start);
    std::string intro;
    for (int row = 1; row <= Rows; ++row) {
      intro += "\x03" + std::to_string(row % 16) + ",01row " + std::to_string(row) + "\r\n";
    }
    WriteBytesTo(start / "intro", intro);
    previous_folder = fs::current_path();
    fs::current_path(start);
  }
  void TearDown() override {
    program.reset();
    fs::current_path(previous_folder);
    client.reset();
    listener.reset();
    server.reset();
    AppDir.clear();
    Settings = TSettings{};
  }

  void StartProgram() {
    WriteBytesTo(start / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nDDEServ=" + client->Service() +
                                             "\r\nDelay=300\r\nSmartSel=1\r\n");
    Settings = TSettings{};
    program = std::make_unique<VantileProgram>(prompter, TestGlyphs());
    program->Show();
    window = &program->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // Listens and lets the window run until the channel has heard count rows or the time is up;
  // every progress text the status line shows meanwhile is kept.
  std::vector<std::string> RunUntilHeard(size_t count, int milliseconds) {
    const auto until = PlayClock::now() + std::chrono::milliseconds(milliseconds);
    std::vector<std::string> heard;
    do {
      QTest::qWait(5);
      const QString progress = window->Status().Progress();
      if (!progress.isEmpty()) shown.insert(progress.toStdString());
      heard = listener->WaitForMessages(count, 0);
    } while (heard.size() < count && PlayClock::now() < until);
    return heard;
  }

  void ExpectStoppedAfterThreeRows(const std::function<void()>& stop) {
    StartProgram();
    QPushButton* play = window->PlayButton();
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(play->isEnabled());
    ASSERT_EQ(RunUntilHeard(3, 10000).size(), 3u);
    // The status line catches up within its look at the report, before the fourth row is due.
    const auto third_heard = PlayClock::now();
    while (!shown.contains("Playing row 3 of 50") && PlayClock::now() - third_heard < 250ms) {
      RunUntilHeard(4, 0);
    }
    EXPECT_TRUE(shown.contains("Playing row 3 of 50"));
    stop();
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(window->Status().Progress(), "");
    // Long enough for three more rows, had the script gone on.
    const std::vector<std::string> heard = RunUntilHeard(Rows, 1000);
    EXPECT_GE(heard.size(), 3u);
    EXPECT_LE(heard.size(), 4u);
    const std::vector<std::string> lines = FileLines(ReadBytesOf(start / "~vantile.tmp"));
    ASSERT_EQ(lines.size(), size_t(Rows));
    for (size_t row = 0; row < heard.size(); ++row) EXPECT_EQ(heard[row], OnTheWire(lines[row]));
    EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;

    // The rows shown were the ones sent, and the script's own report says where it stopped.
    EXPECT_FALSE(shown.empty());
    for (const std::string& text : shown) {
      EXPECT_TRUE(text == "Playing row 1 of 50" || text == "Playing row 2 of 50" ||
                  text == "Playing row 3 of 50" || text == "Playing row 4 of 50")
          << text;
    }
    EXPECT_EQ(ReadPlayReport(start / "~vantile.tmp"),
              (PlayReport{PlayReport::Stage::Stopped, int(heard.size()), Rows}));
  }

  ScratchDir folder;
  const fs::path start = folder / "start";
  fs::path previous_folder;
  std::unique_ptr<IrcServer> server;
  std::unique_ptr<IrcListener> listener;
  std::unique_ptr<IrcClient> client;
  RecordingPrompter prompter;
  std::unique_ptr<VantileProgram> program;
  TfrmPrincipal* window = nullptr;
  std::set<std::string> shown;
};

TEST_F(PlayStopEndToEnd, StopButtonStopsWeechat) {
  client = StartWeechat(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "WeeChat did not join";
  ExpectStoppedAfterThreeRows(
      [&] { QTest::mouseClick(window->Status().StopButton(), Qt::LeftButton); });
}

TEST_F(PlayStopEndToEnd, EscStopsIrssi) {
  client = StartIrssi(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "irssi did not join";
  ExpectStoppedAfterThreeRows([&] { QTest::keyClick(window, Qt::Key_Escape); });
}

// With irssi's status window in front the script plays nothing and says so: the window hears
// of it at once, long before the 15 seconds the rows would take.
TEST_F(PlayStopEndToEnd, APlayIrssiRefusesEndsAtOnce) {
  client = StartIrssi(folder.Path(), server->Port(), *listener);
  ASSERT_TRUE(client->Started()) << "irssi did not join";
  const std::unique_ptr<ClientLink> irssi = MakeIrssiLink();
  ASSERT_TRUE(irssi->Open() && irssi->Poke(" ", "/window goto 1"));
  irssi->Close();
  SleepMs(200);
  StartProgram();
  QPushButton* play = window->PlayButton();
  const PlayClock::time_point pressed = PlayClock::now();
  QTest::mouseClick(play, Qt::LeftButton);
  EXPECT_FALSE(play->isEnabled());
  while (!play->isEnabled() && PlayClock::now() - pressed < 5s) QTest::qWait(10);
  EXPECT_TRUE(play->isEnabled());
  EXPECT_LT(PlayClock::now() - pressed, 2s);
  EXPECT_EQ(window->Status().Progress(), "");
  ASSERT_EQ(prompter.Boxes.size(), 1u);
  EXPECT_EQ(prompter.Boxes[0].Text, "irssi did not play the picture; its window says why.");
  EXPECT_TRUE(listener->MessagesAfter(300).empty());
}

TEST_F(PlayStopEndToEnd, StopButtonStopsHexchat) {
  XServer x;
  ASSERT_TRUE(x.Running());
  PrivateBus bus(folder / "bus");
  ASSERT_TRUE(bus.Running());
  client = StartHexchat(folder.Path(), server->Port(), bus.Address(), *listener);
  ASSERT_TRUE(client->Started()) << "HexChat did not join";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  ExpectStoppedAfterThreeRows(
      [&] { QTest::mouseClick(window->Status().StopButton(), Qt::LeftButton); });
  program.reset();
  client.reset();  // before the bus and the X server go
}

}  // namespace
}  // namespace vantile::e2e
