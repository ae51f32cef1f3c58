// SPDX-License-Identifier: GPL-3.0-or-later
// The DDE client conversation over the DDEML functions of user32.
#include "play/dde/dde_link.h"

// clang-format off
#include <windows.h>
#include <ddeml.h>
// clang-format on

namespace vantile {
namespace {

// A client takes no transactions, so its callback has nothing to answer.
HDDEDATA CALLBACK IgnoreTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// A string handle in the ANSI code page, freed at the end of the scope that needed it.
class StringHandle {
 public:
  StringHandle(DWORD instance, const std::string& text)
      : instance_(instance), handle_(DdeCreateStringHandleA(instance, text.c_str(), CP_WINANSI)) {}
  ~StringHandle() {
    if (handle_) DdeFreeStringHandle(instance_, handle_);
  }
  StringHandle(const StringHandle&) = delete;
  StringHandle& operator=(const StringHandle&) = delete;

  HSZ Get() const { return handle_; }

 private:
  DWORD instance_;
  HSZ handle_;
};

HCONV AsConversation(void* conversation) { return static_cast<HCONV>(conversation); }

}  // namespace

DdeInstance::DdeInstance() {
  DWORD id = 0;
  if (DdeInitializeA(&id, IgnoreTransactions, APPCLASS_STANDARD, 0) == DMLERR_NO_ERROR) id_ = id;
}

DdeInstance::~DdeInstance() {
  if (id_) DdeUninitialize(id_);
}

void DdeLink::SetNames(const std::string& service, const std::string& topic) {
  Close();
  service_ = service;
  topic_ = topic;
}

void* DdeLink::Connect() const {
  const StringHandle service(instance_, service_);
  const StringHandle topic(instance_, topic_);
  CONVCONTEXT context{};
  context.cb = sizeof context;
  context.iCodePage = CP_WINANSI;
  return DdeConnect(instance_, service.Get(), topic.Get(), &context);
}

bool DdeLink::Open() {
  if (conversation_) return true;
  if (!instance_) return false;
  conversation_ = Connect();
  // The client may simply not be running yet: start it once by its service name and ask again.
  if (!conversation_ && !service_.empty()) {
    const std::string command = service_ + " " + topic_;
    if (WinExec(command.c_str(), SW_SHOWMINNOACTIVE) >= 32) conversation_ = Connect();
  }
  return conversation_ != nullptr;
}

bool DdeLink::Poke(const std::string& item, const std::string& text) {
  if (!conversation_) return false;
  CONVINFO info{};
  info.cb = sizeof info;
  UINT format = CF_TEXT;
  if (DdeQueryConvInfo(AsConversation(conversation_), QID_SYNC, &info) && info.wFmt != 0) {
    format = info.wFmt;
  }
  const StringHandle item_name(instance_, item);
  // The client's answer word: a refusal or a busy answer still makes the call return non-zero
  // under Wine, so only the acknowledgement bit says that the client took the text.
  DWORD answer = 0;
  const HDDEDATA done =
      DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(text.c_str())),
                           static_cast<DWORD>(text.size() + 1), AsConversation(conversation_),
                           item_name.Get(), format, XTYP_POKE, PokeTimeoutMs, &answer);
  return done != nullptr && (answer & DDE_FACK) != 0;
}

void DdeLink::Close() {
  if (conversation_) DdeDisconnect(AsConversation(conversation_));
  conversation_ = nullptr;
  service_.clear();
  topic_.clear();
}

}  // namespace vantile
