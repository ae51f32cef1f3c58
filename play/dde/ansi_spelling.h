// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling of UTF-8 text in the ANSI code page, the one in which Windows programs read 8-bit
// text: how a client under Wine must be given the play file's name. Windows only.
#pragma once

#include <string>

namespace vantile {

struct AnsiSpelling {
  bool Spelled = false;
  std::string Text;       // the text in the code page, when spelled
  unsigned CodePage = 0;  // the ANSI code page
  std::string Unspelled;  // when not: its first character without a spelling, in UTF-8; empty
                          // when the text is not UTF-8
};

// Spells the text exactly or not at all: no character is replaced by a look-alike or a default.
AnsiSpelling SpellInAnsi(const std::string& utf8);

}  // namespace vantile
