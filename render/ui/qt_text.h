// SPDX-License-Identifier: GPL-3.0-or-later
// Cell bytes and 8-bit setting texts shown in Qt controls, through the code page and back.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace vantile {

QString BytesToText(std::string_view bytes);

// Characters that the code page cannot hold are left out.
std::string TextToBytes(const QString& text);

// The first character of text as one Unicode scalar value, a surrogate pair decoded; none for an
// empty text or one that starts with a lone surrogate.
std::optional<char32_t> FirstCharacter(const QString& text);

}  // namespace vantile
