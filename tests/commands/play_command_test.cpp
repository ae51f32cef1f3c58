// SPDX-License-Identifier: GPL-3.0-or-later
// The Play button's command with a scripted link, prompter, pointer and region dialog.
#include "commands/play_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
#include "commands/play_messages.h"
#include "commands/play_progress.h"
#include "editor/canvas_model.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/app_error.h"
#include "settings/app_dir.h"
#include "settings/settings.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Everything the command does to its collaborators, in order.
using Journal = std::vector<std::string>;

class ScriptedLink : public ClientLink {
 public:
  explicit ScriptedLink(Journal& journal) : journal_(journal) {}
  void SetNames(const std::string& service, const std::string& topic) override {
    journal_.push_back("names " + service + "|" + topic);
  }
  bool Open() override {
    journal_.push_back("open");
    FileAtOpen = fs::exists(PlayFileName());
    return OpenOk;
  }
  bool Poke(const std::string& item, const std::string& text) override {
    journal_.push_back("poke [" + item + "] " + text);
    FileAtPoke = ReadBytes(PlayFileName());
    if (PokeThrows) throw AppError("the link broke");
    return PokeOk;
  }
  void Close() override { journal_.push_back("close"); }
  std::optional<std::string> ClientFileName(const fs::path& file) override {
    if (!NameOk) return std::nullopt;
    return FixedClientFileName.empty() ? ClientLink::ClientFileName(file) : FixedClientFileName;
  }
  std::string FailureMessage() const override { return Failure; }
  std::string ClientName() const override { return Name; }
  bool SendsRowByRow() const override { return RowByRow; }

  std::string Name;  // the client as the link names it
  bool RowByRow = false;
  bool OpenOk = true;
  bool NameOk = true;
  std::string Failure;  // what the link says about its failure
  bool PokeOk = true;
  bool PokeThrows = false;
  std::string FixedClientFileName;
  bool FileAtOpen = false;
  std::string FileAtPoke;

 private:
  Journal& journal_;
};

class JournalPrompter : public RecordingPrompter {
 public:
  explicit JournalPrompter(Journal& journal) : journal_(journal) {}
  PromptAnswer Show(const std::string& text, const std::string& caption, PromptButtons buttons,
                    PromptIcon icon) override {
    journal_.push_back("box " + caption + ": " + text);
    return RecordingPrompter::Show(text, caption, buttons, icon);
  }

 private:
  Journal& journal_;
};

class JournalPointer : public BusyPointer {
 public:
  explicit JournalPointer(Journal& journal) : journal_(journal) {}
  void Show() override { journal_.push_back("hourglass"); }
  void Restore() override { journal_.push_back("pointer"); }

 private:
  Journal& journal_;
};

class ScriptedDialog : public RegionDialog {
 public:
  bool ShowModal() override {
    if (Ok) SaveRegion = Region;
    return Ok;
  }
  bool Ok = true;
  TGridRect Region{0, 0, 2, 1};
};

class PlayClickTest : public testing::Test {
 protected:
  void SetUp() override {
    UseAppDir("art");
    Settings = TSettings{};
    Settings.DDEServ = "mIRC";
    Settings.Delay = "1000";
    ClearArt();
    // Red "ab" on navy over a green "c", with a blank cell at a row's end.
    SetCell(0, 0, 4, 2, 'a');
    SetCell(1, 0, 4, 2, 'b');
    SetCell(0, 1, 3, 15, 'c');
  }
  void TearDown() override {
    AppDir.clear();
    Settings = TSettings{};
  }

  void UseAppDir(const std::string& name) {
    AppDir = root / name;
    fs::create_directories(AppDir);
  }
  std::optional<HandedPlay> Click() { return pbPlayClick(canvas, dialog, link, prompter, pointer); }
  // The play command as the client must see it.
  std::string Command(const std::string& delay) const {
    return "/play " + AppDir.string() + "/~vantile.tmp " + delay;
  }

  ScratchDir root;
  Journal journal;
  FakeEditorWindow window;
  CanvasModel canvas{window};
  ScriptedDialog dialog;
  ScriptedLink link{journal};
  JournalPrompter prompter{journal};
  JournalPointer pointer{journal};
};

TEST_F(PlayClickTest, WritesThePlayFileAndPokesTheCommand) {
  Click();
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "poke [ ] " + Command("1000"), "close", "pointer"}));
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);
  EXPECT_FALSE(link.FileAtOpen);
  EXPECT_EQ(link.FileAtPoke, ArtFileText({0, 0, 2, 1}));
}

// With the setup's compact colour codes the play file holds the compact text.
TEST_F(PlayClickTest, ThePlayFileTakesTheCompactCodesTheSetupAsksFor) {
  Settings.CompactCodes = true;
  Click();
  const std::string compact = ArtFileText({0, 0, 2, 1}, CodeWriting::Compact);
  EXPECT_EQ(link.FileAtPoke, compact);
  EXPECT_LT(compact.size(), ArtFileText({0, 0, 2, 1}).size());
  EXPECT_EQ(ReadBytes(PlayFileName()), compact);
}

// A link planted as the play file (anyone may write to a shared start folder) is replaced by the
// play file; the file it points to stays as it was.
TEST_F(PlayClickTest, APlantedLinkAsThePlayFileLeavesItsTargetAlone) {
  const std::filesystem::path victim = root / "victim.txt";
  WriteBytes(victim, "precious");
  std::filesystem::create_symlink(victim, PlayFileName());
  Click();
  EXPECT_EQ(ReadBytes(victim), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(PlayFileName()));
  EXPECT_EQ(ReadBytes(PlayFileName()), ArtFileText({0, 0, 2, 1}));
}

// A UTF-8 picture plays as UTF-8, but without the byte-order mark it was loaded with: the client
// would send the mark at the start of the first line.
TEST_F(PlayClickTest, AUtf8PicturePlaysWithoutItsByteOrderMark) {
  ArtBuffer.Encoding = TextEncoding::Utf8;
  ArtBuffer.ByteOrderMark = true;
  SetCell(1, 0, 4, 2, 0x2588);
  Click();
  EXPECT_EQ(link.FileAtPoke,
            "\x03"
            "02,03a\xE2\x96\x88\x03 \r\n\x03"
            "07c\x03"
            "01  \r\n");
  EXPECT_EQ(ReadBytes(PlayFileName()), link.FileAtPoke);
}

// What the client took tells how long it goes on sending: the play file's lines and the delay
// as sent. A command that ended before the client took it gives nothing.
TEST_F(PlayClickTest, SaysWhatTheClientTookOnlyWhenItTookIt) {
  const struct {
    const char* What;
    std::function<void()> Arrange;
    std::optional<int> Lines;
  } cases[] = {
      {"two rows", [] {}, 2},
      {"rows below the picture are no lines",
       [&] {
         dialog.Region = {0, ArtBuffer.Rows() - 3, 4, ArtBuffer.Rows() + 7};
       },
       3},
      {"a blank picture's empty file",
       [&] {
         ClearArt();
         Settings.SmartSel = true;
       },
       0},
      {"the selection cancelled", [&] { dialog.Ok = false; }, std::nullopt},
      {"no link", [&] { link.OpenOk = false; }, std::nullopt},
      {"no play file", [&] { AppDir = root / "no such folder"; }, std::nullopt},
      {"no name for the client", [&] { link.NameOk = false; }, std::nullopt},
      {"two lines of command", [&] { Settings.Delay = "1\n"; }, std::nullopt},
      {"the poke refused", [&] { link.PokeOk = false; }, std::nullopt},
  };
  for (const auto& c : cases) {
    SetUp();
    dialog = ScriptedDialog{};
    link.OpenOk = link.NameOk = link.PokeOk = true;
    Settings.Delay = "250";
    c.Arrange();
    const std::optional<HandedPlay> handed = Click();
    ASSERT_EQ(handed.has_value(), c.Lines.has_value()) << c.What;
    if (!handed) continue;
    EXPECT_EQ(handed->Lines, *c.Lines) << c.What;
    EXPECT_EQ(handed->Delay, "250") << c.What;
    EXPECT_EQ(std::count(link.FileAtPoke.begin(), link.FileAtPoke.end(), '\n'), *c.Lines) << c.What;
  }
}

TEST_F(PlayClickTest, CancelledSelectionDoesNothingElse) {
  dialog.Ok = false;
  Click();
  EXPECT_TRUE(journal.empty());  // no hourglass, no link, no box
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);
  EXPECT_FALSE(fs::exists(PlayFileName()));
}

TEST_F(PlayClickTest, NoLinkShowsItsMessageAndWritesNoFile) {
  WriteBytes(PlayFileName(), "old play file");
  link.OpenOk = false;
  Click();
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "box Error: DDE link to mIRC service not opened.", "pointer"}));
  EXPECT_EQ(ReadBytes(PlayFileName()), "old play file");
}

// A link that knows why it failed says so in place of the general message: which client, what
// was wrong and what to do. Without a word of its own the general messages stand.
TEST_F(PlayClickTest, ALinkThatSaysWhyItFailedIsHeard) {
  const std::string why = "Client not reached: no FIFO found at /run/client.fifo.\nStart it.";
  const struct {
    bool OpenOk;
    bool NameOk;
    std::string Failure;
    std::string Box;
  } cases[] = {
      {false, true, why, "box Error: " + why},
      {false, true, "", "box Error: DDE link to mIRC service not opened."},
      {true, false, why, "box Error: " + why},
      {true, false, "", "box Error: " + std::string(NoClientNameMessage)},
  };
  for (const auto& c : cases) {
    fs::remove(PlayFileName());
    link.OpenOk = c.OpenOk;
    link.NameOk = c.NameOk;
    link.Failure = c.Failure;
    journal.clear();
    Click();
    const Journal opened_and_closed{"hourglass", "names mIRC|command", "open", c.Box, "close",
                                    "pointer"};
    const Journal not_opened{"hourglass", "names mIRC|command", "open", c.Box, "pointer"};
    EXPECT_EQ(journal, c.OpenOk ? opened_and_closed : not_opened) << c.Box;
    // Without a name for the client nothing is poked; the play file was written, as for a poke
    // that fails.
    EXPECT_EQ(fs::exists(PlayFileName()), c.OpenOk) << c.Box;
  }
}

TEST_F(PlayClickTest, UnwritablePlayFileClosesTheLinkWithoutPoking) {
  AppDir = root / "no such folder";
  Click();
  const std::string reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "box Error: File creation recused by Operating System.\n" +
                                  PlayFileName().string() + ": " + reason,
                              "close", "pointer"}));
}

TEST_F(PlayClickTest, RefusedPokeShowsItsMessageBeforeTheLinkCloses) {
  link.PokeOk = false;
  Click();
  EXPECT_EQ(journal,
            (Journal{"hourglass", "names mIRC|command", "open", "poke [ ] " + Command("1000"),
                     "box Error: Data not transfered.", "close", "pointer"}));
  EXPECT_EQ(ReadBytes(PlayFileName()), ArtFileText({0, 0, 2, 1}));  // the file stays
}

TEST_F(PlayClickTest, AnErrorOnTheWayStillClosesAndRestores) {
  link.PokeThrows = true;
  EXPECT_THROW(Click(), AppError);
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "poke [ ] " + Command("1000"), "close", "pointer"}));
}

TEST_F(PlayClickTest, TheDelayAndTheFolderGoOutAsTheyStand) {
  struct Case {
    const char* Folder;
    const char* Delay;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"art", ""},
           {"art", "abc"},
           {"art", "5 0"},
           {"art", "1234567890"},
           {"my art  folder", "200"},
           // Start folder and delay together past 80 characters: handed over whole.
           {"a folder whose name is long enough to take the command past a hundred bytes", "1000"},
       }) {
    UseAppDir(c.Folder);
    Settings.Delay = c.Delay;
    journal.clear();
    Click();
    ASSERT_EQ(journal.size(), 6u) << c.Folder;
    EXPECT_EQ(journal[3], "poke [ ] /play " + root.Path().string() + "/" + c.Folder +
                              "/~vantile.tmp " + c.Delay);
  }
}

TEST_F(PlayClickTest, TheClientNamesThePlayFileItsOwnWay) {
  link.FixedClientFileName = "C:\\ART\\~vantile.tmp";
  Click();
  EXPECT_EQ(journal[3], "poke [ ] /play C:\\ART\\~vantile.tmp 1000");
}

TEST_F(PlayClickTest, TheServiceNameGoesToTheLinkAsStored) {
  for (const char* service : {"", "WeeChat", "irssi"}) {
    Settings.DDEServ = service;
    journal.clear();
    Click();
    EXPECT_EQ(journal[1], std::string("names ") + service + "|command");
  }
}

TEST_F(PlayClickTest, ACommandThatWouldBeTwoLinesIsNotSent) {
  const std::string message = "box Error: " + std::string(NotOneLineMessage);
  for (const std::string& delay :
       {std::string("1\n/quit"), std::string("1\r/quit"), std::string("1\0/quit", 7)}) {
    Settings.Delay = delay;
    journal.clear();
    Click();
    EXPECT_EQ(journal,
              (Journal{"hourglass", "names mIRC|command", "open", message, "close", "pointer"}));
  }
  Settings.Delay = "1000";
  UseAppDir("two\nlines");
  journal.clear();
  Click();
  EXPECT_EQ(journal[3], message);
}

TEST_F(PlayClickTest, TwoPlaysInARow) {
  Click();
  SetCell(0, 0, 0, 15, 'z');  // the picture changes between the two
  dialog.Region = {0, 0, 0, 0};
  Click();
  const Journal one{
      "hourglass", "names mIRC|command", "open", "poke [ ] " + Command("1000"), "close", "pointer"};
  Journal both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(journal, both);
  EXPECT_EQ(ReadBytes(PlayFileName()), "z\r\n");
  EXPECT_EQ(link.FileAtPoke, "z\r\n");
}

TEST_F(PlayClickTest, SmartRegionOfABlankPictureStillPlaysAnEmptyFile) {
  ClearArt();
  Settings.SmartSel = true;
  dialog.Ok = false;  // the dialog is not asked
  Click();
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_TRUE(fs::exists(PlayFileName()));
  EXPECT_EQ(ReadBytes(PlayFileName()), "");
}

// A row longer than the client sends whole is named before anything goes to the client: Cancel
// ends the Play there, Compact and play writes the play file in the compact writing.
TEST_F(PlayClickTest, ALongRowIsAskedAboutBeforeTheClientIsReached) {
  ClearArt();
  ResizeArt(150, ArtRows);
  // Blanks on navy whose unseen foreground changes at every cell: 604 bytes in the full writing.
  for (int col = 0; col < 150; ++col) SetCell(col, 0, static_cast<uint8_t>(col % 16), 2, ' ');
  dialog.Region = {0, 0, 149, 0};
  prompter.Choices = {2};
  EXPECT_EQ(Click(), std::nullopt);
  EXPECT_TRUE(journal.empty());  // no hourglass, no link
  ASSERT_EQ(prompter.Questions.size(), 1u);
  EXPECT_TRUE(prompter.Questions[0].Text.starts_with("Row 1 is longer than mIRC sends"));
  EXPECT_FALSE(fs::exists(PlayFileName()));

  prompter.Choices = {0};
  EXPECT_TRUE(Click().has_value());
  EXPECT_EQ(link.FileAtPoke, ArtFileText(dialog.Region, CodeWriting::Compact));
  EXPECT_LT(link.FileAtPoke.size(), ArtFileText(dialog.Region).size());

  journal.clear();
  prompter.Choices = {1};
  EXPECT_TRUE(Click().has_value());
  EXPECT_EQ(link.FileAtPoke, ArtFileText(dialog.Region));
  EXPECT_EQ(journal.front(), "hourglass");
}

// With the setup's compact colour codes on, a row that fits in them is not asked about.
TEST_F(PlayClickTest, ARowThatFitsInTheCompactCodesTheSetupAsksForIsNotAskedAbout) {
  ClearArt();
  ResizeArt(150, ArtRows);
  for (int col = 0; col < 150; ++col) SetCell(col, 0, static_cast<uint8_t>(col % 16), 2, ' ');
  dialog.Region = {0, 0, 149, 0};
  Settings.CompactCodes = true;
  EXPECT_TRUE(Click().has_value());
  EXPECT_TRUE(prompter.Questions.empty());
  EXPECT_EQ(link.FileAtPoke, ArtFileText(dialog.Region, CodeWriting::Compact));
}

// The messages name the client the link tried; a DDE link names its service.
TEST_F(PlayClickTest, TheMessagesNameTheClientTried) {
  const struct {
    std::string Name;
    std::function<void()> Arrange;
    std::string Box;
  } cases[] = {
      {"mIRC", [&] { link.OpenOk = false; }, "DDE link to mIRC service not opened."},
      {"PIRCH98", [&] { link.OpenOk = false; }, "DDE link to PIRCH98 service not opened."},
      {"mIRC", [&] { link.PokeOk = false; }, "Data not transfered."},
      {"irssi", [&] { link.PokeOk = false; }, "Data not transferred to irssi."},
      {"HexChat", [&] { Settings.Delay = "1\n"; }, NamingClient(NotOneLineMessage, "HexChat")},
      {"WeeChat", [&] { link.NameOk = false; }, NamingClient(NoClientNameMessage, "WeeChat")},
  };
  for (const auto& c : cases) {
    link.OpenOk = link.NameOk = link.PokeOk = true;
    Settings.Delay = "1000";
    link.Name = c.Name;
    c.Arrange();
    journal.clear();
    Click();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "box Error: " + c.Box), journal.end())
        << c.Box;
  }
}

// A client whose script sends row by row finds an empty report beside the play file when it
// takes the command, in which it reports its rows; a DDE client gets none.
TEST_F(PlayClickTest, ARowByRowClientIsAskedToReportItsRows) {
  const fs::path report = PlayReportName(PlayFileName());
  WriteBytes(report, "done 8 8\n");  // an earlier play's
  link.RowByRow = true;
  Click();
  ASSERT_TRUE(fs::exists(report));
  EXPECT_EQ(fs::file_size(report), 0u);

  fs::remove(report);
  link.RowByRow = false;
  Click();
  EXPECT_FALSE(fs::exists(report));
}

}  // namespace
}  // namespace vantile
