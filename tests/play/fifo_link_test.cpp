// SPDX-License-Identifier: GPL-3.0-or-later
// The FIFO link: what reaches a client that reads its FIFO, and what a failed Open says.
#include "play/fifo_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// These tests run FifoLink against real FIFOs in a scratch folder, with the test process itself as
// the client that reads. A typical test makes the FIFO, builds a link whose locator gives a fixed
// place, opens it, pokes, and then drains the read end to compare the exact bytes or checks the
// failure message. MakeLiveFifo, Received and TearDown share the descriptor in reader, which is -1
// while nobody reads. MakeLiveFifo has to come before Received and fits once into a test, since a
// second call would overwrite the open descriptor.
class FifoLinkTest : public testing::Test {
 protected:
  void TearDown() override {
    if (reader >= 0) close(reader);
  }

  // A FIFO with a client reading it, as a running client holds it.
  void MakeLiveFifo(const fs::path& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, and the link that writes is opened
    // later in the same thread.
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
  }
  // Takes out whatever is in the pipe now, without waiting. The loop ends on 0 when no writer has
  // the FIFO open, and on -1 (EAGAIN) when one does but the pipe is empty, so it works before and
  // after the link's Close.
  std::string Received() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, size_t(n));
    return got;
  }
  // The place found and the place sought are the same here. An empty path therefore counts as
  // found; only At with nullopt stands for a search without a result.
  FifoLink LinkTo(const fs::path& path, std::string prefix = "*") {
    return FifoLink(Client(), At(path, path), std::move(prefix));
  }
  // The lambda holds copies of both paths, so the locator stays valid after the arguments are
  // gone.
  static FifoLink::Locator At(std::optional<fs::path> fifo, fs::path sought) {
    return [fifo, sought] { return FifoPlace{fifo, sought}; };
  }
  static FifoClient Client() { return {"Client", "Start it."}; }
  // What a refused FIFO's message says between its cause and what to do.
  static constexpr char Refused[] =
      ", refused: Vantile writes only to a FIFO of your own, never through a link or to another "
      "user's.\n";

  ScratchDir dir;
  const fs::path fifo = dir / "client.fifo";
  // Whoever closes it early must set it back to -1, or TearDown closes the same number a second
  // time.
  int reader = -1;
};

TEST_F(FifoLinkTest, WritesOneLineToALiveFifo) {
  MakeLiveFifo(fifo);
  for (const std::string prefix : {"*", ""}) {
    FifoLink link = LinkTo(fifo, prefix);
    link.SetNames("weechat", "command");
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(link.Poke(" ", "/play /tmp/my art/~vantile.tmp 1000"));
    link.Close();
    EXPECT_EQ(Received(), prefix + "/play /tmp/my art/~vantile.tmp 1000\n");
  }
}

TEST_F(FifoLinkTest, OpenFailsWithoutALiveFifoOfThisUser) {
  // No FIFO at all, and a FIFO left behind by a client that was killed (no reader: ENXIO).
  EXPECT_FALSE(LinkTo(fifo).Open());
  EXPECT_FALSE(LinkTo(fs::path()).Open());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LinkTo(fifo).Open());

  // A regular file, a folder and a link to a live FIFO elsewhere, in the FIFO's place.
  const fs::path file = dir / "file";
  std::ofstream(file) << "";
  EXPECT_FALSE(LinkTo(file).Open());
  EXPECT_FALSE(LinkTo(dir.Path()).Open());
  const fs::path elsewhere = dir / "elsewhere.fifo";
  MakeLiveFifo(elsewhere);
  const fs::path link_path = dir / "link.fifo";
  fs::create_symlink(elsewhere, link_path);
  // Opening the target directly works, so the refusal on the next line can only be due to the
  // symbolic link.
  EXPECT_TRUE(LinkTo(elsewhere).Open());
  EXPECT_FALSE(LinkTo(link_path).Open());
  EXPECT_EQ(Received(), "");
}

TEST_F(FifoLinkTest, SomeoneElsesFifoIsRefused) {
  // The reader is there before the FIFO changes hands, so a missing reader cannot be what makes
  // Open fail.
  MakeLiveFifo(fifo);
  if (geteuid() != 0) GTEST_SKIP() << "giving a FIFO away needs root";
  ASSERT_EQ(chown(fifo.c_str(), 65534, 65534), 0);
  FifoLink link = LinkTo(fifo);
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(IsOwnFifo(fifo));
  EXPECT_EQ(link.FailureMessage(), "Client not reached: the FIFO " + fifo.string() +
                                       " belongs to another user" + Refused +
                                       "Have it removed (by its owner or root). Start it.");
}

TEST_F(FifoLinkTest, NoLocatedFifoIsAFailedOpen) {
  // The locator finds nothing, so the message can only take its path from the place sought, here a
  // pattern rather than a real file.
  FifoLink link(Client(), At(std::nullopt, dir / "client_fifo_*"), "*");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x"));
  EXPECT_EQ(link.FailureMessage(), "Client not reached: no FIFO found at " +
                                       (dir / "client_fifo_*").string() + ".\nStart it.");
}

// Each failed Open names the client, what was wrong and what to do.
TEST_F(FifoLinkTest, EachCauseOfAFailedOpenHasItsMessage) {
  const fs::path missing = dir / "missing.fifo";
  const fs::path stale = dir / "stale.fifo";  // no reader: its client was killed
  ASSERT_EQ(mkfifo(stale.c_str(), 0600), 0);
  const fs::path elsewhere = dir / "elsewhere.fifo";
  MakeLiveFifo(elsewhere);
  const fs::path link_path = dir / "link.fifo";
  fs::create_symlink(elsewhere, link_path);
  const fs::path file = dir / "file";
  std::ofstream(file) << "";
  const fs::path folder = dir / "folder";
  fs::create_directory(folder);
  // This path leads through a regular file, so the lookup itself fails with ENOTDIR. That is
  // reported as a FIFO that cannot be opened, not as a missing one.
  const fs::path under_file = file / "client.fifo";

  const auto name = [](const fs::path& path) { return path.string(); };
  const struct {
    fs::path Path;
    std::string Message;
  } cases[] = {
      {missing, "Client not reached: no FIFO found at " + name(missing) + ".\nStart it."},
      {stale, "Client not reached: nobody reads its FIFO " + name(stale) +
                  " (left behind when Client ended without removing it).\nStart it."},
      {link_path, "Client not reached: " + name(link_path) + " is a symbolic link" + Refused +
                      "Remove the link. Start it."},
      {file,
       "Client not reached: " + name(file) + " is not a FIFO" + Refused + "Remove it. Start it."},
      {folder,
       "Client not reached: " + name(folder) + " is not a FIFO" + Refused + "Remove it. Start it."},
      {under_file, "Client not reached: its FIFO " + name(under_file) +
                       " cannot be opened: Not a directory.\nStart it."},
  };
  for (const auto& c : cases) {
    FifoLink link = LinkTo(c.Path);
    EXPECT_FALSE(link.Open()) << c.Path;
    EXPECT_EQ(link.FailureMessage(), c.Message) << c.Path;
  }
  FifoLink link = LinkTo(elsewhere);
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(link.FailureMessage(), "") << "an Open that works leaves no message";
  EXPECT_EQ(Received(), "");
}

// The real clients' links name the client, the FIFO they looked for and our script.
TEST_F(FifoLinkTest, WeechatAndIrssiSayWhatToStartAndWhichScriptToLoad) {
  // Copies the value, because the pointer from getenv may not survive the setenv calls below. An
  // unset variable gives nullopt, which keeps it apart from one set to an empty string.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> weechat_home = saved("WEECHAT_HOME");
  const std::optional<std::string> runtime = saved("XDG_RUNTIME_DIR");
  fs::create_directories(dir / "weechat");
  fs::create_directories(dir / "run");
  // Both variables are set before the links are made, so the user's own clients and FIFOs stay out
  // of the test.
  setenv("WEECHAT_HOME", (dir / "weechat").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
  const std::string irssi_fifo = (dir / "run" / "vantile-irssi.fifo").string();
  const std::string start_weechat =
      "Start WeeChat with its fifo plugin on (/fifo enable) and our script vantile_play.py loaded "
      "(/python load vantile_play.py); for a WeeChat started with --dir DIR, start Vantile with "
      "WEECHAT_HOME=DIR.";
  const std::string start_irssi =
      "Start irssi with our script vantile_play.pl loaded (/script load vantile_play.pl), which "
      "makes that FIFO.";

  const std::unique_ptr<ClientLink> weechat = MakeWeechatLink();
  EXPECT_FALSE(weechat->Open());
  EXPECT_EQ(weechat->FailureMessage(), "WeeChat not reached: no FIFO found at " +
                                           (dir / "weechat" / "weechat_fifo_*").string() + ".\n" +
                                           start_weechat);
  const std::unique_ptr<ClientLink> irssi = MakeIrssiLink();
  EXPECT_FALSE(irssi->Open());
  EXPECT_EQ(irssi->FailureMessage(),
            "irssi not reached: no FIFO found at " + irssi_fifo + ".\n" + start_irssi);
  ASSERT_EQ(mkfifo(irssi_fifo.c_str(), 0600), 0);
  // The same link is opened again, now with a FIFO that has no reader: its message must change
  // from the first cause to the new one.
  EXPECT_FALSE(irssi->Open());
  EXPECT_EQ(irssi->FailureMessage(), "irssi not reached: nobody reads its FIFO " + irssi_fifo +
                                         " (left behind when irssi ended without removing it).\n" +
                                         start_irssi);

  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("WEECHAT_HOME", weechat_home);
  restore("XDG_RUNTIME_DIR", runtime);
}

TEST_F(FifoLinkTest, APokeThatDoesNotGoInWholeFails) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  EXPECT_FALSE(link.Poke(" ", "/play x"));  // before Open
  ASSERT_TRUE(link.Open());
  // Fill the pipe until only a few bytes are free: a line of 100 bytes cannot go in at once.
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // The size is asked for, not assumed. With a capacity of 65536 the filler is 65526 bytes and
  // leaves 10, while prefix, text and newline need 102. A write that short is atomic on a pipe, so
  // it goes in whole or not at all.
  const int capacity = fcntl(writer, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  const std::string filler(size_t(capacity) - 10, 'x');
  ASSERT_EQ(write(writer, filler.data(), filler.size()), ssize_t(filler.size()));
  close(writer);
  EXPECT_FALSE(link.Poke(" ", std::string(100, 'p')));
  // The link is still open here, so the drain ends on EAGAIN and not on end of file.
  EXPECT_EQ(Received(), filler);  // nothing of the line went in
}

TEST_F(FifoLinkTest, AReaderThatWentAwayFailsThePokeWithoutEndingTheProgram) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  ASSERT_TRUE(link.Open());
  close(reader);
  reader = -1;
  EXPECT_FALSE(link.Poke(" ", "/play x"));  // EPIPE, and SIGPIPE does not kill the test
  // A SIGPIPE that was only blocked during the write would stay pending and end the program once
  // unblocked, so surviving the poke is not proof enough.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(FifoLinkTest, SetNamesAndCloseEndTheConversation) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  ASSERT_TRUE(link.Open());
  // Giving names to an open link ends its conversation, so the next poke fails until Open is
  // called again.
  link.SetNames("irssi", "command");
  EXPECT_FALSE(link.Poke(" ", "/play x"));
  ASSERT_TRUE(link.Open());
  link.Close();
  EXPECT_FALSE(link.Poke(" ", "/play x"));
  EXPECT_EQ(Received(), "");
}

}  // namespace
}  // namespace vantile
