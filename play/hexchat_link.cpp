// SPDX-License-Identifier: GPL-3.0-or-later
// The HexChat link over Qt's D-Bus. HexChat runs a command in the tab of a client object's
// context, so a Poke first points its context at the tab in front.
#include "play/hexchat_link.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringDecoder>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <string_view>
#include <utility>

namespace vantile {
namespace {

using Clock = std::chrono::steady_clock;

// Drives HexChat through blocking D-Bus calls on one connection, either the shared session bus or
// a private one. Open makes sure that the service has an owner, starting it if needed, then asks
// it for a client object and keeps that object's path in client_path_. A non-empty path is what
// marks the link as open: Poke refuses to work without it, and Close hands the object back and
// clears it. Open records the cause of a failure in failure_, while a failed Poke only returns
// false.
constexpr std::chrono::milliseconds PokeTimeout{10000};
// Starting HexChat takes well under a second; the bus itself gives up on a hung start later.
constexpr int StartTimeoutMs = 25000;
constexpr int OpenTimeoutMs = 10000;

// Leaves name empty for the session bus, which the destructor takes as the sign that there is no
// connection of its own to drop. Qt returns the existing connection when a name is reused, so the
// counter gives each private link a separate one, such as "vantile-hexchat-1".
QDBusConnection Connect(const std::string& address, QString& name) {
  if (address.empty()) return QDBusConnection::sessionBus();
  static std::atomic<int> count{0};
  name = QStringLiteral("vantile-hexchat-%1").arg(++count);
  return QDBusConnection::connectToBus(QString::fromStdString(address), name);
}

QDBusMessage BusCall(const char* method) {
  return QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
}

QDBusMessage HexchatCall(const QString& path, const char* interface, const char* method) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromLatin1(HexchatService), path,
                                     QString::fromLatin1(interface), QString::fromLatin1(method));
  // HexChat is running or the Open failed: never start it from here.
  call.setAutoStartService(false);
  return call;
}

// Errors and the invalid message that a default-constructed QDBusMessage represents both count as
// failure.
bool IsReply(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

// The bus's own words for a failed call: the error's name and text.
std::string Reason(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ErrorMessage) return "no answer";
  const QString text = reply.errorMessage().isEmpty()
                           ? reply.errorName()
                           : reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
  return text.toStdString();
}

constexpr char StartHexchat[] =
    "Start HexChat with our script vantile_play.py in its addons folder "
    "(~/.config/hexchat/addons/), and play again.";

}  // namespace

// connection_name_ is declared before bus_ and so is already constructed when Connect writes to
// it. Swapping the two members would break this.
HexchatLink::HexchatLink(const std::string& bus_address)
    : bus_(Connect(bus_address, connection_name_)) {}

// The order matters: Close sends its Disconnect over the connection that the next line removes
// from Qt's list.
HexchatLink::~HexchatLink() {
  Close();
  if (!connection_name_.isEmpty()) QDBusConnection::disconnectFromBus(connection_name_);
}

// The service name is fixed, so both arguments are ignored. Closing still ends the current client
// object, and the next Poke needs a new Open.
void HexchatLink::SetNames(const std::string&, const std::string&) { Close(); }

bool HexchatLink::HasOwner() {
  QDBusMessage call = BusCall("NameHasOwner");
  call << QString::fromLatin1(HexchatService);
  const QDBusMessage reply = bus_.call(call);
  return IsReply(reply) && !reply.arguments().isEmpty() && reply.arguments()[0].toBool();
}

bool HexchatLink::Open() {
  // A repeated Open first gives back the earlier client object, so that its path is not
  // overwritten while still held.
  Close();
  failure_.clear();
  if (!bus_.isConnected()) {
    const QString error = bus_.lastError().message();
    return Fail("there is no D-Bus session bus to find it on" +
                    (error.isEmpty() ? std::string() : " (" + error.toStdString() + ")"),
                "Start Vantile in the desktop session that HexChat runs in.");
  }
  if (!HasOwner()) {
    QDBusMessage start = BusCall("StartServiceByName");
    // StartServiceByName takes the service name and an unsigned flags word, hence 0u rather than a
    // signed 0.
    start << QString::fromLatin1(HexchatService) << 0u;
    const QDBusMessage started = bus_.call(start, QDBus::Block, StartTimeoutMs);
    if (!IsReply(started)) {
      return Fail(
          "it is not running, and the session bus could not start it (" + Reason(started) + ")",
          StartHexchat);
    }
    // A successful start reply does not prove that the program still holds its name, so ownership
    // is asked for again before Connect is sent.
    if (!HasOwner()) {
      return Fail(
          "it is not running; the session bus started it, but it ended or did not take "
          "its name on the bus",
          StartHexchat);
    }
  }
  QDBusMessage connect =
      HexchatCall(QString::fromLatin1(HexchatObject), HexchatConnection, "Connect");
  connect << QStringLiteral("vantile") << QStringLiteral("Vantile")
          << QStringLiteral("Plays text art") << QStringLiteral("1.1");
  const QDBusMessage reply = bus_.call(connect, QDBus::Block, OpenTimeoutMs);
  // HexChat answers with the path as a string.
  QString path;
  // The path is accepted as a D-Bus object path or as a string. A failed call or a reply without
  // arguments leaves it empty, and the test below turns that into a failure.
  if (IsReply(reply) && !reply.arguments().isEmpty()) {
    const QVariant answer = reply.arguments()[0];
    path = answer.userType() == qMetaTypeId<QDBusObjectPath>()
               ? answer.value<QDBusObjectPath>().path()
               : answer.toString();
  }
  if (path.isEmpty()) {
    return Fail("it runs but gave Vantile no connection on D-Bus (" +
                    (IsReply(reply) ? std::string("an empty answer") : Reason(reply)) + ")",
                "Close any dialog that HexChat shows, or restart it, and play again.");
  }
  client_path_ = path;
  return true;
}

// Always returns false, so that Open can record the message and leave in one statement.
bool HexchatLink::Fail(const std::string& cause, const std::string& remedy) {
  failure_ = "HexChat not reached: " + cause + ".\n" + remedy;
  return false;
}

std::string HexchatLink::FailureMessage() const { return failure_; }

bool HexchatLink::Poke(const std::string&, const std::string& text) {
  if (client_path_.isEmpty()) return false;
  QStringDecoder utf8(QStringDecoder::Utf8);
  // Only one slash is removed: "/play a.txt 50" is sent as "play a.txt 50", and "//x" as "/x".
  const std::string_view command =
      text.starts_with('/') ? std::string_view(text).substr(1) : std::string_view(text);
  // The decoder does its work during this conversion to QString, so hasError() must be read
  // afterwards. Decoding before the first call means that refused text leaves HexChat's context
  // untouched.
  const QString decoded = utf8(QByteArrayView(command.data(), qsizetype(command.size())));
  if (utf8.hasError()) return false;

  const Clock::time_point deadline = Clock::now() + PokeTimeout;
  // The three calls share one deadline. If FindContext takes 4 seconds, SetContext may wait at
  // most about 6. Once no time is left, an invalid message is returned without sending anything,
  // and IsReply rejects it.
  const auto call = [&](QDBusMessage message) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return QDBusMessage();
    return bus_.call(message, QDBus::Block, static_cast<int>(left.count()));
  };
  // The tab in front: no server and no channel named.
  QDBusMessage find = HexchatCall(client_path_, HexchatPlugin, "FindContext");
  find << QString() << QString();
  const QDBusMessage found = call(find);
  if (!IsReply(found) || found.arguments().isEmpty()) return false;
  QDBusMessage set = HexchatCall(client_path_, HexchatPlugin, "SetContext");
  set << found.arguments()[0].toUInt();
  const QDBusMessage was_set = call(set);
  // SetContext must answer true, not merely answer; otherwise the command could run in a tab other
  // than the one just found.
  if (!IsReply(was_set) || was_set.arguments().isEmpty() || !was_set.arguments()[0].toBool()) {
    return false;
  }
  QDBusMessage run = HexchatCall(client_path_, HexchatPlugin, "Command");
  run << decoded;
  return IsReply(call(run));
}

void HexchatLink::Close() {
  if (client_path_.isEmpty()) return;
  // Sent without waiting for an answer, so closing does not stall on a HexChat that hangs.
  // Clearing the path afterwards makes a second Close do nothing.
  bus_.call(HexchatCall(client_path_, HexchatConnection, "Disconnect"), QDBus::NoBlock);
  client_path_.clear();
}

}  // namespace vantile
