// SPDX-License-Identifier: GPL-3.0-or-later
// The conversation with the IRC client over Windows DDE (DDEML): the program's DDE instance and
// the link that Play talks through. Windows only.
#pragma once

#include <string>

#include "play/client_link.h"

namespace vantile {

// The program's one DDE instance: DdeInitializeA when the program starts, DdeUninitialize when it
// ends. Create it in main, before any window, and keep it until the end.
class DdeInstance {
 public:
  DdeInstance();
  ~DdeInstance();
  DdeInstance(const DdeInstance&) = delete;
  DdeInstance& operator=(const DdeInstance&) = delete;

  // 0 when the system refused the instance; every conversation then fails to open.
  unsigned long Id() const { return id_; }

 private:
  unsigned long id_ = 0;
};

// A client conversation on one service and topic: one connect (and, when no server answers, one
// start of the client program and one more connect), pokes, one disconnect.
class DdeLink : public ClientLink {
 public:
  static constexpr unsigned PokeTimeoutMs = 10000;

  explicit DdeLink(const DdeInstance& instance) : instance_(instance.Id()) {}
  ~DdeLink() override { Close(); }
  DdeLink(const DdeLink&) = delete;
  DdeLink& operator=(const DdeLink&) = delete;

  void SetNames(const std::string& service, const std::string& topic) override;
  bool Open() override;
  bool Poke(const std::string& item, const std::string& text) override;
  void Close() override;
  // The service, which the messages take for the client's name while the names are set.
  std::string ClientName() const override { return service_; }

 private:
  void* Connect() const;

  unsigned long instance_;
  std::string service_;
  std::string topic_;
  void* conversation_ = nullptr;  // the HCONV while a conversation is open
};

}  // namespace vantile
