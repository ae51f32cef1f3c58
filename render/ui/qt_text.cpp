// SPDX-License-Identifier: GPL-3.0-or-later
// The code page table at the widget boundary.
#include "render/ui/qt_text.h"

#include <QList>

#include "model/code_page.h"

namespace vantile {

QString BytesToText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const char32_t c = ByteToChar(static_cast<uint8_t>(byte));
    text += QString::fromUcs4(&c, 1);
  }
  return text;
}

std::string TextToBytes(const QString& text) {
  std::string bytes;
  for (const char32_t c : text.toUcs4()) {
    if (const auto byte = CharToByte(c)) bytes += static_cast<char>(*byte);
  }
  return bytes;
}

std::optional<char32_t> FirstCharacter(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  const QChar first = text.front();
  if (!first.isSurrogate()) return first.unicode();
  // QString::toUcs4 would turn a lone surrogate into U+FFFD, a character nobody typed.
  if (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) {
    return QChar::surrogateToUcs4(first, text[1]);
  }
  return std::nullopt;
}

}  // namespace vantile
