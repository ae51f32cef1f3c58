// The HexChat link over Qt's D-Bus.
#include "play/hexchat_link.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QStringDecoder>
#include <atomic>

namespace vantile {
namespace {

constexpr int kPokeTimeoutMs = 10000;
// Starting HexChat takes well under a second; the bus itself gives up on a hung start later.
constexpr int kStartTimeoutMs = 25000;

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

}  // namespace

HexchatLink::HexchatLink(const std::string& bus_address)
    : bus_(Connect(bus_address, connection_name_)) {}

HexchatLink::~HexchatLink() {
  if (!connection_name_.isEmpty()) QDBusConnection::disconnectFromBus(connection_name_);
}

void HexchatLink::SetNames(const std::string&, const std::string&) { Close(); }

bool HexchatLink::HasOwner() {
  QDBusMessage call = BusCall("NameHasOwner");
  call << QString::fromLatin1(HexchatService);
  const QDBusReply<bool> reply = bus_.call(call);
  return reply.isValid() && reply.value();
}

bool HexchatLink::Open() {
  open_ = false;
  if (!bus_.isConnected()) return false;
  if (!HasOwner()) {
    QDBusMessage start = BusCall("StartServiceByName");
    start << QString::fromLatin1(HexchatService) << 0u;
    const QDBusMessage started = bus_.call(start, QDBus::Block, kStartTimeoutMs);
    if (started.type() != QDBusMessage::ReplyMessage || !HasOwner()) return false;
  }
  open_ = true;
  return true;
}

bool HexchatLink::Poke(const std::string&, const std::string& text) {
  if (!open_) return false;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const std::string_view command =
      text.starts_with('/') ? std::string_view(text).substr(1) : std::string_view(text);
  const QString decoded = utf8(QByteArrayView(command.data(), qsizetype(command.size())));
  if (utf8.hasError()) return false;

  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(HexchatService), QString::fromLatin1(HexchatObject),
      QString::fromLatin1(HexchatInterface), QStringLiteral("Command"));
  call << decoded;
  // HexChat is running or the Open above failed: never start it from here.
  call.setAutoStartService(false);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kPokeTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace vantile
