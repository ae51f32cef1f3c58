// SPDX-License-Identifier: GPL-3.0-or-later
// The HexChat link against a stand-in for HexChat on a private bus.
#include "play/hexchat_link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QThread>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/e2e/private_bus.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

enum class Answer { Reply, Error, Never };

// HexChat's client object as a stand-in on the private bus, in a thread of its own so that it
// answers while the link waits: the tab in front is context 5.
class FakeClient : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.hexchat.plugin")

 public:
  std::atomic<Answer> Response{Answer::Reply};

  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 public slots:
  uint FindContext(const QString& server, const QString& channel) {
    Record("find [" + server.toStdString() + "|" + channel.toStdString() + "]");
    return 5;
  }
  bool SetContext(uint id) {
    Record("set " + std::to_string(id));
    return id == 5;
  }
  void Command(const QString& text) {
    Record("command " + text.toStdString());
    if (Response == Answer::Error) sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
    if (Response == Answer::Never) setDelayedReply(true);  // and no reply is ever sent
  }

 private:
  void Record(const std::string& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// HexChat's entry object, which hands out client objects.
class FakeRemote : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.hexchat.connection")

 public slots:
  QString Connect(const QString&, const QString&, const QString&, const QString&) {
    ++Connects;
    return QStringLiteral("/org/hexchat/1");
  }

 public:
  std::atomic<int> Connects{0};
};

class HexchatLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    bus = std::make_unique<e2e::PrivateBus>(folder.Path());
    ASSERT_TRUE(bus->Running()) << "dbus-daemon did not start";
  }
  void TearDown() override {
    if (fake) {
      QDBusConnection::disconnectFromBus(QStringLiteral("fake-hexchat"));
      thread.quit();
      thread.wait();
      fake.reset();
      remote.reset();
    }
    bus.reset();
  }

  void StartFake() {
    fake = std::make_unique<FakeClient>();
    remote = std::make_unique<FakeRemote>();
    fake->moveToThread(&thread);
    remote->moveToThread(&thread);
    thread.start();
    QDBusConnection connection = QDBusConnection::connectToBus(
        QString::fromStdString(bus->Address()), QStringLiteral("fake-hexchat"));
    ASSERT_TRUE(connection.registerObject(QString::fromLatin1(HexchatObject), remote.get(),
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/hexchat/1"), fake.get(),
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QString::fromLatin1(HexchatService)));
  }

  ScratchDir folder;
  std::unique_ptr<e2e::PrivateBus> bus;
  QThread thread;
  std::unique_ptr<FakeClient> fake;
  std::unique_ptr<FakeRemote> remote;
};

TEST_F(HexchatLinkTest, RunsTheCommandWithoutItsSlash) {
  StartFake();
  HexchatLink link(bus->Address());
  link.SetNames("HexChat", "command");
  ASSERT_TRUE(link.Open());
  EXPECT_TRUE(link.Poke(" ", "/play /home/me/my art/~vantile.tmp 1000"));
  // Not UTF-8: it could not travel as a D-Bus string, so it does not travel at all.
  EXPECT_FALSE(link.Poke(" ", "/play /home/\xE9t\xE9/~vantile.tmp 1000"));
  EXPECT_TRUE(link.Poke(" ", "/play /home/\xC3\xA9t\xC3\xA9/~vantile.tmp "));
  link.Close();
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  EXPECT_EQ(remote->Connects, 1);
  // Each command runs in the tab in front, found anew.
  EXPECT_EQ(fake->Calls(),
            (std::vector<std::string>{
                "find [|]", "set 5", "command play /home/me/my art/~vantile.tmp 1000", "find [|]",
                "set 5", "command play /home/\xC3\xA9t\xC3\xA9/~vantile.tmp "}));
}

TEST_F(HexchatLinkTest, ANameWithoutOwnerIsAFailedOpen) {
  HexchatLink link(bus->Address());
  link.SetNames("hexchat", "command");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

// Each failed Open names HexChat, what stood in the way and what to do; the bus's own words for a
// failed call stand in the brackets.
TEST_F(HexchatLinkTest, EachCauseOfAFailedOpenHasItsMessage) {
  using testing::AllOf;
  using testing::EndsWith;
  using testing::HasSubstr;
  using testing::StartsWith;
  const std::string start =
      ".\nStart HexChat with our script vantile_play.py in its addons folder "
      "(~/.config/hexchat/addons/), and play again.";
  {
    // No bus where the address points.
    HexchatLink link("unix:path=" + (folder / "no-bus").string());
    EXPECT_FALSE(link.Open());
    EXPECT_THAT(link.FailureMessage(),
                AllOf(StartsWith("HexChat not reached: there is no D-Bus session bus to find it "
                                 "on ("),
                      HasSubstr("no-bus"),
                      EndsWith(").\nStart Vantile in the desktop session that HexChat runs in.")));
  }
  {
    // Not running, and nothing to start it by.
    HexchatLink link(bus->Address());
    EXPECT_FALSE(link.Open());
    EXPECT_THAT(link.FailureMessage(),
                AllOf(StartsWith("HexChat not reached: it is not running, and the session bus "
                                 "could not start it (org.freedesktop.DBus.Error.ServiceUnknown: "),
                      EndsWith(")" + start)));
  }
  {
    // What the bus starts fails at once, never taking the name.
    bus->AddService(HexchatService, "/bin/false");
    HexchatLink link(bus->Address());
    EXPECT_FALSE(link.Open());
    EXPECT_THAT(link.FailureMessage(),
                AllOf(StartsWith("HexChat not reached: it is not running, and the session bus "
                                 "could not start it (org.freedesktop.DBus.Error.Spawn."),
                      EndsWith(")" + start)));
  }
  {
    // It runs, but hands out no client object: every call is answered with nothing.
    bus->AddService(HexchatService,
                    std::string("/usr/bin/dbus-test-tool echo --name=") + HexchatService);
    HexchatLink link(bus->Address());
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(link.FailureMessage(),
              "HexChat not reached: it runs but gave Vantile no connection on D-Bus (an empty "
              "answer).\nClose any dialog that HexChat shows, or restart it, and play again.");
    e2e::StopPid(bus->OwnerPid(HexchatService));
  }
  StartFake();
  HexchatLink link(bus->Address());
  ASSERT_TRUE(link.Open());
  EXPECT_EQ(link.FailureMessage(), "") << "an Open that works leaves no message";
}

TEST_F(HexchatLinkTest, AnErrorReplyOrAnOwnerThatLeftFailsThePoke) {
  StartFake();
  HexchatLink link(bus->Address());
  ASSERT_TRUE(link.Open());
  fake->Response = Answer::Error;
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  fake->Response = Answer::Reply;
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-hexchat"));
  EXPECT_FALSE(link.Poke(" ", "/play x 2"));
  EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"find [|]", "set 5", "command play x 1"}));
}

TEST_F(HexchatLinkTest, AReplyThatNeverComesFailsAfterTenSeconds) {
  StartFake();
  fake->Response = Answer::Never;
  HexchatLink link(bus->Address());
  ASSERT_TRUE(link.Open());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(waited, 9.5);
  EXPECT_LT(waited, 15.0);
}

TEST_F(HexchatLinkTest, AClientThatIsNotRunningIsStartedByTheBus) {
  // The bus starts the stand-in named in the activation file; it owns the name but hands out no
  // client object (it answers every call with nothing), so no conversation comes of it.
  bus->AddService(HexchatService,
                  std::string("/usr/bin/dbus-test-tool echo --name=") + HexchatService);
  HexchatLink link(bus->Address());
  EXPECT_EQ(bus->OwnerPid(HexchatService), 0);
  EXPECT_FALSE(link.Open());
  const pid_t started = bus->OwnerPid(HexchatService);
  EXPECT_GT(started, 0);
  e2e::StopPid(started);
}

}  // namespace
}  // namespace vantile

#include "hexchat_link_test.moc"
