#include "play/hexchat_link.h"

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

namespace vantile {
namespace {

namespace fs = std::filesystem;

enum class Answer { Reply, Error, Never };

// HexChat's command interface as a stand-in on the private bus, in a thread of its own so that
// it answers while the link waits.
class FakeHexchat : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.hexchat.plugin")

 public:
  std::atomic<Answer> answer{Answer::Reply};

  std::vector<std::string> Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 public slots:
  void Command(const QString& text) {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(text.toStdString());
    }
    if (answer == Answer::Error) sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
    if (answer == Answer::Never) setDelayedReply(true);  // and no reply is ever sent
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> commands_;
};

class HexchatLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vantile-bus-" + std::to_string(getpid()));
    fs::remove_all(folder);
    bus = std::make_unique<e2e::PrivateBus>(folder);
    ASSERT_TRUE(bus->Running()) << "dbus-daemon did not start";
  }
  void TearDown() override {
    if (fake) {
      QDBusConnection::disconnectFromBus(QStringLiteral("fake-hexchat"));
      thread.quit();
      thread.wait();
      fake.reset();
    }
    bus.reset();
    fs::remove_all(folder);
  }

  void StartFake() {
    fake = std::make_unique<FakeHexchat>();
    fake->moveToThread(&thread);
    thread.start();
    QDBusConnection connection = QDBusConnection::connectToBus(
        QString::fromStdString(bus->Address()), QStringLiteral("fake-hexchat"));
    ASSERT_TRUE(connection.registerObject(QString::fromLatin1(HexchatObject), fake.get(),
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QString::fromLatin1(HexchatService)));
  }

  fs::path folder;
  std::unique_ptr<e2e::PrivateBus> bus;
  QThread thread;
  std::unique_ptr<FakeHexchat> fake;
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
  EXPECT_EQ(fake->Commands(),
            (std::vector<std::string>{"play /home/me/my art/~vantile.tmp 1000",
                                      "play /home/\xC3\xA9t\xC3\xA9/~vantile.tmp "}));
}

TEST_F(HexchatLinkTest, ANameWithoutOwnerIsAFailedOpen) {
  HexchatLink link(bus->Address());
  link.SetNames("hexchat", "command");
  EXPECT_FALSE(link.Open());
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
}

TEST_F(HexchatLinkTest, AnErrorReplyOrAnOwnerThatLeftFailsThePoke) {
  StartFake();
  HexchatLink link(bus->Address());
  ASSERT_TRUE(link.Open());
  fake->answer = Answer::Error;
  EXPECT_FALSE(link.Poke(" ", "/play x 1"));
  fake->answer = Answer::Reply;
  QDBusConnection::disconnectFromBus(QStringLiteral("fake-hexchat"));
  EXPECT_FALSE(link.Poke(" ", "/play x 2"));
  EXPECT_EQ(fake->Commands(), (std::vector<std::string>{"play x 1"}));
}

TEST_F(HexchatLinkTest, AReplyThatNeverComesFailsAfterTenSeconds) {
  StartFake();
  fake->answer = Answer::Never;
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
  // The bus starts the stand-in, which owns the name and answers every call.
  bus->AddService(HexchatService,
                  std::string("/usr/bin/dbus-test-tool echo --name=") + HexchatService);
  HexchatLink link(bus->Address());
  const bool opened = link.Open();
  const pid_t started = bus->OwnerPid(HexchatService);
  EXPECT_TRUE(opened);
  EXPECT_GT(started, 0);
  EXPECT_TRUE(link.Poke(" ", "/play x 1"));
  e2e::StopPid(started);
}

}  // namespace
}  // namespace vantile

#include "hexchat_link_test.moc"
