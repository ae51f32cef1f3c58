// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as IRC text, then written again in the compact colour codes: the text must be
// no longer than the full writing with the same row ends, hold a line for every row, and read
// back as the picture that was written, in the colours each cell shows. Pictures are sized within
// smaller bounds than the editor's, as in the reader's fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "model/art_buffer.h"

namespace {

constexpr vantile::SizeBounds Bounds{{20, 10}, {60, 30}};

void Check(bool condition) {
  if (!condition) std::abort();
}

// Whether back shows what picture shows: the same characters, and the colours that show, a
// space's background and a full block's foreground alone. Its loops over every cell are no
// coverage worth tracing.
__attribute__((no_sanitize("coverage"))) bool ShownEqual(const vantile::TArtPicture& picture,
                                                         const vantile::TArtPicture& back) {
  using namespace vantile;
  if (back.Cols() < picture.Cols() || back.Rows() < picture.Rows()) return false;
  for (int row = 0; row < picture.Rows(); ++row) {
    for (int col = 0; col < picture.Cols(); ++col) {
      const TArtCell& w = picture[col][row];
      const TArtCell& g = back[col][row];
      const bool fore_shows = w.Ch != U' ';
      const bool back_shows = !(picture.Encoding == TextEncoding::Utf8 && w.Ch == 0x2588);
      if (g.Ch != w.Ch || (fore_shows && g.Fore != w.Fore) || (back_shows && g.Back != w.Back)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantile;
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  static TArtPicture picture;
  ParseArt(source, ArtMode::Irc, picture, {}, Sizing::ToText, Bounds);
  const TGridRect whole{0, 0, picture.Cols() - 1, picture.Rows() - 1};
  const std::string compact = ArtFileText(picture, whole, CodeWriting::Compact);
  Check(compact.size() <= ArtFileText(picture, whole, CodeWriting::Full, RowEnd::Kept).size());
  Check(std::count(compact.begin(), compact.end(), '\n') == picture.Rows());
  MemorySource text(compact);
  static TArtPicture back;
  ParseArt(text, ArtMode::Irc, back, {}, Sizing::ToText, Bounds);
  // An 8-bit picture's bytes may come out well-formed UTF-8 once the codes between them change,
  // and read back as other characters: a limit of the format, which the full writing shares.
  if (back.Encoding == picture.Encoding) Check(ShownEqual(picture, back));
  return 0;
}
