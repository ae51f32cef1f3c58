// Cell bytes and 8-bit setting texts shown in Qt controls, through the code page and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vantile {

QString BytesToText(std::string_view bytes);

// Characters that the code page cannot hold are left out.
std::string TextToBytes(const QString& text);

}  // namespace vantile
