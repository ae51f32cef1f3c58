#include "play/play_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "artfile/art_writer.h"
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

// A link whose outcomes the tests set through public fields. Each call except ClientFileName is
// logged before its outcome is decided, so a refused or throwing call still shows in the journal.
class ScriptedLink : public ClientLink {
 public:
  explicit ScriptedLink(Journal& journal) : journal_(journal) {}
  void SetNames(const std::string& service, const std::string& topic) override {
    journal_.push_back("names " + service + "|" + topic);
  }
  bool Open() override {
    journal_.push_back("open");
    // Sampled here because after the click the file exists either way; only a look during Open
    // shows that it was not yet written.
    file_at_open = fs::exists(PlayFileName());
    return open_ok;
  }
  bool Poke(const std::string& item, const std::string& text) override {
    journal_.push_back("poke [" + item + "] " + text);
    std::ifstream in(PlayFileName(), std::ios::binary);
    // Copies the bytes the client would find on receiving the command, so the file must be
    // complete and flushed before the poke.
    file_at_poke.assign(std::istreambuf_iterator<char>(in), {});
    if (poke_throws) throw AppError("the link broke");
    return poke_ok;
  }
  void Close() override { journal_.push_back("close"); }
  std::string ClientFileName(const fs::path& file) override {
    // Empty means the base class names the file; the tests that leave it so expect the plain Linux
    // path in the command.
    return client_file_name.empty() ? ClientLink::ClientFileName(file) : client_file_name;
  }

  bool open_ok = true;
  bool poke_ok = true;
  bool poke_throws = false;
  std::string client_file_name;
  bool file_at_open = false;
  std::string file_at_poke;

 private:
  Journal& journal_;
};

class JournalPrompter : public RecordingPrompter {
 public:
  explicit JournalPrompter(Journal& journal) : journal_(journal) {}
  PromptAnswer Show(const std::string& text, const std::string& caption, PromptButtons buttons,
                    PromptIcon icon) override {
    // Logged before the base class picks the answer, so the box takes its place among the link and
    // pointer entries.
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
    // Cancelling leaves SaveRegion as it was; the choice reaches the command through this
    // variable, not through the return value.
    if (ok) SaveRegion = region;
    return ok;
  }
  bool ok = true;
  // Both corners belong to the region: {0, 0, 0, 0} is one cell, and this one spans three columns
  // and two rows.
  TGridRect region{0, 0, 2, 1};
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

  // Creates the folder too, so the play file can be written there. A test that needs the write to
  // fail sets AppDir directly instead.
  void UseAppDir(const std::string& name) {
    AppDir = root / name;
    fs::create_directories(AppDir);
  }
  void Click() { pbPlayClick(canvas, dialog, link, prompter, pointer); }
  // Read in binary so that CR LF is compared as written. A missing file also reads as "", so a
  // test expecting an empty file must check separately that it exists.
  std::string PlayFile() const {
    std::ifstream in(PlayFileName(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The play command as the client must see it.
  std::string Command(const std::string& delay) const {
    return "/play " + AppDir.string() + "/~vantile.tmp " + delay;
  }

  ScratchDir root;
  // Declared before the link, prompter and pointer, which keep references to it.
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
  // Together with the next check this places the write between Open and Poke.
  EXPECT_FALSE(link.file_at_open);
  EXPECT_EQ(link.file_at_poke, ArtFileText({0, 0, 2, 1}));
}

TEST_F(PlayClickTest, CancelledSelectionDoesNothingElse) {
  dialog.ok = false;
  Click();
  EXPECT_TRUE(journal.empty());  // no hourglass, no link, no box
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);
  EXPECT_FALSE(fs::exists(PlayFileName()));
}

TEST_F(PlayClickTest, NoLinkShowsItsMessageAndWritesNoFile) {
  // An earlier file must survive a failed open, so the command may not create or truncate it
  // before the link is up.
  std::ofstream(PlayFileName(), std::ios::binary) << "old play file";
  link.open_ok = false;
  Click();
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "box Error: DDE link to mIRC service not opened.", "pointer"}));
  EXPECT_EQ(PlayFile(), "old play file");
}

TEST_F(PlayClickTest, UnwritablePlayFileClosesTheLinkWithoutPoking) {
  // The parent folder is missing, so creating the file fails whatever rights the test runs with.
  AppDir = root / "no such folder";
  Click();
  EXPECT_EQ(journal,
            (Journal{"hourglass", "names mIRC|command", "open",
                     "box Error: File creation recused by Operating System.", "close", "pointer"}));
}

TEST_F(PlayClickTest, RefusedPokeShowsItsMessageBeforeTheLinkCloses) {
  link.poke_ok = false;
  Click();
  EXPECT_EQ(journal,
            (Journal{"hourglass", "names mIRC|command", "open", "poke [ ] " + Command("1000"),
                     "box Error: Data not transfered.", "close", "pointer"}));
  EXPECT_EQ(PlayFile(), ArtFileText({0, 0, 2, 1}));  // the file stays
}

TEST_F(PlayClickTest, AnErrorOnTheWayStillClosesAndRestores) {
  link.poke_throws = true;
  // The exception reaches the caller without a box, yet the close and the pointer's return are
  // already in the journal by then.
  EXPECT_THROW(Click(), AppError);
  EXPECT_EQ(journal, (Journal{"hourglass", "names mIRC|command", "open",
                              "poke [ ] " + Command("1000"), "close", "pointer"}));
}

TEST_F(PlayClickTest, TheDelayAndTheFolderGoOutAsTheyStand) {
  struct Case {
    const char* folder;
    const char* delay;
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
    // Each case changes both the folder and the delay. An empty delay still leaves the space after
    // the file name, and the double space in "my art  folder" must come through unquoted and
    // uncollapsed.
    UseAppDir(c.folder);
    Settings.Delay = c.delay;
    journal.clear();
    Click();
    // Guards the index below: entry 3 is the poke, after the hourglass, the names and the open.
    ASSERT_EQ(journal.size(), 6u) << c.folder;
    EXPECT_EQ(journal[3], "poke [ ] /play " + root.path().string() + "/" + c.folder +
                              "/~vantile.tmp " + c.delay);
  }
}

TEST_F(PlayClickTest, TheClientNamesThePlayFileItsOwnWay) {
  link.client_file_name = "C:\\ART\\~vantile.tmp";
  Click();
  EXPECT_EQ(journal[3], "poke [ ] /play C:\\ART\\~vantile.tmp 1000");
}

TEST_F(PlayClickTest, TheServiceNameGoesToTheLinkAsStored) {
  // An empty name is passed on as well, with no default put in its place.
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
  // With a good delay again, only the line break in the folder name can cause the refusal.
  Settings.Delay = "1000";
  UseAppDir("two\nlines");
  journal.clear();
  Click();
  EXPECT_EQ(journal[3], message);
}

TEST_F(PlayClickTest, TwoPlaysInARow) {
  Click();
  // The second picture is a single cell, so its file is shorter than the first; the exact match on
  // "z\r\n" below shows that nothing of the earlier content remains.
  SetCell(0, 0, 0, 15, 'z');  // the picture changes between the two
  dialog.region = {0, 0, 0, 0};
  Click();
  const Journal one{
      "hourglass", "names mIRC|command", "open", "poke [ ] " + Command("1000"), "close", "pointer"};
  Journal both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(journal, both);
  EXPECT_EQ(PlayFile(), "z\r\n");
  EXPECT_EQ(link.file_at_poke, "z\r\n");
}

TEST_F(PlayClickTest, SmartRegionOfABlankPictureStillPlaysAnEmptyFile) {
  ClearArt();
  Settings.SmartSel = true;
  // If the dialog were asked, this would cancel the play and leave the journal empty instead of
  // holding six entries.
  dialog.ok = false;  // the dialog is not asked
  Click();
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_TRUE(fs::exists(PlayFileName()));
  EXPECT_EQ(PlayFile(), "");
}

}  // namespace
}  // namespace vantile
