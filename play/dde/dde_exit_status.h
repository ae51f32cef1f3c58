// The exit statuses of vantile-dde, the program that carries one Play's DDE exchange; the Linux
// program reads them back when it runs vantile-dde under Wine.
#pragma once

namespace vantile {

enum class DdeExit : int {
  Poked = 0,      // the conversation was opened and the client acknowledged the poke
  NotOpened = 1,  // no conversation with the service and topic, even after starting the client
  NotPoked = 2,   // the conversation was opened, the client refused the poke, was busy or timed out
  Opened = 3,     // the conversation was opened and closed again: there was no text to poke
  Usage = 64,     // wrong arguments
};

// What vantile-dde prints on its standard output, as one line, once the conversation is open, so
// that the caller can write the play file before handing over the text.
inline constexpr char OpenedLine[] = "opened";

}  // namespace vantile
