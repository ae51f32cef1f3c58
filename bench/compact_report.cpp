// SPDX-License-Identifier: GPL-3.0-or-later
// What the compact colour codes save on the shared corpus: each file loaded as the editor loads
// it, its smart region written as IRC colour text in the full and in the compact writing; the
// total bytes, and the rows longer than an IRC message can carry whole.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "model/art_buffer.h"
#include "selection/smart_region.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// A message is at most 512 bytes with its prefix and CR LF: past about 400 bytes of text every
// client splits or refuses a row.
constexpr size_t LongRow = 400;

struct Tally {
  int Files = 0;
  int Rows = 0;
  size_t Bytes = 0;
  int LongRows = 0;
  int FilesWithLongRows = 0;
};

void Count(Tally& tally, const TArtPicture& picture, const TGridRect& region, CodeWriting codes) {
  bool long_row = false;
  for (int row = region.Top; row <= region.Bottom; ++row) {
    const size_t bytes = ArtRowText(picture, region, row, codes).size();
    tally.Bytes += bytes + 2;  // and its CR LF
    ++tally.Rows;
    if (bytes > LongRow) {
      ++tally.LongRows;
      long_row = true;
    }
  }
  ++tally.Files;
  tally.FilesWithLongRows += long_row;
}

void PrintRow(const char* what, const Tally& full, const Tally& compact) {
  std::printf("%-6s %5d %7d %12zu %12zu %7.1f%% %9d %9d %9d %9d\n", what, full.Files, full.Rows,
              full.Bytes, compact.Bytes, full.Bytes ? 100.0 * compact.Bytes / full.Bytes : 0.0,
              full.LongRows, compact.LongRows, full.FilesWithLongRows, compact.FilesWithLongRows);
}

int Report(const fs::path& corpus) {
  Tally all_full;
  Tally all_compact;
  std::printf("Corpus %s, each file's smart region as IRC colour text; rows over %zu bytes.\n\n",
              corpus.c_str(), LongRow);
  std::printf("%-6s %5s %7s %12s %12s %8s %19s %19s\n", "", "", "", "bytes", "bytes", "",
              "rows over 400", "files with such");
  std::printf("%-6s %5s %7s %12s %12s %8s %9s %9s %9s %9s\n", "folder", "files", "rows", "full",
              "compact", "share", "full", "compact", "full", "compact");
  for (const char* folder : {"irc", "ans"}) {
    std::vector<fs::path> files;
    if (fs::is_directory(corpus / folder)) {
      for (const auto& entry : fs::directory_iterator(corpus / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    Tally full;
    Tally compact;
    for (const fs::path& file : files) {
      TArtPicture picture;
      try {
        ReadArtFile(file, picture);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.what());
        continue;
      }
      const TGridRect region = SmartRegion(picture);
      if (region.Top > region.Bottom) continue;
      Count(full, picture, region, CodeWriting::Full);
      Count(compact, picture, region, CodeWriting::Compact);
    }
    PrintRow(folder, full, compact);
    for (auto [total, part] : {std::pair{&all_full, &full}, std::pair{&all_compact, &compact}}) {
      total->Files += part->Files;
      total->Rows += part->Rows;
      total->Bytes += part->Bytes;
      total->LongRows += part->LongRows;
      total->FilesWithLongRows += part->FilesWithLongRows;
    }
  }
  PrintRow("all", all_full, all_compact);
  return all_full.Files > 0 ? 0 : 1;
}

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  const std::filesystem::path corpus = argc > 1 ? argv[1] : VANTILE_CORPUS_DIR;
  return vantile::Report(corpus);
}
