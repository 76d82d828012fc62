// A sound file read once and checked, and its samples handed on as checked;
// and the sound module, which plays them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLibrary>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/sound_file.h"
#include "kit/child_process.h"
#include "kit/test_hooks.h"
#include "kit/wave_files.h"
#include "platform/sound/sound_module.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SoundFile, OnlyWholePlayableWavesPass) {
  const std::string pcm16 = Format(1, 1, 22050, 16);
  const std::string sound = Chunk("data", std::string(400, '\x10'));
  const std::string good = Wave(pcm16 + sound);
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"PCM 16 bits", good, ""},
      {"PCM 8 bits stereo", Wave(Format(1, 2, 44100, 8) + sound), ""},
      {"float", Wave(Format(3, 1, 48000, 32) + sound), ""},
      {"extensible PCM", Wave(Extensible(1, 2, 44100, 24) + sound), ""},
      {"extensible float", Wave(Extensible(3, 1, 48000, 32) + sound), ""},
      {"an odd chunk before", Wave(pcm16 + Chunk("LIST", "abc") + sound), ""},
      {"empty", "", "it is empty"},
      {"a few bytes", "RIFF", "it is not a wave file"},
      {"text", "hello, this is not a sound at all", "it is not a wave file"},
      {"no sound data", Wave(pcm16), "it holds no sound"},
      {"no format", Wave(sound), "it is not a wave file"},
      {"empty sound data", Wave(pcm16 + Chunk("data", "")), "it holds no sound"},
      {"less than a frame", Wave(pcm16 + Chunk("data", "x")), "it holds no sound"},
      {"cut short", good.substr(0, good.size() - 100), "it is cut short"},
      {"cut in the format", good.substr(0, 24), "it is cut short"},
      {"ADPCM", Wave(Format(2, 1, 22050, 4) + sound), "its sound format is not one that plays"},
      {"12 bits", Wave(Format(1, 1, 22050, 12) + sound), "its sound format is not one that plays"},
      {"no channels", Wave(Format(1, 0, 22050, 16) + sound), "its sound format is not one that plays"},
      {"extensible ADPCM", Wave(Extensible(2, 1, 22050, 16) + sound),
       "its sound format is not one that plays"},
      {"extensible without its sub-format", Wave(Format(0xFFFE, 1, 22050, 16) + sound),
       "its sound format is not one that plays"},
  };
  ScratchFolder dir("sound");
  const std::string path = dir.Path() + "/27000.dat";
  for (const Case& c : cases) {
    Write(path, c.bytes);
    WaveSound read;
    EXPECT_EQ(ReadWaveFile(path, read), c.reason) << c.what;
    EXPECT_EQ(read.frames.empty(), !c.reason.empty()) << c.what;
  }
  WaveSound read;
  std::filesystem::remove(path);
  EXPECT_EQ(ReadWaveFile(path, read), "No such file or directory");
  // Opening a pipe to read would wait for a writer for ever.
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadWaveFile(path, read), "it is not a plain file");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadWaveFile(path, read), "it is a folder");
}

// The samples come out as the sound library takes them: whole frames, in
// the machine's byte order, 24-bit ones widened to 32 bits.
TEST(SoundFile, TheSamplesComeOutAsTheyPlay) {
  using S = WaveSound::Sample;
  auto native16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  auto native32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  struct Case {
    const char* what;
    std::string format, data;
    S sample;
    int channels, rate;
    std::string frames;
  };
  const std::vector<Case> cases = {
      {"8 bits stereo", Format(1, 2, 11025, 8), std::string("\x01\x80\xff\x00\x7f", 5), S::UInt8, 2,
       11025, std::string("\x01\x80\xff\x00", 4)},
      {"16 bits", Format(1, 1, 22050, 16), U16(0x1234) + U16(0x8001), S::Int16, 1, 22050,
       native16(0x1234) + native16(0x8001)},
      {"24 bits", Format(1, 1, 44100, 24), "\x01\x02\x03\xfd\xfe\xff", S::Int32, 1, 44100,
       native32(0x03020100) + native32(0xfffefd00)},
      {"24 bits extensible, a frame and a half", Extensible(1, 2, 48000, 24),
       std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9), S::Int32, 2, 48000,
       native32(0x03020100) + native32(0x06050400)},
      {"32 bits", Format(1, 1, 8000, 32), U32(0x89abcdef), S::Int32, 1, 8000, native32(0x89abcdef)},
      {"float", Format(3, 1, 96000, 32), U32(0x3f800000), S::Float, 1, 96000, native32(0x3f800000)},
  };
  ScratchFolder dir("sound");
  const std::string path = dir.Path() + "/27000.dat";
  for (const Case& c : cases) {
    Write(path, Wave(c.format + Chunk("LIST", "x") + Chunk("data", c.data)));
    WaveSound read;
    ASSERT_EQ(ReadWaveFile(path, read), "") << c.what;
    EXPECT_EQ(read.sample, c.sample) << c.what;
    EXPECT_EQ(read.channels, c.channels) << c.what;
    EXPECT_EQ(read.rate, c.rate) << c.what;
    EXPECT_EQ(read.frames, c.frames) << c.what;
  }
}

// A file whose size says it is no sound effect is refused by that alone.
TEST(SoundFile, AHugeFileIsRefusedUnread) {
  ScratchFolder dir("sound");
  const std::string path = dir.Path() + "/27000.dat";
  Write(path, Wave(Format(1, 1, 22050, 16) + "data" + U32(0xFFFFFFF0)));
  std::filesystem::resize_file(path, uint64_t{4} << 30);  // sparse
  const int64_t before = BytesReadSoFar();
  WaveSound read;
  EXPECT_EQ(ReadWaveFile(path, read), "it is too big");
  EXPECT_LT(BytesReadSoFar() - before, 4096);
}

// A sound effect's file reaches the cap at most: one a byte bigger is
// refused by its size before anything of it is read, and one that grows
// past the cap while it is read is read no further than a piece past it.
TEST(SoundFile, AFileIsReadNoFurtherThanASoundEffectReaches) {
  constexpr int64_t kPiece = 64 << 10;  // what one read takes
  struct Case {
    const char* what;
    size_t size;
    bool grows;
    std::string reason;
    int64_t reach;  // the most it may read
  };
  const std::vector<Case> cases = {
      {"at the cap", kMaxWaveFile, false, "", kMaxWaveFile + kPiece},
      {"a byte over the cap", kMaxWaveFile + 1, false, "it is too big", 4096},
      {"growing while it is read", 100000, true, "it is too big", kMaxWaveFile + kPiece + 4096},
  };
  ScratchFolder dir("sound");
  static std::string growing;
  growing = dir.Path() + "/27003.dat";
  // Twice as much written at its end as is read, for each piece read.
  SetHook(gWaveReadHook, [](const std::string& path) {
    if (path == growing)
      std::ofstream(path, std::ios::binary | std::ios::app) << std::string(2 * kPiece, '\x80');
  });
  for (const Case& c : cases) {
    if (c.grows && !kTestHooks) continue;
    const std::string path = dir.Path() + (c.grows ? "/27003.dat" : "/27000.dat");
    Write(path, WaveOfSize(c.size));
    const int64_t before = BytesReadSoFar();
    WaveSound read;
    EXPECT_EQ(ReadWaveFile(path, read), c.reason) << c.what;
    EXPECT_LT(BytesReadSoFar() - before, c.reach) << c.what;
    EXPECT_EQ(read.frames.size(), c.reason.empty() ? c.size - 44 : 0) << c.what;
  }
  SetHook(gWaveReadHook, nullptr);
  if (!kTestHooks) GTEST_SKIP() << "a file that grows while it is read: " << kWithoutTestHooks;
}

// Whatever takes the file's place once it has been checked (a pipe, a wave
// of 4 GiB, another sound, nothing) plays no part: what is handed on is the
// sound that was read and checked, and nothing more is read.
TEST(SoundFile, WhatIsHandedOnIsWhatWasChecked) {
  if (!kTestHooks) GTEST_SKIP() << kWithoutTestHooks;
  ScratchFolder dir("sound");
  const std::string path = dir.Path() + "/27007.dat";
  const std::string checked = Wave(Format(1, 1, 22050, 16) + Chunk("data", std::string(3000, '\x21')));
  const std::string spare = dir.Path() + "/spare.dat";
  struct Case {
    const char* what;
    std::function<void()> make;  // the file that takes its place, at `spare`
  };
  const std::vector<Case> cases = {
      {"a pipe", [&] { ASSERT_EQ(mkfifo(spare.c_str(), 0644), 0); }},
      {"a wave of 4 GiB",
       [&] {
         Write(spare, Wave(Format(1, 1, 22050, 16) + "data" + U32(0xFFFFFFF0)));
         std::filesystem::resize_file(spare, uint64_t{4} << 30);
       }},
      {"another sound", [&] { Write(spare, Wave(Format(1, 2, 8000, 8) + Chunk("data", "zz"))); }},
      {"nothing", [] {}},
  };
  static std::function<void(const std::string&)> swap;
  SetHook(gWaveCheckedHook, [](const std::string& p) { swap(p); });
  for (const Case& c : cases) {
    Write(path, checked);
    c.make();
    int swaps = 0;
    swap = [&](const std::string& p) {
      ++swaps;
      if (std::filesystem::exists(spare) || std::filesystem::is_fifo(spare))
        std::filesystem::rename(spare, p);
      else
        std::filesystem::remove(p);
    };
    const int64_t before = BytesReadSoFar();
    WaveSound read;
    EXPECT_EQ(ReadWaveFile(path, read), "") << c.what;
    EXPECT_EQ(swaps, 1) << c.what;
    EXPECT_LT(BytesReadSoFar() - before, int64_t(checked.size()) + 4096) << c.what;
    EXPECT_EQ(read.channels, 1) << c.what;
    EXPECT_EQ(read.rate, 22050) << c.what;
    EXPECT_EQ(read.frames, std::string(3000, '\x21')) << c.what;
    std::filesystem::remove(path);
  }
  SetHook(gWaveCheckedHook, nullptr);
}

#ifdef ZEM_SOUND_MODULE
// The module as the program loads it, with a folder of sounds of the
// test's own, and its beeps counted.
class SoundModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data);
    open = reinterpret_cast<decltype(&ZemSoundOpen)>(module.resolve("ZemSoundOpen"));
    play = reinterpret_cast<decltype(&ZemSoundPlay)>(module.resolve("ZemSoundPlay"));
    close = reinterpret_cast<decltype(&ZemSoundClose)>(module.resolve("ZemSoundClose"));
    ASSERT_TRUE(open && play && close) << module.errorString().toStdString();
    // Nothing is heard from a test: the sound server named is not there.
    setenv("PULSE_SERVER", (dir.Path() + "/no-server").c_str(), 1);
    beeps = 0;
  }

  std::string Sound(int n) const { return data + std::to_string(27000 + n) + ".dat"; }

  // Waits, ten seconds at most, for the module to have beeped `count`
  // times in all; its beeps come from its own thread.
  static bool AwaitBeeps(int count) {
    for (int i = 0; i < 1000 && beeps < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return beeps >= count;
  }
  static void Beep() { ++beeps; }
  static inline std::atomic<int> beeps{0};
  static inline void* volatile leftToTheEnd = nullptr;

  ScratchFolder dir{"sound-module"};
  const std::string data = dir.Path() + "/Data/";
  QLibrary module{QStringLiteral(ZEM_SOUND_MODULE)};
  decltype(&ZemSoundOpen) open = nullptr;
  decltype(&ZemSoundPlay) play = nullptr;
  decltype(&ZemSoundClose) close = nullptr;
};

// With its test switch that puts another file in each checked one's place:
// a wave of 4 GiB, an empty file and a pipe taking the places of good
// sounds change nothing. Each still plays (no default beep), nothing more
// is read after the checks, however long the sounds are given, and the end
// comes at once. A sound that was bad when checked gives the beep.
TEST_F(SoundModule, AFileChangedAfterItsCheckPlaysNoPart) {
  if (!kTestHooks) GTEST_SKIP() << kWithoutTestHooks;
  const std::string swap = dir.Path() + "/swap/";
  std::filesystem::create_directories(swap);
  for (int n = 0; n < 11; ++n)
    Write(Sound(n), Wave(Format(1, 1, 22050, 16) + Chunk("data", std::string(2000 + 100 * n, char(n)))));
  Write(Sound(11), "");
  Write(swap + "27000.dat", Wave(Format(1, 1, 22050, 16) + "data" + U32(0xFFFFFFF0)));
  std::filesystem::resize_file(swap + "27000.dat", uint64_t{4} << 30);
  Write(swap + "27001.dat", "");
  ASSERT_EQ(mkfifo((swap + "27002.dat").c_str(), 0644), 0);

  setenv("ZEM_TEST_SOUND_SWAP", swap.c_str(), 1);
  void* bank = open(data.c_str(), Beep);
  unsetenv("ZEM_TEST_SOUND_SWAP");
  // The files are read before any sound asked for is played: the bad one's
  // beep comes once they all have been.
  for (int n = 0; n < 12; ++n) play(bank, n);
  ASSERT_TRUE(AwaitBeeps(1));
  EXPECT_EQ(std::filesystem::file_size(Sound(0)), uint64_t{4} << 30);
  EXPECT_EQ(std::filesystem::file_size(Sound(1)), 0u);
  EXPECT_TRUE(std::filesystem::is_fifo(Sound(2)));

  const int64_t read = BytesReadSoFar(), resident = ResidentBytes();
  play(bank, 1);
  play(bank, 0);
  // The bad sound last: once its beep has come, any the good ones gave has.
  play(bank, 11);
  ASSERT_TRUE(AwaitBeeps(2));
  // Long enough for a file read again, or mapped, to show.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(beeps, 2);
  EXPECT_LT(BytesReadSoFar() - read, int64_t{16} << 20);
  EXPECT_LT(ResidentBytes() - resident, int64_t{64} << 20);

  const auto closing = std::chrono::steady_clock::now();
  close(bank);
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(1500));
}

// The error output made a pipe that is full: the module's thread, which
// names a bad sound there, waits at that moment until the pipe is let go.
class HeldErrors {
 public:
  HeldErrors() {
    if (pipe2(pipe_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, '.');
    while (write(pipe_[1], filler.data(), filler.size()) > 0) {
    }
    fcntl(pipe_[1], F_SETFL, 0);
    saved_ = dup(2);
    dup2(pipe_[1], 2);
  }
  ~HeldErrors() { LetGo(); }

  // The error output as it was; what was held, filler and all, is read out.
  std::string LetGo() {
    if (saved_ < 0) return "";
    dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    ::close(pipe_[1]);
    std::string held;
    char piece[4096];
    for (ssize_t n; (n = read(pipe_[0], piece, sizeof piece)) > 0;) held.append(piece, size_t(n));
    ::close(pipe_[0]);
    return held;
  }

 private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

// Files at the cap are read on the module's own thread: the open returns at
// once, though that thread is held in the middle of its reading (at the
// message for the file just over the cap, which is refused unread) and
// cannot finish it. The end, meanwhile, comes within its wait, and the
// files after the one being read are left unread.
TEST_F(SoundModule, TheReadingHoldsNeitherTheOpenNorTheEnd) {
  for (int n = 0; n < 12; ++n) Write(Sound(n), WaveOfSize(n == 6 ? kMaxWaveFile + 1 : kMaxWaveFile));
  std::optional<HeldErrors> held(std::in_place);
  const int64_t before = BytesReadSoFar();
  auto opening = std::async(std::launch::async, [&] {
    const auto start = std::chrono::steady_clock::now();
    void* bank = open(data.c_str(), Beep);
    return std::make_pair(bank, std::chrono::steady_clock::now() - start);
  });
  if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    held.reset();
    FAIL() << "the open waited for the reading";
  }
  const auto [bank, took] = opening.get();
  EXPECT_LT(took, std::chrono::milliseconds(500));

  // Until the six files before the one over the cap have been read.
  for (int i = 0; i < 1000 && BytesReadSoFar() - before < 6 * kMaxWaveFile; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto closing = std::chrono::steady_clock::now();
  close(bank);
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(2500));
  // Past its wait the end leaves the module's thread, and what it holds, to
  // the end of the program; here, to the end of the test program, which
  // finds it still held.
  leftToTheEnd = bank;
  const int64_t read = BytesReadSoFar() - before;
  EXPECT_GE(read, 6 * kMaxWaveFile);

  // Long enough for the five files after it to be read, were they.
  const int64_t heldBytes = int64_t(held->LetGo().size());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(BytesReadSoFar() - before - heldBytes, 6 * kMaxWaveFile + kMaxWaveFile / 2);
}
#endif

#ifdef ZEM_DATA_DIR
TEST(SoundFile, TheGeneratedSoundsAllPlay) {
  for (int n = 0; n < 12; ++n) {
    const std::string path = std::string(ZEM_DATA_DIR) + "/" + std::to_string(27000 + n) + ".dat";
    WaveSound read;
    EXPECT_EQ(ReadWaveFile(path, read), "") << path;
    EXPECT_FALSE(read.frames.empty()) << path;
  }
}
#endif

}  // namespace
