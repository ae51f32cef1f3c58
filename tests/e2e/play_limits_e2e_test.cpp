// SPDX-License-Identifier: GPL-3.0-or-later
// Each client's limit on the real client: through ngIRCd on 127.0.0.1, with a nick, user and
// host of a real network's length and a 20-character channel, a row of exactly the limit arrives
// whole and one byte more does not; the question before such a Play, and Compact and play
// arriving whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
#include "commands/play_command.h"
#include "commands/play_limits.h"
#include "editor/canvas_model.h"
#include "model/art_buffer.h"
#include "model/code_page.h"
#include "model/save_region.h"
#include "model/utf8.h"
#include "play/client_link_maker.h"
#include "settings/app_dir.h"
#include "settings/settings.h"
#include "tests/e2e/accessibility.h"
#include "tests/e2e/irc_session.h"
#include "tests/e2e/private_bus.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

// A cable customer's host, 40 characters, and a channel name of 20.
const std::string CloakedHost = "cpe-104-162-87-21.nyc.res.rr.example.net";
const std::string Channel = "#pixel-art-gallery42";
// Nicks of 9 characters and a user name of 8, which the server shows as "~artistry".
const std::string User = "artistry";

class FixedRegion : public RegionDialog {
 public:
  bool ShowModal() override {
    SaveRegion = Region;
    return true;
  }
  TGridRect Region;
};

class NoPointer : public BusyPointer {
 public:
  void Show() override {}
  void Restore() override {}
};

bool IsUtf8(const std::string& line) {
  Utf8Decoder decoder;
  char32_t ch = 0;
  for (const char byte : line) {
    const auto step = decoder.Push(static_cast<uint8_t>(byte), ch);
    if (step == Utf8Decoder::Step::Bad || step == Utf8Decoder::Step::CutBefore) return false;
  }
  return !decoder.Pending();
}

// A line of the play file as the client sends it.
std::string OnTheWire(const std::string& line) {
  std::string out;
  if (IsUtf8(line)) {
    out = line;
  } else {
    for (const char ch : line) AppendUtf8(out, ByteToCodePoint(static_cast<uint8_t>(ch)));
  }
  if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out += '\x0f';
  return out;
}

std::vector<std::string> WireLines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0, end;
  while ((end = file.find("\r\n", start)) != std::string::npos) {
    lines.push_back(OnTheWire(file.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

class PlayLimitsEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<IrcServer>(folder.Path(), CloakedHost);
    ASSERT_TRUE(server->Running()) << "ngircd did not start";
    listener = std::make_unique<IrcListener>(server->Port(), "looker", Channel);
    ASSERT_TRUE(listener->Joined());
    AppDir = folder / "art";
    fs::create_directories(AppDir);
    Settings = TSettings{};
    Settings.Delay = "20";
    ClearArt();
    ResizeArt(200, ArtRows);
    MakeUtf8(ArtBuffer);
  }
  void TearDown() override {
    client.reset();
    listener.reset();
    server.reset();
    AppDir.clear();
    Settings = TSettings{};
  }

  void Play(const TGridRect& region) {
    Settings.DDEServ = client->Service();
    dialog.Region = region;
    pbPlayClick(canvas, dialog, *link, prompter, pointer);
  }
  int Limit() const { return PlayLineLimit(ClientKindOf(client->Service())); }

  // Row row of the picture as a row that the client sends in exactly bytes: cells that change
  // both colours around full blocks, then letters, and a blank on red at its end, which the
  // client sends with byte 15 after it.
  struct PaintedRow {
    TGridRect Region;
    std::string Wire;  // what the client must send for it
  };
  PaintedRow PaintRowOf(int row, size_t bytes) {
    int col = 0;
    for (; col < 36; ++col) {
      SetCell(col, row, static_cast<uint8_t>(col % 16), static_cast<uint8_t>((col + 5) % 16),
              col % 2 ? U'█' : U'▀');
    }
    SetCell(col, row, 0, 4, ' ');
    const auto sent = [&] {
      return SentBytes(PlayRowText(ArtBuffer, {0, row, col, row}, row, CodeWriting::Full));
    };
    while (sent() < bytes) {
      SetCell(col, row, 0, 4, 'x');
      SetCell(++col, row, 0, 4, ' ');
    }
    EXPECT_EQ(sent(), bytes);
    const TGridRect painted{0, row, col, row};
    return {painted, OnTheWire(PlayRowText(ArtBuffer, painted, row, CodeWriting::Full))};
  }

  // A row of exactly the limit arrives whole and unasked; a row one byte longer is asked about,
  // and played anyway it does not arrive as it was.
  void ExpectTheLimitHolds() {
    const int limit = Limit();
    const PaintedRow fits = PaintRowOf(0, static_cast<size_t>(limit));
    const PaintedRow over = PaintRowOf(1, static_cast<size_t>(limit) + 1);
    Play(fits.Region);
    EXPECT_TRUE(prompter.Questions.empty());
    const std::vector<std::string> heard = listener->WaitForMessages(1, 10000);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], fits.Wire);

    prompter.Choices = {1};  // Play anyway
    Play(over.Region);
    ASSERT_EQ(prompter.Questions.size(), 1u);
    EXPECT_TRUE(prompter.Questions[0].Text.starts_with("Row 2 is longer than "))
        << prompter.Questions[0].Text;
    EXPECT_NE(prompter.Questions[0].Text.find(" (" + std::to_string(limit + 1) + " bytes, " +
                                              std::to_string(limit) + " fit)"),
              std::string::npos)
        << prompter.Questions[0].Text;
    EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;  // the client took it
    for (const std::string& message : listener->MessagesAfter(2000)) {
      EXPECT_NE(message, over.Wire);
    }
  }

  // Rows of blanks whose unseen foreground changes at every cell and rows of full blocks whose
  // unseen background does, too long in the full writing: Compact and play sends every row whole.
  void ExpectCompactAndPlayArrivesWhole() {
    for (int row = 10; row < 14; ++row) {
      for (int col = 0; col < 100; ++col) {
        if (row % 2 == 0) {
          SetCell(col, row, static_cast<uint8_t>((col + row) % 16), 2, ' ');
        } else {
          SetCell(col, row, static_cast<uint8_t>(col / 10 % 16),
                  static_cast<uint8_t>((col + row) % 16), U'█');
        }
      }
    }
    const TGridRect region{0, 10, 99, 13};
    ASSERT_FALSE(RowsOverLimit(ArtBuffer, region, Limit(), CodeWriting::Full).empty());
    const size_t heard_before = listener->MessagesAfter(0).size();
    prompter.Questions.clear();
    prompter.Choices = {0};  // Compact and play
    Play(region);
    ASSERT_EQ(prompter.Questions.size(), 1u);
    EXPECT_EQ(prompter.Questions[0].Answers[0], CompactAndPlayAnswer);
    EXPECT_TRUE(prompter.Boxes.empty()) << prompter.Boxes[0].Text;
    const std::vector<std::string> expected =
        WireLines(ArtFileText(ArtBuffer, region, CodeWriting::Compact));
    ASSERT_EQ(expected.size(), 4u);
    const std::vector<std::string> heard =
        listener->WaitForMessages(heard_before + expected.size(), 10000);
    ASSERT_EQ(heard.size(), heard_before + expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(heard[heard_before + row], expected[row]) << "row " << row;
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
  NoPointer pointer;
};

TEST_F(PlayLimitsEndToEnd, Weechat) {
  client = StartWeechat(folder.Path(), server->Port(), *listener, {"weeartist", User, Channel});
  ASSERT_TRUE(client->Started()) << "WeeChat did not join";
  ExpectTheLimitHolds();
  ExpectCompactAndPlayArrivesWhole();
}

TEST_F(PlayLimitsEndToEnd, Irssi) {
  client = StartIrssi(folder.Path(), server->Port(), *listener, {"irsartist", User, Channel});
  ASSERT_TRUE(client->Started()) << "irssi did not join";
  ExpectTheLimitHolds();
  ExpectCompactAndPlayArrivesWhole();
}

TEST_F(PlayLimitsEndToEnd, Hexchat) {
  XServer x;
  ASSERT_TRUE(x.Running());
  PrivateBus bus(folder / "bus");
  ASSERT_TRUE(bus.Running());
  client = StartHexchat(folder.Path(), server->Port(), bus.Address(), *listener,
                        {"hexartist", User, Channel});
  ASSERT_TRUE(client->Started()) << "HexChat did not join";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  ExpectTheLimitHolds();
  ExpectCompactAndPlayArrivesWhole();
  client.reset();  // before the bus and the X server go
}

// The whole way a person meets a long row: the real window under Xvfb, "Play !" pressed, the
// question read as a screen reader reads it, Enter on its first answer (Compact and play), and
// the row in the channel whole, as the compacted play file holds it.
TEST(PlayLimitsThroughTheWindow, ALongRowIsAskedAboutAndCompactAndPlayArrivesWhole) {
  XServer x;
  ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
  const ScratchDir folder("play-limits");
  const fs::path start = folder / "start";
  fs::create_directories(start);
  IrcServer server(folder.Path(), CloakedHost);
  ASSERT_TRUE(server.Running()) << "ngircd did not start";
  IrcListener listener(server.Port(), "looker", Channel);
  ASSERT_TRUE(listener.Joined());
  const auto weechat =
      StartWeechat(folder.Path(), server.Port(), listener, {"weeartist", User, Channel});
  ASSERT_TRUE(weechat->Started()) << "WeeChat did not join";
  const AccessibilityBus accessibility(folder / "a11y");
  ASSERT_TRUE(accessibility.Running()) << "the accessibility bus did not start";

  // 100 blanks on navy whose unseen colour changes at every cell: 404 bytes as WeeChat sends it.
  std::string row =
      "\x03"
      "00,02 ";
  for (int col = 1; col < 100; ++col) {
    row += "\x03" + std::to_string(col % 16 / 10) + std::to_string(col % 16 % 10) + " ";
  }
  std::ofstream(start / "intro", std::ios::binary) << row << "\r\n";
  std::ofstream(start / "VANTILE1.INI", std::ios::binary)
      << "[Vantile 1.0 Setup]\r\nDDEServ=" << weechat->Service() << "\r\nDelay=10\r\n"
      << "SmartSel=1\r\n";
  // On the X server, whatever platform this test's own widgets use.
  std::vector<std::string> environment = accessibility.ProgramEnvironment();
  environment.push_back("QT_QPA_PLATFORM=xcb");
  const auto vantile = StartVantile(VANTILE_PROGRAM, start, environment);
  const uint32_t window = FindWindow("Vantile 1.1", 15000);
  ASSERT_NE(window, 0u) << "no window appeared";
  int left = 0, top = 0;
  ASSERT_TRUE(x.ClientOrigin(window, left, top));
  Xdotool("mousemove --sync " + std::to_string(left + 516 + 48) + " " +
          std::to_string(top + 360 + 14) + " click 1");  // Play !

  const uint32_t question = FindWindow("Play", 10000);
  ASSERT_NE(question, 0u) << "no question before the Play";
  const std::vector<std::string> labels = accessibility.LabelTexts("Play", 10000);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0],
            "Row 1 is longer than WeeChat sends as one message (404 bytes, 395 fit): WeeChat's "
            "/play would refuse the picture and play none of it.\n\nCompact and play writes the "
            "same picture in fewer bytes of colour codes.");
  EXPECT_TRUE(listener.MessagesAfter(500).empty()) << "nothing goes out before the answer";
  Xdotool("windowfocus --sync " + std::to_string(question));
  Xdotool("key Return");  // Compact and play

  const std::vector<std::string> heard = listener.WaitForMessages(1, 20000);
  ASSERT_EQ(heard.size(), 1u);
  std::ifstream play_file(start / "~vantile.tmp", std::ios::binary);
  const std::string compacted{std::istreambuf_iterator<char>(play_file), {}};
  ASSERT_TRUE(compacted.ends_with("\r\n"));
  EXPECT_EQ(heard[0], OnTheWire(compacted.substr(0, compacted.size() - 2)));
  EXPECT_LE(SentBytes(heard[0]), 395u);
  x.CloseWindow(window);
  EXPECT_EQ(vantile->Wait(std::chrono::seconds(10)), 0);
}

}  // namespace
}  // namespace vantile::e2e
