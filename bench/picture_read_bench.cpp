// Reading a picture file of the Data folder: a sheet of 2 MiB, bigger than
// any the Data folder holds, and a file of 64 MiB that no sheet comes near,
// each through the picture reader (read, check, decode) and through a plain
// read of the same bytes into memory, for the floor of what reading costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/startup.h"

namespace {

constexpr int kSheetW = 1024, kSheetH = 683;  // 2 MiB at 24 bits a pixel
constexpr int kHugeSide = 4096;               // 64 MiB at 32 bits a pixel

// The two files, written once into a folder of their own, gone at the end.
struct BenchFiles {
  std::filesystem::path dir;
  std::string sheet, huge;

  BenchFiles() {
    dir = std::filesystem::temp_directory_path() / ("zem-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    sheet = dir / "sheet.dat";
    huge = dir / "huge.dat";
    QImage picture(kSheetW, kSheetH, QImage::Format_RGB32);
    for (int y = 0; y < kSheetH; ++y)
      for (int x = 0; x < kSheetW; ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    picture.save(QString::fromStdString(sheet), "BMP");
    // A bitmap header for 4096 by 4096 at 32 bits, and all its pixels.
    auto le = [](std::string& out, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    };
    const uint32_t pixels = uint32_t{kHugeSide} * kHugeSide * 4;
    std::string head = "BM";
    le(head, 54 + pixels, 4);
    le(head, 0, 4);
    le(head, 54, 4);
    le(head, 40, 4);
    le(head, kHugeSide, 4);
    le(head, kHugeSide, 4);
    le(head, 1, 2);
    le(head, 32, 2);
    for (int i = 0; i < 6; ++i) le(head, 0, 4);
    std::ofstream out(huge, std::ios::binary);
    out << head;
    const std::string row(kHugeSide * 4, '\x40');
    for (int y = 0; y < kHugeSide; ++y) out << row;
  }
  ~BenchFiles() { std::filesystem::remove_all(dir); }
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

const std::string& FileOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Files().sheet : Files().huge;
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "2 MiB sheet" : "64 MiB file");
}

void BM_PictureReader(benchmark::State& state) {
  const std::string& path = FileOf(state);
  const bool isSheet = state.range(0) == 0;
  const int w = isSheet ? kSheetW : kHugeSide, h = isSheet ? kSheetH : kHugeSide;
  std::string why;
  for (auto _ : state) {
    QImage sheet;
    why = ReadSheet(sheet, path, w, h);
    benchmark::DoNotOptimize(sheet);
  }
  Label(state);
  if (isSheet && !why.empty()) state.SkipWithError(why.c_str());
  state.counters["refused"] = why.empty() ? 0 : 1;
}
BENCHMARK(BM_PictureReader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  const std::string& path = FileOf(state);
  const size_t size = std::filesystem::file_size(path);
  for (auto _ : state) {
    // Into fresh memory, as the reader reads.
    std::unique_ptr<char[]> bytes(new char[size]);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t got = 0;
    for (ssize_t n; got < size && (n = read(fd, bytes.get() + got, size - got)) > 0;)
      got += static_cast<size_t>(n);
    close(fd);
    benchmark::DoNotOptimize(bytes.get());
  }
  Label(state);
}
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
