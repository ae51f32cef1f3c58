// The art reader and writer over the shared corpus, in MB/s next to a plain pass that only counts
// LF bytes over the same buffers: the ratio says how close they come to the speed of reading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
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
  TArtPicture Picture;
  TGridRect Region;
  std::string Written;
};

struct Corpus {
  std::vector<ArtFile> Files;
  size_t BytesRead = 0;
  size_t BytesWritten = 0;
};

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    std::vector<fs::path> paths;
    for (const char* folder : {"irc", "ans"}) {
      const fs::path dir = fs::path(VANTILE_CORPUS_DIR) / folder;
      if (!fs::is_directory(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      ArtFile file{path, ModeForName(path), {}, 0, {}, {}, {}};
      std::ifstream in(path, std::ios::binary);
      file.Bytes.assign(std::istreambuf_iterator<char>(in), {});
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
  const ScratchDir dir("artfile-bench", fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                                     : fs::temp_directory_path());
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

BENCHMARK(BM_CountLf_Read);
BENCHMARK(BM_ParseArt);
BENCHMARK(BM_ReadArtFile);
BENCHMARK(BM_CountLf_Written);
BENCHMARK(BM_ArtFileText);
BENCHMARK(BM_WriteArtFile);

// Prints the usual table, then each benchmark's speed as a share of its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) rates_[run.benchmark_name()] = rate->second.value;
    }
  }

  void PrintRatios() const {
    const Corpus& corpus = TheCorpus();
    std::printf("\n%zu corpus files: %.2f MB read by the reader, %.2f MB written by the writer\n",
                corpus.Files.size(), corpus.BytesRead / 1e6, corpus.BytesWritten / 1e6);
    std::printf("%-16s %10s %22s\n", "", "MB/s", "share of the LF count");
    Print("BM_ParseArt", "BM_CountLf_Read");
    Print("BM_ReadArtFile", "BM_CountLf_Read");
    Print("BM_ArtFileText", "BM_CountLf_Written");
    Print("BM_WriteArtFile", "BM_CountLf_Written");
  }

 private:
  void Print(const std::string& name, const std::string& baseline) const {
    const auto run = rates_.find(name);
    const auto base = rates_.find(baseline);
    if (run == rates_.end() || base == rates_.end() || base->second <= 0) return;
    std::printf("%-16s %10.1f %21.1f%%   (%s %.1f MB/s)\n", name.c_str(), run->second / 1e6,
                100 * run->second / base->second, baseline.c_str(), base->second / 1e6);
  }

  std::map<std::string, double> rates_;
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
