// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests send and what the test server logs: the events file and the text of a poke.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vantile::dde_test {

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// The server's line for a poke of text under the item " " in CF_TEXT: the text and its NUL.
inline std::string PokeLine(const std::string& text) {
  return "poke 20 1 " + Hex(text + std::string(1, '\0'));
}

// A play command followed by every byte but the NUL.
inline std::string EveryByte() {
  std::string text = "/play C:\\ART\\~vantile.tmp 1000 ";
  for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
  return text;
}

inline std::vector<std::string> Events(const std::filesystem::path& log) {
  std::vector<std::string> lines;
  std::ifstream in(log, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// True once the log holds count events; false when the limit passed first.
inline bool WaitForEvents(const std::filesystem::path& log, size_t count,
                          std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (Events(log).size() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace vantile::dde_test
