// The conversation with the IRC client, in the four roles a Play relies on. One implementation
// per way of reaching a client: DDE on Windows, FIFOs and D-Bus for the Linux clients.
#pragma once

#include <filesystem>
#include <string>

namespace vantile {

class ClientLink {
 public:
  virtual ~ClientLink() = default;

  // Closes any conversation that is still open and records the names; opens nothing.
  virtual void SetNames(const std::string& service, const std::string& topic) = 0;
  // True when a conversation with the recorded service and topic is established.
  virtual bool Open() = 0;
  // One poke of the text under the item; true when the client took it.
  virtual bool Poke(const std::string& item, const std::string& text) = 0;
  // Ends the conversation if one is open and forgets the names.
  virtual void Close() = 0;

  // The play file's name as the client sees it (a client under Wine sees a Windows path).
  virtual std::string ClientFileName(const std::filesystem::path& file) { return file.string(); }
};

}  // namespace vantile
