// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling in the ANSI code page with the system's own tables, so that the client's own
// conversion of the text back to Unicode (as its file functions do) gives the same characters.
#include "play/dde/ansi_spelling.h"

#include <windows.h>

#include <optional>

namespace vantile {
namespace {

std::optional<std::wstring> Widen(const std::string& text, UINT code_page) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

// The exact spelling, or nullopt: a character the code page has no byte for would otherwise
// become "?" or a best-fit look-alike, and the read-back check catches any table that maps two
// characters to one byte.
std::optional<std::string> Narrow(const std::wstring& wide, UINT code_page) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  BOOL defaulted = FALSE;
  const int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                         nullptr, 0, nullptr, &defaulted);
  if (length <= 0 || defaulted) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), size, text.data(), length,
                      nullptr, &defaulted);
  if (defaulted || Widen(text, code_page) != wide) return std::nullopt;
  return text;
}

}  // namespace

AnsiSpelling SpellInAnsi(const std::string& utf8) {
  AnsiSpelling spelling;
  spelling.CodePage = GetACP();
  const std::optional<std::wstring> wide = Widen(utf8, CP_UTF8);
  if (!wide) return spelling;
  // A system that reads 8-bit text as UTF-8 spells it as it stands.
  if (spelling.CodePage == CP_UTF8) {
    spelling.Spelled = true;
    spelling.Text = utf8;
    return spelling;
  }
  if (std::optional<std::string> text = Narrow(*wide, spelling.CodePage)) {
    spelling.Spelled = true;
    spelling.Text = std::move(*text);
    return spelling;
  }
  // Name the first character that stands in the way, a surrogate pair as one.
  for (size_t at = 0; at < wide->size();) {
    const bool pair = IS_HIGH_SURROGATE((*wide)[at]) && at + 1 < wide->size() &&
                      IS_LOW_SURROGATE((*wide)[at + 1]);
    const std::wstring character = wide->substr(at, pair ? 2 : 1);
    if (!Narrow(character, spelling.CodePage)) {
      spelling.Unspelled = Utf8(character);
      break;
    }
    at += character.size();
  }
  return spelling;
}

}  // namespace vantile
