#include "play/fifo_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

class FifoLinkTest : public testing::Test {
 protected:
  void TearDown() override {
    if (reader >= 0) close(reader);
  }

  // A FIFO with a client reading it, as a running client holds it.
  void MakeLiveFifo(const fs::path& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
  }
  std::string Received() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, size_t(n));
    return got;
  }
  FifoLink LinkTo(const fs::path& path, std::string prefix = "*") {
    return FifoLink([path]() -> std::optional<fs::path> { return path; }, std::move(prefix));
  }

  ScratchDir dir;
  const fs::path fifo = dir / "client.fifo";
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
  EXPECT_TRUE(LinkTo(elsewhere).Open());
  EXPECT_FALSE(LinkTo(link_path).Open());
  EXPECT_EQ(Received(), "");
}

TEST_F(FifoLinkTest, SomeoneElsesFifoIsRefused) {
  MakeLiveFifo(fifo);
  if (geteuid() != 0) GTEST_SKIP() << "giving a FIFO away needs root";
  ASSERT_EQ(chown(fifo.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(LinkTo(fifo).Open());
  EXPECT_FALSE(IsOwnFifo(fifo));
}

TEST_F(FifoLinkTest, NoLocatedFifoIsAFailedOpen) {
  FifoLink link([]() -> std::optional<fs::path> { return std::nullopt; }, "*");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x"));
}

TEST_F(FifoLinkTest, APokeThatDoesNotGoInWholeFails) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  EXPECT_FALSE(link.Poke(" ", "/play x"));  // before Open
  ASSERT_TRUE(link.Open());
  // Fill the pipe until only a few bytes are free: a line of 100 bytes cannot go in at once.
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const int capacity = fcntl(writer, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  const std::string filler(size_t(capacity) - 10, 'x');
  ASSERT_EQ(write(writer, filler.data(), filler.size()), ssize_t(filler.size()));
  close(writer);
  EXPECT_FALSE(link.Poke(" ", std::string(100, 'p')));
  EXPECT_EQ(Received(), filler);  // nothing of the line went in
}

TEST_F(FifoLinkTest, AReaderThatWentAwayFailsThePokeWithoutEndingTheProgram) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  ASSERT_TRUE(link.Open());
  close(reader);
  reader = -1;
  EXPECT_FALSE(link.Poke(" ", "/play x"));  // EPIPE, and SIGPIPE does not kill the test
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(FifoLinkTest, SetNamesAndCloseEndTheConversation) {
  MakeLiveFifo(fifo);
  FifoLink link = LinkTo(fifo);
  ASSERT_TRUE(link.Open());
  link.SetNames("irssi", "command");
  EXPECT_FALSE(link.Poke(" ", "/play x"));
  ASSERT_TRUE(link.Open());
  link.Close();
  EXPECT_FALSE(link.Poke(" ", "/play x"));
  EXPECT_EQ(Received(), "");
}

}  // namespace
}  // namespace vantile
