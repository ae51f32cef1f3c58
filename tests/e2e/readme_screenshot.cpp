// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the README's screenshot: the real vantile window under a private X server, showing a
// picture drawn here (so that no artist's work is copied), saved as a PNG file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

#include "artfile/art_writer.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/recording_prompter.h"

namespace {

namespace fs = std::filesystem;

// A sunset over the sea, with the program's name in the sky.
void DrawPicture() {
  vantile::ClearArt();
  const int sky[] = {4, 4, 12, 12, 5, 13, 13, 9, 9, 11};
  for (int row = 0; row < 20; ++row) {
    for (int col = 0; col < 60; ++col) {
      const int back = row < 10 ? sky[row] : (row % 2 ? 4 : 12);
      vantile::SetCell(col, row, 15, back, row >= 10 && (col + row) % 7 == 0 ? '~' : ' ');
    }
  }
  for (int row = 5; row < 10; ++row) {
    const int half = row == 5 ? 2 : row == 6 ? 4 : 5;
    for (int col = 30 - half; col < 30 + half; ++col) vantile::SetCell(col, row, 0, 11, ' ');
  }
  const char* name = " V A N T I L E ";
  for (int i = 0; name[i]; ++i) vantile::SetCell(4 + i, 2, 15, 4, name[i]);
  vantile::SaveRegion = {0, 0, 59, 19};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: readme_screenshot VANTILE OUT.png\n");
    return 2;
  }
  const fs::path out = fs::absolute(argv[2]);
  // The folder's name shows in the window, so every run uses the same one, one run at a time:
  // a test run may make a screenshot while another run does.
  const fs::path folder = fs::temp_directory_path() / "vantile-screenshot";
  const int lock = open((folder.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    std::perror("readme_screenshot: locking the screenshot folder");
    return 1;
  }
  fs::remove_all(folder);
  fs::create_directories(folder);
  DrawPicture();
  vantile::RecordingPrompter prompter;
  vantile::WriteArtFile(folder / "intro", prompter);

  vantile::e2e::XServer x;
  if (!x.Running()) return 1;
  const auto program = vantile::e2e::StartVantile(fs::absolute(argv[1]), folder);
  const uint32_t window = vantile::e2e::FindWindow("Vantile 1.1", 15000);
  int left = 0, top = 0;
  if (!window || !x.ClientOrigin(window, left, top)) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  x.SaveScreenshot(out, left, top, 622, 464);
  x.CloseWindow(window);
  program->Wait(std::chrono::seconds(5));
  fs::remove_all(folder);
  return 0;
}
