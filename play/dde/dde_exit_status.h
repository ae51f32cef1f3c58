// SPDX-License-Identifier: GPL-3.0-or-later
// The exit statuses of vantile-dde, the program that carries one Play's DDE exchange; the Linux
// program reads them back when it runs vantile-dde under Wine.
#pragma once

namespace vantile {

enum class DdeExit : int {
  Poked = 0,      // the conversation was opened and the client acknowledged the poke
  Spelled = 0,    // --ansi: the text's spelling in the ANSI code page is on the output
  NotOpened = 1,  // no conversation with the service and topic, even after starting the client
  NotPoked = 2,   // the conversation was opened, the client refused the poke, was busy or timed out
  Opened = 3,     // the conversation was opened and closed again: there was no text to poke
  // --ansi: the text is not UTF-8, or a character of it has no spelling in the ANSI code page
  NotInCodePage = 4,
  Usage = 64,  // wrong arguments
};

// What vantile-dde prints on its standard output, as one line, once the conversation is open, so
// that the caller can write the play file before handing over the text.
inline constexpr char OpenedLine[] = "opened";

// The argument that asks vantile-dde for the ANSI spelling of a UTF-8 text instead of a poke.
inline constexpr char AnsiArgument[] = "--ansi";

}  // namespace vantile
