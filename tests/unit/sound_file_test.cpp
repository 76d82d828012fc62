// The check a sound file passes before the sound library sees it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/sound_file.h"

namespace {

std::string U32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string U16(uint16_t v) { return {char(v), char(v >> 8)}; }

std::string Chunk(const std::string& id, const std::string& body) {
  return id + U32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = uint16_t(channels * bits / 8);
  return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) +
                           U16(bits));
}

std::string Wave(const std::string& chunks) {
  return "RIFF" + U32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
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
      {"an odd chunk before", Wave(pcm16 + Chunk("LIST", "abc") + sound), ""},
      {"empty", "", "it is empty"},
      {"a few bytes", "RIFF", "it is not a wave file"},
      {"text", "hello, this is not a sound at all", "it is not a wave file"},
      {"no sound data", Wave(pcm16), "it holds no sound"},
      {"no format", Wave(sound), "it is not a wave file"},
      {"empty sound data", Wave(pcm16 + Chunk("data", "")), "it holds no sound"},
      {"cut short", good.substr(0, good.size() - 100), "it is cut short"},
      {"cut in the format", good.substr(0, 24), "it is cut short"},
      {"ADPCM", Wave(Format(2, 1, 22050, 4) + sound), "its sound format is not one that plays"},
      {"12 bits", Wave(Format(1, 1, 22050, 12) + sound), "its sound format is not one that plays"},
      {"no channels", Wave(Format(1, 0, 22050, 16) + sound), "its sound format is not one that plays"},
  };
  const std::string path = std::filesystem::temp_directory_path() /
                           ("zem-sound-" + std::to_string(getpid()) + ".dat");
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(CheckWaveFile(path), c.reason) << c.what;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(CheckWaveFile(path), "No such file or directory");
  // Opening a pipe to read would wait for a writer for ever.
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  EXPECT_EQ(CheckWaveFile(path), "it is not a plain file");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(CheckWaveFile(path), "it is a folder");
  std::filesystem::remove(path);
}

#ifdef ZEM_DATA_DIR
TEST(SoundFile, TheGeneratedSoundsAllPlay) {
  for (int n = 0; n < 12; ++n) {
    const std::string path = std::string(ZEM_DATA_DIR) + "/" + std::to_string(27000 + n) + ".dat";
    EXPECT_EQ(CheckWaveFile(path), "") << path;
  }
}
#endif

}  // namespace
