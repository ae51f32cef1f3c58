// SPDX-License-Identifier: GPL-3.0-or-later
// How GoogleTest prints a QString: as its UTF-8 text, where it would print the bytes of each QChar.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

// In QString's own namespace, where GoogleTest's lookup finds it, also inside a QStringList.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << testing::PrintToString(text.toStdString());
}
