// SPDX-License-Identifier: GPL-3.0-or-later
// What the end-to-end tests need to drive the real program like a person: a private X server, the
// program started in a folder of the test's, xdotool for input, and screenshots.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/fakes/child_process.h"

namespace vantile::e2e {

// An Xvfb server on a free display, stopped with the object. Sets DISPLAY for this process and
// the programs it starts.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return connection_ != nullptr; }
  // The screen's pixels in a rectangle, as 0xRRGGBB.
  std::vector<uint32_t> Grab(int x, int y, int width, int height) const;
  // The same rectangle saved as a PNG file, to look at what a test saw.
  void SaveScreenshot(const std::filesystem::path& file, int x, int y, int width, int height) const;
  // Asks a window to close, as its close box does.
  void CloseWindow(uint32_t window) const;
  // The window's client area on the screen.
  bool ClientOrigin(uint32_t window, int& x, int& y) const;

 private:
  std::unique_ptr<ChildProcess> xvfb_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// The vantile program started in a folder of its own, the start directory it keeps its files in,
// with the entries over our environment; stopped with the object if it is still running.
std::unique_ptr<ChildProcess> StartVantile(const std::filesystem::path& program,
                                           const std::filesystem::path& folder,
                                           std::vector<std::string> environment = {});

// Runs xdotool with the arguments and gives what it printed.
std::string Xdotool(const std::string& arguments);

// The id of the first window with this name, waiting up to the time for it to appear; 0 if none.
uint32_t FindWindow(const std::string& name, int milliseconds);

}  // namespace vantile::e2e
