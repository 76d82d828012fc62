// Reading the twelve sound effects, as the sound module does on its own
// thread at the first sound: the Data folder's own, and twelve files at the
// cap, the most the reader takes. Those are silent waves of exactly the cap,
// written once into a folder of their own and gone at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sound_file.h"
#include "kit/wave_files.h"

namespace {

std::string SoundName(int n) { return std::to_string(27000 + n) + ".dat"; }

struct CapFiles {
  std::filesystem::path dir;

  CapFiles() {
    dir = std::filesystem::temp_directory_path() / ("zem-sound-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // 16-bit samples, as the Data folder's are: each is turned to the
    // machine's byte order as it is read.
    const std::string wave = WaveOfSize(kMaxWaveFile, 16);
    for (int n = 0; n < 12; ++n) std::ofstream(dir / SoundName(n), std::ios::binary) << wave;
  }
  ~CapFiles() { std::filesystem::remove_all(dir); }
};

std::string FolderOf(const benchmark::State& state) {
  if (state.range(0) == 1) {
    static const CapFiles files;
    return files.dir.string() + "/";
  }
#ifdef ZEM_DATA_DIR
  return ZEM_DATA_DIR "/";
#else
  return "";
#endif
}

void BM_ReadTwelveSounds(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "the Data folder's" : "twelve at the cap");
  const std::string folder = FolderOf(state);
  if (folder.empty()) {
    state.SkipWithError("no Data folder");
    return;
  }
  int64_t bytes = 0;
  for (int n = 0; n < 12; ++n) {
    WaveSound sound;
    const std::string why = ReadWaveFile(folder + SoundName(n), sound);
    if (!why.empty()) {
      state.SkipWithError((folder + SoundName(n) + ": " + why).c_str());
      return;
    }
    bytes += static_cast<int64_t>(std::filesystem::file_size(folder + SoundName(n)));
  }
  for (auto _ : state) {
    for (int n = 0; n < 12; ++n) {
      WaveSound sound;
      benchmark::DoNotOptimize(ReadWaveFile(folder + SoundName(n), sound));
      benchmark::DoNotOptimize(sound.frames.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadTwelveSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
