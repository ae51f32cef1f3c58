// UTF-8, the text of Utf8 pictures in files, in the play file and on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace vantile {

// What a UTF-8 file may open with: U+FEFF, the byte-order mark. It is no cell of the picture.
inline constexpr char32_t ByteOrderMarkCodePoint = 0xFEFF;
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends c in UTF-8. A value that is no Unicode scalar value (a surrogate, or past U+10FFFF)
// goes out as U+FFFD, so what is written is always valid UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace vantile
