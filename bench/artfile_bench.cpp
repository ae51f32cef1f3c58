// SPDX-License-Identifier: GPL-3.0-or-later
// The art reader and writer over the shared corpus, in MB/s next to a plain pass that only counts
// LF bytes over the same buffers: the ratio says how close they come to the speed of reading. The
// reader next to the one of commit 4f5c78b, which read every file as bytes, on the bytes that one
// read. Then a load and a Save As of the largest picture next to 80 x 50 ones made of the same
// art, a gigabyte on one line, and the compact writing of the largest picture against the full
// one. (Each format of the writers' table: export_bench; the window's load of a picked file:
// load_bench.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "artfile/byte_source.h"
#include "bench/corpus_art.h"
#include "bench/reader_4f5c78b.h"
#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/prompter.h"
#include "selection/smart_region.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

struct ArtFile {
  fs::path Path;
  ArtMode Mode;
  std::string Bytes;
  // The reader stops once a line below the picture begins: the bytes it reads are a prefix.
  size_t BytesRead;
  // The prefix that the reader of 4f5c78b read: up to the byte after its 50th line feed.
  size_t BytesReadBefore;
  TArtPicture Picture;
  TGridRect Region;
  std::string Written;
};

struct Corpus {
  std::vector<ArtFile> Files;
  size_t BytesRead = 0;
  size_t BytesWritten = 0;
  size_t BytesReadBefore = 0;
};

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    for (const fs::path& path : CorpusFiles()) {
      ArtFile file{path, ModeForName(path), {}, 0, 0, {}, {}, {}};
      std::ifstream in(path, std::ios::binary);
      file.Bytes.assign(std::istreambuf_iterator<char>(in), {});
      MemorySource before(file.Bytes);
      reader_4f5c78b::ParseArt(before, reader_4f5c78b::ArtMode::Irc);
      file.BytesReadBefore = before.Position();
      c.BytesReadBefore += file.BytesReadBefore;
      MemorySource source(file.Bytes);
      ParseArt(source, file.Mode);
      file.BytesRead = source.Position();
      file.Picture = ArtBuffer;
      SmartRegion();
      file.Region = SaveRegion;
      file.Written = ArtFileText(file.Region);
      c.BytesRead += file.BytesRead;
      c.BytesWritten += file.Written.size();
      c.Files.push_back(std::move(file));
    }
    return c;
  }();
  return corpus;
}

class SilentPrompter : public Prompter {
 public:
  PromptAnswer Show(const std::string& text, const std::string&, PromptButtons,
                    PromptIcon) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return PromptAnswer::Ok;
  }
};

size_t CountLf(const std::string& bytes, size_t length) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + length, '\n'));
}

void Finish(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["files"] = benchmark::Counter(static_cast<double>(TheCorpus().Files.size()),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CountLf_Read(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      benchmark::DoNotOptimize(CountLf(file.Bytes, file.BytesRead));
    }
  }
  Finish(state, corpus.BytesRead);
}

void BM_ParseArt(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      MemorySource source(file.Bytes);
      ParseArt(source, file.Mode);
      benchmark::ClobberMemory();
    }
  }
  Finish(state, corpus.BytesRead);
}

// Every file as IRC text, cut to what the reader of 4f5c78b read, by that reader and by today's
// into a picture that takes the text's size, in turn in each iteration so that both see the same
// machine. ratio: today's speed as a multiple of that reader's.
void BM_ReaderAgainst4f5c78b(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  TArtPicture picture;
  double before = 0;
  double today = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const ArtFile& file : corpus.Files) {
      MemorySource source(std::string_view(file.Bytes).substr(0, file.BytesReadBefore));
      reader_4f5c78b::ParseArt(source, reader_4f5c78b::ArtMode::Irc);
      benchmark::ClobberMemory();
    }
    const Clock::time_point middle = Clock::now();
    for (const ArtFile& file : corpus.Files) {
      MemorySource source(std::string_view(file.Bytes).substr(0, file.BytesReadBefore));
      ParseArt(source, ArtMode::Irc, picture);
      benchmark::ClobberMemory();
    }
    const Clock::time_point end = Clock::now();
    before += std::chrono::duration<double>(middle - start).count();
    today += std::chrono::duration<double>(end - middle).count();
  }
  const double bytes = static_cast<double>(state.iterations() * corpus.BytesReadBefore);
  state.counters["before_MBps"] = bytes / before / 1e6;
  state.counters["today_MBps"] = bytes / today / 1e6;
  state.counters["ratio"] = before / today;
}

// The ANSI art alone, its 256 and 24-bit colours matched against the 16 or against all 99.
void BM_ParseAnsiArt(benchmark::State& state, ColorDepth depth) {
  const Corpus& corpus = TheCorpus();
  AnsiOptions options;
  options.Colors = depth;
  size_t bytes = 0;
  for (const ArtFile& file : corpus.Files) bytes += file.Mode == ArtMode::Ansi ? file.BytesRead : 0;
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      if (file.Mode != ArtMode::Ansi) continue;
      MemorySource source(file.Bytes);
      ParseArt(source, file.Mode, options);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_ParseAnsiArt, Sixteen, ColorDepth::Sixteen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAnsiArt, NinetyNine, ColorDepth::NinetyNine)
    ->Unit(benchmark::kMillisecond);

void BM_ReadArtFile(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      ReadArtFile(file.Path);
      benchmark::ClobberMemory();
    }
  }
  Finish(state, corpus.BytesRead);
}

void BM_CountLf_Written(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      benchmark::DoNotOptimize(CountLf(file.Written, file.Written.size()));
    }
  }
  Finish(state, corpus.BytesWritten);
}

void BM_ArtFileText(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      ArtBuffer = file.Picture;
      benchmark::DoNotOptimize(ArtFileText(file.Region));
    }
  }
  Finish(state, corpus.BytesWritten);
}

// Into a file on a tmpfs where there is one, so that the figure is the writer's and not the disk's.
void BM_WriteArtFile(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  const ScratchDir dir("artfile-bench", BenchFolder());
  const fs::path target = dir / "art.txt";
  SilentPrompter prompter;
  for (auto _ : state) {
    for (const ArtFile& file : corpus.Files) {
      ArtBuffer = file.Picture;
      SaveRegion = file.Region;
      if (!WriteArtFile(target, prompter)) state.SkipWithError("cannot create the file");
    }
  }
  Finish(state, corpus.BytesWritten);
}

// Pictures of the same real cells at two sizes: each IRC corpus file's top-left 80 x 50 cells as a
// picture of its own, and the largest picture tiled with them in turn (corpus_art.h).
struct SizedArt {
  std::vector<TArtPicture> Tiles;
  std::vector<fs::path> TileFiles;
  std::vector<std::string> TileTexts;
  size_t TileBytes = 0;
  TArtPicture Large{MaxArtCols, MaxArtRows};
  fs::path LargeFile;
  std::string LargeText;
  fs::path Target;  // what the saves write
};

const SizedArt& TheSizedArt() {
  static const ScratchDir dir("artfile-bench-sized", BenchFolder());
  static const SizedArt art = [] {
    SizedArt a;
    a.Tiles = CorpusTiles();
    if (a.Tiles.empty()) return a;
    a.Large = TiledPicture(a.Tiles, MaxArtCols, MaxArtRows);
    for (size_t i = 0; i < a.Tiles.size(); ++i) {
      a.TileTexts.push_back(ArtFileText(a.Tiles[i], {0, 0, ArtCols - 1, ArtRows - 1}));
      a.TileFiles.push_back(dir / ("tile" + std::to_string(i) + ".txt"));
      WriteBytes(a.TileFiles.back(), a.TileTexts.back());
      a.TileBytes += a.TileTexts.back().size();
    }
    a.LargeText = ArtFileText(a.Large, {0, 0, MaxArtCols - 1, MaxArtRows - 1});
    a.LargeFile = dir / "large.txt";
    WriteBytes(a.LargeFile, a.LargeText);
    a.Target = dir / "saved.txt";
    return a;
  }();
  return art;
}

// A run over the tiles loads or saves every one: its time per picture is its time divided by
// their number.
void FinishSized(benchmark::State& state, size_t bytes, size_t pictures) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["pictures"] = static_cast<double>(pictures);
}

void BM_CountLf_80x50(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  for (auto _ : state) {
    for (const std::string& text : art.TileTexts) {
      benchmark::DoNotOptimize(CountLf(text, text.size()));
    }
  }
  FinishSized(state, art.TileBytes, art.Tiles.size());
}

void BM_CountLf_1000x2000(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  for (auto _ : state) benchmark::DoNotOptimize(CountLf(art.LargeText, art.LargeText.size()));
  FinishSized(state, art.LargeText.size(), 1);
}

void BM_Load_80x50(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  for (auto _ : state) {
    for (const fs::path& file : art.TileFiles) {
      ReadArtFile(file);
      benchmark::ClobberMemory();
    }
  }
  if (ArtBuffer.Cols() != ArtCols || ArtBuffer.Rows() != ArtRows) {
    state.SkipWithError("a tile loaded at another size");
  }
  FinishSized(state, art.TileBytes, art.Tiles.size());
}

void BM_Load_1000x2000(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  for (auto _ : state) {
    ReadArtFile(art.LargeFile);
    benchmark::ClobberMemory();
  }
  if (ArtBuffer.Cols() != MaxArtCols || ArtBuffer.Rows() != MaxArtRows) {
    state.SkipWithError("the large picture loaded at another size");
  }
  FinishSized(state, art.LargeText.size(), 1);
}

// Save As of the whole picture, as the smart region of a picture without blank edges gives it.
void BM_Save_80x50(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  SilentPrompter prompter;
  SaveRegion = {0, 0, ArtCols - 1, ArtRows - 1};
  for (auto _ : state) {
    for (const TArtPicture& tile : art.Tiles) {
      ArtBuffer = tile;
      if (!WriteArtFile(art.Target, prompter)) state.SkipWithError("cannot create the file");
    }
  }
  FinishSized(state, art.TileBytes, art.Tiles.size());
}

void BM_Save_1000x2000(benchmark::State& state) {
  const SizedArt& art = TheSizedArt();
  SilentPrompter prompter;
  ArtBuffer = art.Large;
  SaveRegion = {0, 0, MaxArtCols - 1, MaxArtRows - 1};
  for (auto _ : state) {
    if (!WriteArtFile(art.Target, prompter)) state.SkipWithError("cannot create the file");
  }
  FinishSized(state, art.LargeText.size(), 1);
}

// The text of the whole large picture in each writing: the compact one looks for the cheapest
// codes of every row, the full one writes a code at every change. And a worst case for the
// compact writing: every cell a random pair of the 99 colours and one of the characters with
// free colours, so that each row offers it the most states.
const TArtPicture& BusyPicture() {
  static const TArtPicture picture = [] {
    TArtPicture p(MaxArtCols, MaxArtRows);
    p.Encoding = TextEncoding::Utf8;
    uint32_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    constexpr char32_t Chars[] = {U' ', 0x2588, 0x2580, U'a'};
    for (int col = 0; col < MaxArtCols; ++col) {
      for (int row = 0; row < MaxArtRows; ++row) {
        p[col][row] = {static_cast<uint8_t>(next() % CellColorCount),
                       static_cast<uint8_t>(next() % CellColorCount), Chars[next() % 4]};
      }
    }
    return p;
  }();
  return picture;
}

void TextOfTheWhole(benchmark::State& state, const TArtPicture& picture, CodeWriting codes) {
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text =
        ArtFileText(picture, {0, 0, picture.Cols() - 1, picture.Rows() - 1}, codes);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
  FinishSized(state, bytes, 1);
}

void BM_FullText_1000x2000(benchmark::State& state) {
  TextOfTheWhole(state, TheSizedArt().Large, CodeWriting::Full);
}
void BM_CompactText_1000x2000(benchmark::State& state) {
  TextOfTheWhole(state, TheSizedArt().Large, CodeWriting::Compact);
}
void BM_FullText_Busy(benchmark::State& state) {
  TextOfTheWhole(state, BusyPicture(), CodeWriting::Full);
}
void BM_CompactText_Busy(benchmark::State& state) {
  TextOfTheWhole(state, BusyPicture(), CodeWriting::Compact);
}

// One line of a gigabyte, and a second line: the reader passes over what lies beyond the largest
// picture's last column with a block search. From memory, so the figure is the reader's alone.
class OneLongLine : public ByteSource {
 public:
  explicit OneLongLine(uint64_t bytes) : bytes_(bytes), left_(bytes) { block_.fill('x'); }

 protected:
  bool Refill() override {
    if (left_ == 0) {
      if (tail_from_ == sizeof Tail) return false;
      SetBlock(Tail + std::exchange(tail_from_, sizeof Tail), Tail + sizeof Tail);
      return true;
    }
    const uint64_t size = std::min<uint64_t>(left_, block_.size());
    left_ -= size;
    SetBlock(block_.data(), block_.data() + size);
    return true;
  }
  void GoBack(uint64_t position) override {
    left_ = position < bytes_ ? bytes_ - position : 0;
    tail_from_ = position < bytes_ ? 0 : std::min<uint64_t>(position - bytes_, sizeof Tail);
  }

 private:
  static constexpr uint8_t Tail[] = {'\r', '\n', 'a', 'b'};
  std::array<uint8_t, 1 << 16> block_{};
  uint64_t bytes_;
  uint64_t left_;
  uint64_t tail_from_ = 0;
};

void BM_LoadOneGigabyteLine(benchmark::State& state) {
  constexpr uint64_t Bytes = uint64_t{1} << 30;
  TArtPicture picture;
  for (auto _ : state) {
    OneLongLine source(Bytes);
    ParseArt(source, ArtMode::Irc, picture);
    if (picture[0][1].Ch != 'a') state.SkipWithError("the second line was not read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes));
}

BENCHMARK(BM_CountLf_Read);
BENCHMARK(BM_ParseArt);
BENCHMARK(BM_ReaderAgainst4f5c78b)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadArtFile);
BENCHMARK(BM_CountLf_Written);
BENCHMARK(BM_ArtFileText);
BENCHMARK(BM_WriteArtFile);
BENCHMARK(BM_CountLf_80x50);
BENCHMARK(BM_CountLf_1000x2000);
BENCHMARK(BM_Load_80x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_1000x2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_80x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_1000x2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneGigabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullText_1000x2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactText_1000x2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullText_Busy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactText_Busy)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each benchmark's speed as a share of its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_name.function_name == "BM_ReaderAgainst4f5c78b" &&
          run.aggregate_name == "median") {
        for (const auto& [name, counter] : run.counters) against_[name] = counter.value;
      }
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) rates_[run.benchmark_name()] = rate->second.value;
      const auto pictures = run.counters.find("pictures");
      if (pictures != run.counters.end() && pictures->second.value > 0) {
        picture_seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() /
                                                 benchmark::GetTimeUnitMultiplier(run.time_unit) /
                                                 pictures->second.value;
      }
    }
  }

  void PrintRatios() const {
    const Corpus& corpus = TheCorpus();
    std::printf("\n%zu corpus files: %.2f MB read by the reader, %.2f MB written by the writer\n",
                corpus.Files.size(), corpus.BytesRead / 1e6, corpus.BytesWritten / 1e6);
    std::printf("%-18s %10s %22s\n", "", "MB/s", "share of the LF count");
    Print("BM_ParseArt", "BM_CountLf_Read");
    Print("BM_ReadArtFile", "BM_CountLf_Read");
    Print("BM_ArtFileText", "BM_CountLf_Written");
    Print("BM_WriteArtFile", "BM_CountLf_Written");
    std::printf("\n%.2f MB read as IRC text by the reader of 4f5c78b (up to its 50th line feed)\n",
                corpus.BytesReadBefore / 1e6);
    if (against_.count("ratio") > 0) {
      const double ratio = against_.at("ratio");
      std::printf(
          "today's reader %.1f MB/s, 4f5c78b's %.1f MB/s: %.2fx, the median of 9 runs "
          "(target at least 1.0x: %s)\n",
          against_.at("today_MBps"), against_.at("before_MBps"), ratio,
          ratio >= 1.0 ? "met" : "missed");
    }

    const SizedArt& art = TheSizedArt();
    std::printf(
        "\n%zu tiles of 80 x 50 corpus cells, %.2f MB as text; the 1000 x 2000 picture "
        "made of them, %.2f MB\n",
        art.Tiles.size(), art.TileBytes / 1e6, art.LargeText.size() / 1e6);
    Print("BM_Load_80x50", "BM_CountLf_80x50");
    Print("BM_Load_1000x2000", "BM_CountLf_1000x2000");
    Print("BM_Save_80x50", "BM_CountLf_80x50");
    Print("BM_Save_1000x2000", "BM_CountLf_1000x2000");
    std::printf("%-18s %12s %14s %26s\n", "", "80 x 50 ms", "1000 x 2000 ms",
                "per cell, large / 80 x 50");
    PrintSizes("load", "BM_Load_80x50", "BM_Load_1000x2000");
    PrintSizes("save as", "BM_Save_80x50", "BM_Save_1000x2000");
    std::printf("\n%-30s %10s %12s %10s\n", "text of 1000 x 2000", "full ms", "compact ms",
                "compact / full");
    PrintCompact("corpus tiles (target 3x)", "BM_FullText_1000x2000", "BM_CompactText_1000x2000",
                 3.0);
    PrintCompact("busy, every cell changes", "BM_FullText_Busy", "BM_CompactText_Busy", 0);
  }

 private:
  // Time per picture at both sizes, how the time per cell compares, and the 100 ms target.
  void PrintSizes(const char* what, const std::string& small, const std::string& large) const {
    const auto s = picture_seconds_.find(small);
    const auto l = picture_seconds_.find(large);
    if (s == picture_seconds_.end() || l == picture_seconds_.end() || s->second <= 0) return;
    constexpr double CellsRatio = double(MaxArtCols) * MaxArtRows / (ArtCols * ArtRows);
    std::printf("%-18s %12.3f %14.1f %25.2fx   (target under 100 ms: %s)\n", what, s->second * 1e3,
                l->second * 1e3, l->second / s->second / CellsRatio,
                l->second < 0.1 ? "met" : "missed");
  }

  // The compact writing's time against the full writing's, and the target when there is one.
  void PrintCompact(const char* what, const std::string& full, const std::string& compact,
                    double target) const {
    const auto f = picture_seconds_.find(full);
    const auto c = picture_seconds_.find(compact);
    if (f == picture_seconds_.end() || c == picture_seconds_.end() || f->second <= 0) return;
    const double ratio = c->second / f->second;
    std::printf("%-30s %10.1f %12.1f %9.2fx", what, f->second * 1e3, c->second * 1e3, ratio);
    if (target > 0)
      std::printf("   (target within %.0fx: %s)", target, ratio <= target ? "met" : "missed");
    std::printf("\n");
  }

  void Print(const std::string& name, const std::string& baseline) const {
    const auto run = rates_.find(name);
    const auto base = rates_.find(baseline);
    if (run == rates_.end() || base == rates_.end() || base->second <= 0) return;
    std::printf("%-18s %10.1f %21.1f%%   (%s %.1f MB/s)\n", name.c_str(), run->second / 1e6,
                100 * run->second / base->second, baseline.c_str(), base->second / 1e6);
  }

  std::map<std::string, double> rates_;
  std::map<std::string, double> picture_seconds_;
  // The median run's counters of the reader against 4f5c78b's.
  std::map<std::string, double> against_;
};

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (vantile::TheCorpus().Files.empty()) {
    std::fprintf(stderr, "no corpus at %s\n", VANTILE_CORPUS_DIR);
    return 0;
  }
  vantile::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
