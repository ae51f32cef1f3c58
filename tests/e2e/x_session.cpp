// SPDX-License-Identifier: GPL-3.0-or-later
// Xvfb, processes and screenshots over xcb for the end-to-end tests.
#include "tests/e2e/x_session.h"

#include "render/png_file.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vantile::e2e {
namespace {

// Starts a private Xvfb server, points this process and its children at it, and gives tests the
// means to find, watch and close windows there. Control starts in the XServer constructor, which
// must run before StartVantile, Xdotool or FindWindow, since those reach the display through the
// DISPLAY variable it sets. FindWindow polls Xdotool for a window id, which ClientOrigin turns
// into screen coordinates for Grab and SaveScreenshot. Those queries use the object's own xcb
// connection, so callers check Running() first.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

XServer::XServer() {
  // Xvfb prints its display number on its output once it takes connections.
  ProgramSetup setup;
  setup.Input = StreamTo::Ours;
  // Descriptor 1 is where -displayfd writes the number, so it has to be a pipe for ReadLine to
  // receive it.
  setup.Output = StreamTo::Pipe;
  setup.Errors = StreamTo::Ours;
  xvfb_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-nolisten", "unix"},
      setup);
  const std::string number = xvfb_->ReadLine(std::chrono::seconds(30)).value_or("");
  // With no number, connection_ stays null and Running() reports false.
  if (number.empty()) return;
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  connection_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    // xcb_connect returns an object even on failure, and it still has to be released; the null
    // then keeps the destructor from doing so twice.
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XServer::~XServer() {
  if (connection_) xcb_disconnect(connection_);
  xvfb_.reset();
}

std::vector<uint32_t> XServer::Grab(int x, int y, int width, int height) const {
  std::vector<uint32_t> pixels;
  // The rectangle must lie wholly on the 1024x768 screen: x 1000 with width 40 reaches 1040, the
  // server refuses, and the result is an empty vector.
  const auto cookie = xcb_get_image(
      connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x),
      static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u);
  std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> reply(
      xcb_get_image_reply(connection_, cookie, nullptr), free);
  if (!reply) return pixels;
  // 24-bit depth comes as 32 bits a pixel, blue in the lowest byte.
  const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply.get()));
  pixels.reserve(size_t(width) * height);
  // At 32 bits a pixel the rows have no padding, so one index runs through them all.
  for (int i = 0; i < width * height; ++i) pixels.push_back(data[i] & 0xFFFFFF);
  return pixels;
}

void XServer::SaveScreenshot(const std::filesystem::path& file, int x, int y, int width,
                             int height) const {
  const std::vector<uint32_t> pixels = Grab(x, y, width, height);
  PixelImage image(width, height);
  for (size_t i = 0; i < pixels.size() && i < image.Pixels.size(); ++i) {
    // Fills the top byte that Grab cleared: 0x123456 becomes 0xFF123456.
    image.Pixels[i] = 0xFF000000u | pixels[i];
  }
  WritePng(file, image);
}

void XServer::CloseWindow(uint32_t window) const {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom(connection_, "WM_PROTOCOLS");
  event.data.data32[0] = Atom(connection_, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the message goes to the client that created the window, which closes
  // it in its own time.
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // No reply is awaited here, so without the flush the event could stay in xcb's buffer.
  xcb_flush(connection_);
}

bool XServer::ClientOrigin(uint32_t window, int& x, int& y) const {
  const auto cookie = xcb_translate_coordinates(connection_, window, root_, 0, 0);
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> reply(
      xcb_translate_coordinates_reply(connection_, cookie, nullptr), free);
  // On failure x and y keep the caller's values.
  if (!reply) return false;
  x = reply->dst_x;
  y = reply->dst_y;
  return true;
}

std::unique_ptr<ChildProcess> StartVantile(const std::filesystem::path& program,
                                           const std::filesystem::path& folder,
                                           std::vector<std::string> environment) {
  // System libraries of the desktop (D-Bus among them) keep memory to the end in ways the leak
  // checker reports now and then; the widget tests check our own code for leaks.
  if (const char* options = getenv("ASAN_OPTIONS")) {
    // The last setting of an option wins, so the suffix overrides an earlier detect_leaks=1.
    environment.push_back("ASAN_OPTIONS=" + std::string(options) + ":detect_leaks=0");
  }
  ProgramSetup setup;
  setup.Environment = environment;
  setup.Folder = folder;
  setup.Errors = StreamTo::Ours;
  return std::make_unique<ChildProcess>(std::vector<std::string>{program.string()}, setup);
}

std::string Xdotool(const std::string& arguments) {
  // Through the shell, which splits and unquotes the arguments.
  return RunProgram({"/bin/sh", "-c", "xdotool " + arguments}, std::chrono::seconds(30)).Out;
}

uint32_t FindWindow(const std::string& name, int milliseconds) {
  // Only the sleeps are counted, not xdotool's own run time; 100 gives up to three searches, at 0,
  // 50 and 100.
  for (int waited = 0; waited <= milliseconds; waited += 50) {
    const std::string found = Xdotool("search --onlyvisible --name '^" + name + "$'");
    // Several matches come one to a line, and stoul stops at the first line's end.
    if (!found.empty()) return static_cast<uint32_t>(std::stoul(found));
    SleepMs(50);
  }
  return 0;
}

}  // namespace vantile::e2e
