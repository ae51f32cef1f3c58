// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recovery_copy.h"
#include "model/palette.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/canvas_model.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/file_size_limit.h"
#include "tests/fakes/read_only_folder.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// A picture whose every cell differs from its neighbours: colour pairs of all 99 colours, and
// characters from
// the whole range its encoding holds, control codes first.
TArtPicture Varied(int cols, int rows, TextEncoding encoding, bool mark = false) {
  TArtPicture picture(cols, rows, BlankCell);
  picture.Encoding = encoding;
  picture.ByteOrderMark = mark;
  const char32_t chars[] = {0,    3,      10,     13,     27,      ' ',      'A',    0x7F,  0x81,
                            0xFF, 0x2588, 0x2591, 0xFFFD, 0x1F3A8, 0x10FFFF, 0xD7FF, 0xE000};
  size_t i = 0;
  for (TArtCell& cell : picture.Cells()) {
    const char32_t ch = chars[i % std::size(chars)];
    cell = {static_cast<uint8_t>(i % CellColorCount), static_cast<uint8_t>(i / 7 % CellColorCount),
            encoding == TextEncoding::Bytes ? ch & 0xFF : ch};
    ++i;
  }
  return picture;
}

TEST(RecoveryBytes, GiveThePictureBackExactly) {
  const struct {
    const char* What;
    TArtPicture Picture;
  } cases[] = {
      {"one cell", Varied(1, 1, TextEncoding::Bytes)},
      {"8-bit, every byte", Varied(80, 50, TextEncoding::Bytes)},
      {"UTF-8", Varied(80, 50, TextEncoding::Utf8)},
      {"UTF-8 with a byte-order mark", Varied(80, 50, TextEncoding::Utf8, true)},
      {"one long row", Varied(MaxArtCols, 1, TextEncoding::Utf8)},
      {"one tall column", Varied(1, MaxArtRows, TextEncoding::Bytes)},
      {"the largest picture", Varied(MaxArtCols, MaxArtRows, TextEncoding::Utf8, true)},
  };
  for (const auto& c : cases) {
    for (const RunState state : {RunState::Running, RunState::Ended}) {
      const std::optional<RecoveredPicture> back =
          ReadRecoveryBytes(RecoveryBytes(c.Picture, state));
      ASSERT_TRUE(back) << c.What;
      EXPECT_TRUE(back->Picture == c.Picture) << c.What;
      EXPECT_EQ(back->State, state) << c.What;
    }
  }
}

TEST(RecoveryBytes, AnythingButACopyIsRefused) {
  const std::string good = RecoveryBytes(Varied(3, 2, TextEncoding::Utf8, true), RunState::Ended);
  ASSERT_TRUE(ReadRecoveryBytes(good));
  // Every shorter piece of it: a copy cut off anywhere, as a full disk would cut a plain write.
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(ReadRecoveryBytes(good.substr(0, size))) << size;
  }
  const auto changed = [&](size_t at, char byte) {
    std::string bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"a byte too many", good + '\0'},
      {"another magic", changed(0, 'W')},
      {"another version", changed(4, 2)},
      {"no such run state", changed(5, 2)},
      {"no such mark", changed(6, 2)},
      {"a clip's magic broken", changed(7, 'X')},
      {"a colour of no palette", changed(good.size() - 6, 99)},
      {"no Unicode scalar value", changed(good.size() - 2, 0x11)},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadRecoveryBytes(c.Bytes)) << c.What;
}

// The copy of the live picture in a fresh folder, made after the start-up's picture is in place.
class RecoveryCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SetCell(0, 0, 9, 4, 'S');  // the start-up's picture
  }
  std::unique_ptr<RecoveryCopy> Make(RecoveryUse use = RecoveryUse::Keep) {
    return std::make_unique<RecoveryCopy>(ArtBuffer, file, use);
  }
  std::optional<RecoveredPicture> OnDisk() const { return ReadRecoveryFile(file); }
  static void Change(char32_t ch = 'x') { SetCell(3, 2, 1, 2, ch); }

  ScratchDir dir;
  fs::path file = dir / "~vantile.recover";
};

TEST_F(RecoveryCopyTest, EachTickWritesWhatChangedSinceTheLastCopy) {
  const auto copy = Make();
  copy->Tick();
  EXPECT_FALSE(fs::exists(file)) << "the start-up picture is no change";

  Change();
  EXPECT_TRUE(copy->Changed());
  copy->Tick();
  ASSERT_TRUE(OnDisk());
  EXPECT_TRUE(OnDisk()->Picture == ArtBuffer);
  EXPECT_EQ(OnDisk()->State, RunState::Running);
  EXPECT_FALSE(copy->Changed());

  fs::remove(file);
  copy->Tick();
  EXPECT_FALSE(fs::exists(file)) << "nothing changed since the copy";
  Change('y');
  copy->Tick();
  ASSERT_TRUE(OnDisk());
  EXPECT_EQ(OnDisk()->Picture[3][2].Ch, U'y');

  // Every writer of the picture counts: a whole new picture too.
  TArtPicture other(7, 3, BlankCell);
  other.Encoding = TextEncoding::Utf8;
  CopyArt(ArtBuffer, other);
  copy->Tick();
  EXPECT_TRUE(OnDisk()->Picture == other);
}

TEST_F(RecoveryCopyTest, TheEndWritesTheCopyAsEndedOnlyWhenThisRunHasOne) {
  {
    const auto untouched = Make();
    untouched->End();
  }
  EXPECT_FALSE(fs::exists(file)) << "a run without changes leaves nothing";

  {
    const auto ticked = Make();
    Change();
    ticked->Tick();
    ASSERT_EQ(OnDisk()->State, RunState::Running);
    ticked->End();  // nothing changed since the tick, but the copy must say the run ended
  }
  ASSERT_TRUE(OnDisk());
  EXPECT_EQ(OnDisk()->State, RunState::Ended);
  EXPECT_TRUE(OnDisk()->Picture == ArtBuffer);

  {
    const auto changed = Make();
    Change('z');
    changed->End();  // no tick came: the end writes it
  }
  EXPECT_EQ(OnDisk()->State, RunState::Ended);
  EXPECT_EQ(OnDisk()->Picture[3][2].Ch, U'z');
}

TEST_F(RecoveryCopyTest, AWholeSaveOrStartNewDropsTheCopy) {
  FakeEditorWindow window;
  CanvasModel canvas(window);
  const auto copy = Make();
  canvas.UseRecoveryCopy(copy.get());
  const struct {
    const char* What;
    std::function<void()> Drop;
  } drops[] = {
      {"a save of the whole picture", [&] { canvas.WholePictureSaved(); }},
      {"Start New", [&] { canvas.pbNewClick(); }},
  };
  for (const auto& d : drops) {
    Change();
    copy->Tick();
    ASSERT_TRUE(fs::exists(file)) << d.What;
    Change('w');
    d.Drop();
    EXPECT_FALSE(fs::exists(file)) << d.What;
    EXPECT_FALSE(copy->Changed()) << d.What;
    copy->Tick();
    copy->End();
    EXPECT_FALSE(fs::exists(file)) << d.What << ": the picture is kept, or was given up";
  }
}

TEST_F(RecoveryCopyTest, TurnedOffItKeepsNoCopy) {
  const auto copy = Make();
  Change();
  copy->Tick();
  ASSERT_TRUE(fs::exists(file));
  copy->SetUse(RecoveryUse::Off);
  EXPECT_FALSE(fs::exists(file));
  Change('v');
  copy->Tick();
  copy->End();
  EXPECT_FALSE(fs::exists(file));

  // Back on, what changed meanwhile is written at the next tick.
  copy->SetUse(RecoveryUse::Keep);
  copy->Tick();
  ASSERT_TRUE(OnDisk());
  EXPECT_EQ(OnDisk()->Picture[3][2].Ch, U'v');

  // Off from the start, an earlier run's copy is neither offered nor touched.
  WriteBytes(file, RecoveryBytes(Varied(4, 4, TextEncoding::Bytes), RunState::Running));
  const auto off = Make(RecoveryUse::Off);
  EXPECT_FALSE(off->StartUp());
  EXPECT_FALSE(off->HoldsEarlierPicture());
  Change('u');
  off->Tick();
  off->Drop();
  off->End();
  EXPECT_TRUE(OnDisk()->Picture == Varied(4, 4, TextEncoding::Bytes));
}

// What the next start makes of the copy that a run left, by how that run ended.
TEST_F(RecoveryCopyTest, TheNextStartOffersOnlyWhatARunThatNeverEndedLeft) {
  const TArtPicture left = Varied(20, 10, TextEncoding::Utf8, true);
  const std::string planted_link = (dir / "elsewhere").string();
  WriteBytes(planted_link, RecoveryBytes(left, RunState::Running));
  const struct {
    const char* What;
    std::function<void()> Leave;
    bool Offered;
    bool Earlier;
  } cases[] = {
      {"no copy", [] {}, false, false},
      {"a normal end", [&] { WriteBytes(file, RecoveryBytes(left, RunState::Ended)); }, false,
       true},
      {"a run killed after its tick",
       [&] { WriteBytes(file, RecoveryBytes(left, RunState::Running)); }, true, true},
      {"a killed run that left the start-up picture",
       [&] { WriteBytes(file, RecoveryBytes(ArtBuffer, RunState::Running)); }, false, true},
      {"a broken copy",
       [&] {
         const std::string bytes = RecoveryBytes(left, RunState::Running);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
       },
       false, false},
      {"a link planted in its place", [&] { fs::create_symlink(planted_link, file); }, false,
       false},
  };
  for (const auto& c : cases) {
    fs::remove(file);
    c.Leave();
    const auto copy = Make();
    const std::optional<TArtPicture> offered = copy->StartUp();
    EXPECT_EQ(offered.has_value(), c.Offered) << c.What;
    if (offered) {
      EXPECT_TRUE(*offered == left) << c.What;
    }
    EXPECT_EQ(copy->HoldsEarlierPicture(), c.Earlier) << c.What;
    EXPECT_EQ(copy->EarlierPicture().has_value(), c.Earlier) << c.What;
  }
}

// A normal end's copy is only for the menu: the start takes its header and size as its word and
// leaves the cells, however many, to the menu's restore, which refuses them if they are spoiled.
// A killed run's copy is read whole, as it is offered.
TEST_F(RecoveryCopyTest, TheStartReadsOnlyTheHeaderOfANormalEndsCopy) {
  const TArtPicture left = Varied(MaxArtCols, MaxArtRows, TextEncoding::Utf8, true);
  const auto spoiled = [&](RunState state) {
    std::string bytes = RecoveryBytes(left, state);
    bytes[bytes.size() - 6] = static_cast<char>(CellColorCount);  // the last cell's colour
    return bytes;
  };
  const struct {
    const char* What;
    std::string Bytes;
    bool Earlier;
    bool Restored;
  } cases[] = {
      {"a normal end's copy", RecoveryBytes(left, RunState::Ended), true, true},
      {"its cells spoiled since", spoiled(RunState::Ended), true, false},
      {"cut short", RecoveryBytes(left, RunState::Ended).substr(0, 20'000), false, false},
      {"a cell too many", RecoveryBytes(left, RunState::Ended) + std::string(6, '\0'), false,
       false},
      {"the header alone", RecoveryBytes(left, RunState::Ended).substr(0, 12), false, false},
      {"a killed run's copy with spoiled cells", spoiled(RunState::Running), false, false},
  };
  for (const auto& c : cases) {
    WriteBytes(file, c.Bytes);
    const auto copy = Make();
    EXPECT_FALSE(copy->StartUp()) << c.What;
    EXPECT_EQ(copy->HoldsEarlierPicture(), c.Earlier) << c.What;
    const std::optional<TArtPicture> restored = copy->EarlierPicture();
    ASSERT_EQ(restored.has_value(), c.Restored) << c.What;
    if (restored) {
      EXPECT_TRUE(*restored == left) << c.What;
    }
  }
}

// A killed run's copy is offered at every start until the user answers; No keeps it for the menu
// and it is offered no more, until this run's own copy replaces it.
TEST_F(RecoveryCopyTest, ADeclinedOfferStaysForTheMenuUntilThisRunReplacesIt) {
  {
    const auto killed = Make();
    Change('k');
    killed->Tick();
  }  // no End: killed
  const TArtPicture left = ArtBuffer;
  ClearArt();  // the next start's picture
  {
    const auto unanswered = Make();
    EXPECT_TRUE(unanswered->StartUp());
    unanswered->End();  // the box closed without an answer, and nothing changed
  }
  const auto copy = Make();
  const std::optional<TArtPicture> offered = copy->StartUp();
  ASSERT_TRUE(offered);
  EXPECT_TRUE(*offered == left);
  copy->KeepForLater(*offered);
  EXPECT_EQ(OnDisk()->State, RunState::Ended);
  EXPECT_TRUE(copy->HoldsEarlierPicture());
  EXPECT_TRUE(*copy->EarlierPicture() == left);
  EXPECT_FALSE(Make()->StartUp()) << "offered once only";

  Change('n');
  copy->Tick();
  EXPECT_FALSE(copy->HoldsEarlierPicture());
  EXPECT_FALSE(copy->EarlierPicture());
  EXPECT_EQ(OnDisk()->Picture[3][2].Ch, U'n');
}

TEST_F(RecoveryCopyTest, TheMenuRestoresTheLastPictureAsOneStep) {
  const TArtPicture last = Varied(90, 60, TextEncoding::Utf8, true);
  WriteBytes(file, RecoveryBytes(last, RunState::Ended));
  FakeEditorWindow window;
  CanvasModel canvas(window);
  EXPECT_FALSE(canvas.CanRestoreLastPicture());
  const auto copy = Make();
  canvas.UseRecoveryCopy(copy.get());
  copy->StartUp();
  const TArtPicture before = ArtBuffer;
  ASSERT_TRUE(canvas.CanRestoreLastPicture());
  ASSERT_TRUE(canvas.RestoreLastPicture());
  EXPECT_TRUE(ArtBuffer == last);
  canvas.pbUndoClick();
  EXPECT_TRUE(ArtBuffer == before);
  canvas.Redo();
  EXPECT_TRUE(ArtBuffer == last);

  fs::remove(file);  // gone from under it
  EXPECT_FALSE(canvas.RestoreLastPicture());
  EXPECT_TRUE(ArtBuffer == last);
}

// Faults while the copy is written: what is on the disk afterwards is the last good copy or
// nothing, never a broken one, the run goes on, and the user hears of it once.
class RecoveryWriteFaults : public RecoveryCopyTest {
 protected:
  // A good copy on the disk, then a change that a later tick writes.
  void Begin() {
    copy = Make();
    Change('a');
    copy->Tick();
    ASSERT_TRUE(OnDisk());
    good = ReadBytes(file);
    Change('b');
  }
  std::unique_ptr<RecoveryCopy> copy;
  std::string good;
};

TEST_F(RecoveryWriteFaults, AFullDiskKeepsTheLastCopyAndIsToldOnce) {
  Begin();
  {
    const FileSizeLimit full(4096);  // smaller than a copy of 80 x 50 cells
    copy->Tick();
    const std::optional<std::string> note = copy->TakeNote();
    ASSERT_TRUE(note);
    EXPECT_NE(note->find("recovery copy could not be written"), std::string::npos) << *note;
    EXPECT_NE(note->find(file.string() + ": File too large"), std::string::npos) << *note;
    EXPECT_TRUE(copy->Changed()) << "tried again at the next tick";
    for (int tick = 0; tick < 3; ++tick) {
      Change(static_cast<char32_t>('c' + tick));
      copy->Tick();
    }
    copy->End();
    EXPECT_FALSE(copy->TakeNote()) << "told once";
    EXPECT_EQ(ReadBytes(file), good);
    EXPECT_EQ(dir.Entries(), 1) << "no piece of a copy left beside it";
  }
  copy->Tick();
  EXPECT_FALSE(copy->TakeNote());
  EXPECT_TRUE(OnDisk()->Picture == ArtBuffer);

  // A new stretch of failures after a good copy is told again.
  const FileSizeLimit full(4096);
  Change('d');
  copy->Tick();
  EXPECT_TRUE(copy->TakeNote());
}

TEST_F(RecoveryWriteFaults, AReadOnlyStartDirectoryKeepsTheLastCopy) {
  Begin();
  {
    const ReadOnlyFolder read_only(dir.Path());
    copy->Tick();
    copy->Tick();
    copy->End();
    const std::optional<std::string> note = copy->TakeNote();
    ASSERT_TRUE(note);
    EXPECT_NE(note->find(file.string() + ": Permission denied"), std::string::npos) << *note;
    EXPECT_FALSE(copy->TakeNote());
    copy->Drop();  // a save: the copy cannot go either, and nothing is said
  }
  EXPECT_EQ(ReadBytes(file), good);
  EXPECT_EQ(dir.Entries(), 1);
}

// The user never names the copy, so a link in its place is never followed: the link goes, and
// what it points to stays as it was.
TEST_F(RecoveryWriteFaults, ALinkPlantedInItsPlaceIsReplacedNotFollowed) {
  ScratchDir elsewhere("recovery-link-target");
  const fs::path victim = elsewhere / "notes.txt";
  WriteBytes(victim, "mine\n");
  const struct {
    const char* What;
    fs::path Target;
  } links[] = {
      {"to a file", victim},
      {"to a folder", elsewhere.Path()},
      {"to nothing", elsewhere / "missing"},
  };
  for (const auto& l : links) {
    copy = Make();
    fs::remove(file);
    fs::create_symlink(l.Target, file);
    Change(U'l');
    copy->Tick();
    EXPECT_FALSE(copy->TakeNote()) << l.What;
    EXPECT_FALSE(fs::is_symlink(file)) << l.What;
    ASSERT_TRUE(OnDisk()) << l.What;
    EXPECT_TRUE(OnDisk()->Picture == ArtBuffer) << l.What;
    EXPECT_EQ(ReadBytes(victim), "mine\n") << l.What;
    EXPECT_FALSE(fs::exists(elsewhere / "missing")) << l.What;
    EXPECT_EQ(elsewhere.Entries(), 1) << l.What;
  }
}

TEST_F(RecoveryWriteFaults, AFifoInItsPlaceIsNeitherReadNorWritten) {
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  copy = Make();
  EXPECT_FALSE(copy->StartUp());  // a read would wait for a writer forever
  Change();
  copy->Tick();
  const std::optional<std::string> note = copy->TakeNote();
  ASSERT_TRUE(note);
  EXPECT_NE(note->find("Not a regular file"), std::string::npos) << *note;
  EXPECT_TRUE(fs::is_fifo(file));
}

}  // namespace
}  // namespace vantile
