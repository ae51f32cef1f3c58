// SPDX-License-Identifier: GPL-3.0-or-later
// vantile-dde: one Play's DDE exchange as a console program, for scripts and for the Linux
// program, which runs it under Wine to reach a client there.
//
//   vantile-dde SERVICE TOPIC ITEM   pokes standard input's bytes under ITEM
//   vantile-dde SERVICE TOPIC        the first line of standard input names the item
//   vantile-dde --ansi               prints standard input's UTF-8 text in the ANSI code page
//
// It connects, prints "opened" once the conversation stands, reads standard input to its end, pokes
// that text (unless it is empty) and disconnects. With --ansi it prints the spelling, or, when
// there is none, the code page's number and the first character without a spelling, a line each.
// The exit status is one of DdeExit.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "play/dde/ansi_spelling.h"
#include "play/dde/dde_exit_status.h"
#include "play/dde/dde_link.h"

namespace {

int Exit(vantile::DdeExit status) { return static_cast<int>(status); }

std::string ReadStandardInput() {
  std::string text;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) text.append(chunk, got);
  return text;
}

int Spell() {
  const vantile::AnsiSpelling spelling = vantile::SpellInAnsi(ReadStandardInput());
  if (spelling.Spelled) {
    std::fwrite(spelling.Text.data(), 1, spelling.Text.size(), stdout);
    return Exit(vantile::DdeExit::Spelled);
  }
  std::printf("%u\n%s\n", spelling.CodePage, spelling.Unspelled.c_str());
  return Exit(vantile::DdeExit::NotInCodePage);
}

}  // namespace

int main(int argc, char** argv) {
  using vantile::DdeExit;
  const bool spell = argc == 2 && std::string(argv[1]) == vantile::AnsiArgument;
  if (argc != 3 && argc != 4 && !spell) {
    std::fputs(
        "usage: vantile-dde SERVICE TOPIC [ITEM] < TEXT\n"
        "       vantile-dde --ansi < TEXT\n"
        "Pokes TEXT into a DDE conversation with SERVICE on TOPIC. Without ITEM the first line\n"
        "of the input names the item. Exit status: 0 poked, 1 not opened, 2 not poked,\n"
        "3 opened with nothing to poke, 64 usage.\n"
        "--ansi prints the UTF-8 TEXT in the ANSI code page (exit status 0), or that code page's\n"
        "number and the first character it cannot spell (exit status 4).\n",
        stderr);
    return Exit(DdeExit::Usage);
  }
  // Bytes as they are, both ways: the text may hold any byte, and the caller reads "opened\n".
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  if (spell) return Spell();
  vantile::DdeInstance instance;
  vantile::DdeLink link(instance);
  link.SetNames(argv[1], argv[2]);
  if (!link.Open()) return Exit(DdeExit::NotOpened);
  std::printf("%s\n", vantile::OpenedLine);
  std::fflush(stdout);

  std::string text = ReadStandardInput();
  std::string item;
  if (argc == 4) {
    item = argv[3];
  } else {
    const size_t end = text.find('\n');
    item = text.substr(0, end);
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  if (text.empty()) {
    link.Close();
    return Exit(DdeExit::Opened);
  }
  const bool poked = link.Poke(item, text);
  link.Close();
  return Exit(poked ? DdeExit::Poked : DdeExit::NotPoked);
}
