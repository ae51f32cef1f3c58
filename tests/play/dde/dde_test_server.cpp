// SPDX-License-Identifier: GPL-3.0-or-later
// A DDE server that stands in for the IRC client in the tests. It registers the service named
// like its own program file (dde-client.exe serves "dde-client"), answers the topic "command",
// and writes every transaction it sees as one line to VANTILE_TEST_DDE_LOG:
//
//   start ARGUMENTS                 the program started, with these arguments
//   register                        the service is registered: clients may connect
//   connect TOPIC CODEPAGE          a client connected (CODEPAGE of its CONVCONTEXT, or -)
//   wildconnect TOPIC CODEPAGE      a client connected without naming the service
//   poke ITEM FORMAT HEXBYTES       a poke: its item, its clipboard format and its data in hex
//   play HEXBYTES                   with VANTILE_TEST_DDE_PLAY set, after a poke of a play command:
//                                   the bytes of the file it names, opened as an IRC client does
//   play cannot-open                ... or that file could not be opened
//   disconnect
//   other TYPE                      any other transaction: an execute, a request, an advise loop
//
// VANTILE_TEST_DDE_ANSWER tells how it answers a poke: ack (the default), refuse, busy, stall
// (answers only after the client's 10 s time-out) or late (registers only after it first waited
// for messages, too late for a client that started it). It ends after 60 s, if the test does not
// end it before.
// clang-format off
#include <windows.h>
#include <ddeml.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

DWORD instance = 0;
HSZ service = nullptr;
HSZ topic = nullptr;
std::string answer;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Hex(const unsigned char* bytes, DWORD size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (DWORD i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::string Text(HSZ handle) {
  char text[256] = {};
  DdeQueryStringA(instance, handle, text, sizeof text, CP_WINANSI);
  return text;
}

void Log(const std::string& line) {
  if (FILE* out = std::fopen(Env("VANTILE_TEST_DDE_LOG").c_str(), "ab")) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
  }
}

// Opens the file that "/play FILE DELAY" names, as a client reading the command in its ANSI code
// page does, and logs what it holds.
void PlayFile(std::string command) {
  command.erase(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
  const std::string head = "/play ";
  const size_t delay = command.rfind(' ');
  if (command.compare(0, head.size(), head) != 0 || delay < head.size()) return;
  const std::string name = command.substr(head.size(), delay - head.size());
  const HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Log("play cannot-open");
    return;
  }
  unsigned char content[65536];
  DWORD got = 0;
  const BOOL read = ReadFile(file, content, sizeof content, &got, nullptr);
  CloseHandle(file);
  Log("play " + (read ? Hex(content, got) : std::string("cannot-read")));
}

HDDEDATA AnswerPoke(HSZ item, UINT format, HDDEDATA data) {
  DWORD size = 0;
  const unsigned char* bytes = DdeAccessData(data, &size);
  const std::string item_name = Text(item);
  Log("poke " + Hex(reinterpret_cast<const unsigned char*>(item_name.data()), item_name.size()) +
      " " + std::to_string(format) + " " + Hex(bytes, bytes ? size : 0));
  if (bytes && !Env("VANTILE_TEST_DDE_PLAY").empty()) {
    PlayFile(std::string(reinterpret_cast<const char*>(bytes), size));
  }
  if (bytes) DdeUnaccessData(data);
  if (answer == "refuse") return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
  if (answer == "busy") return reinterpret_cast<HDDEDATA>(DDE_FBUSY);
  if (answer == "stall") Sleep(12000);
  return reinterpret_cast<HDDEDATA>(DDE_FACK);
}

HDDEDATA CALLBACK Serve(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                        ULONG_PTR context, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT: {
      if (DdeCmpStringHandles(hsz1, topic) != 0) return nullptr;
      const auto* conv_context = reinterpret_cast<const CONVCONTEXT*>(context);
      Log("connect " + Text(hsz1) + " " +
          (conv_context ? std::to_string(conv_context->iCodePage) : std::string("-")));
      return reinterpret_cast<HDDEDATA>(TRUE);
    }
    case XTYP_WILDCONNECT: {
      if (hsz1 && DdeCmpStringHandles(hsz1, topic) != 0) return nullptr;
      const auto* conv_context = reinterpret_cast<const CONVCONTEXT*>(context);
      Log("wildconnect " + (hsz1 ? Text(hsz1) : std::string("-")) + " " +
          (conv_context ? std::to_string(conv_context->iCodePage) : std::string("-")));
      HSZPAIR pairs[2] = {{service, topic}, {nullptr, nullptr}};
      return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(pairs), sizeof pairs, 0,
                                 nullptr, XTYP_WILDCONNECT, 0);
    }
    case XTYP_CONNECT_CONFIRM:
      return nullptr;
    case XTYP_POKE:
      return AnswerPoke(hsz2, format, data);
    case XTYP_DISCONNECT:
      Log("disconnect");
      return nullptr;
    case XTYP_REGISTER:
    case XTYP_UNREGISTER:
      return nullptr;
    default:
      Log("other " + std::to_string(type));
      return nullptr;
  }
}

std::string ServiceName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  name.erase(0, name.find_last_of("\\/") + 1);
  return name.substr(0, name.rfind('.'));
}

void Register() {
  DdeNameService(instance, service, nullptr, DNS_REGISTER);
  Log("register");
}

}  // namespace

int main(int argc, char** argv) {
  std::string start = "start";
  for (int i = 1; i < argc; ++i) start += std::string(" ") + argv[i];
  Log(start);
  answer = Env("VANTILE_TEST_DDE_ANSWER");
  if (DdeInitializeA(&instance, Serve, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return 1;
  service = DdeCreateStringHandleA(instance, ServiceName().c_str(), CP_WINANSI);
  topic = DdeCreateStringHandleA(instance, "command", CP_WINANSI);
  if (answer == "late") {
    // Waiting for messages tells whoever started this program that it is ready.
    const UINT_PTR wait = SetTimer(nullptr, 0, 2000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER) {
      DispatchMessageA(&message);
    }
    KillTimer(nullptr, wait);
  }
  Register();
  SetTimer(nullptr, 0, 60000, nullptr);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageA(&message);
  }
  DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(instance, service);
  DdeFreeStringHandle(instance, topic);
  DdeUninitialize(instance);
  return 0;
}
