/*
 * Turns a RIFF wave file into samples ready to play, or a short phrase saying why it cannot.
 * ReadWaveFile takes the whole file into memory, then walks its chunks: a format chunk must come
 * first and sets the channels, rate and sample kind, and the first data chunk after it ends the
 * walk. PlayableFrames then converts that chunk's little-endian bytes, relying on the frame size
 * and bit depth already checked.
 */
#include "app/sound_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "app/data_file.h"

namespace {

uint32_t Le32(const unsigned char* p) {
  // The top byte is widened to unsigned before the shift, since as an int a value of 0x80 or more
  // would reach the sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
unsigned Le16(const unsigned char* p) { return p[0] | p[1] << 8; }

// Stores `value` at `out` in the machine's byte order.
template <typename T>
void PutNative(T value, char* out) {
  std::memcpy(out, &value, sizeof value);
}

// The samples of a data chunk as they play: whole frames only, 24-bit
// samples widened to 32 bits (their low byte zero), and every sample in the
// machine's byte order, as the sound library wants them.
std::string PlayableFrames(const unsigned char* data, size_t length, unsigned align,
                           unsigned bits) {
  // Bytes of an unfinished last frame are dropped: with 16-bit stereo, align is 4, so 10 bytes
  // give 8, which is 4 samples.
  const size_t count = length / align * align / (bits / 8);  // samples
  std::string frames;
  switch (bits) {
    case 8:
      frames.assign(reinterpret_cast<const char*>(data), count);
      break;
    case 16:
      frames.resize(count * 2);
      for (size_t i = 0; i < count; ++i)
        PutNative(static_cast<uint16_t>(Le16(data + 2 * i)), frames.data() + 2 * i);
      break;
    case 24:
      frames.resize(count * 4);
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + 3 * i;
        // The sample's sign bit lands in the top bit, so it keeps its sign: bytes 01 02 03 become
        // 0x03020100.
        const uint32_t wide = uint32_t{p[0]} << 8 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 24;
        PutNative(wide, frames.data() + 4 * i);
      }
      break;
    default:  // 32
      frames.resize(count * 4);
      for (size_t i = 0; i < count; ++i) PutNative(Le32(data + 4 * i), frames.data() + 4 * i);
      break;
  }
  return frames;
}

}  // namespace

std::string ReadWaveFile(const std::string& path, WaveSound& sound) {
  sound = {};
  std::string why;
  off_t size = 0;
  const int fd = OpenDataFile(path, why, &size);
  if (fd < 0) return why;
  std::string bytes;
  // Stands when the size check skips the read, so both ways of being too big give one answer.
  int error = EFBIG;
  if (size <= kMaxWaveFile) {
    // Room for what the size says, and the piece that finds the end.
    bytes.reserve(static_cast<size_t>(size) + 64 * 1024);
    error = ReadToEnd(fd, kMaxWaveFile, bytes, [&path] {
      if (gWaveReadHook) gWaveReadHook(path);
    });
  }
  close(fd);
  if (error == EFBIG) return "it is too big";
  if (error != 0) return "it cannot be read";
  if (bytes.empty()) return "it is empty";
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0)
    return "it is not a wave file";

  WaveSound heard;
  unsigned align = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = data + at;
    const uint64_t length = Le32(chunk + 4);
    // Summed in 64 bits, so that a huge stored length cannot wrap round and pass the checks
    // against the file's size.
    const uint64_t end = at + 8 + length;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || end > bytes.size()) return "it is cut short";
      const unsigned format = Le16(chunk + 8), channels = Le16(chunk + 10);
      const uint32_t rate = Le32(chunk + 12);
      align = Le16(chunk + 20);
      bits = Le16(chunk + 22);
      // An extensible format names its kind of samples in its sub-format.
      const unsigned kind = format != 0xFFFE ? format : length >= 40 ? Le16(chunk + 32) : 0;
      const bool pcm = kind == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool real = kind == 3 && bits == 32;
      // The align test also guarantees a frame size above zero, which PlayableFrames divides by:
      // 24-bit stereo must have 2 * 24 / 8 = 6.
      if (!(pcm || real) || channels < 1 || channels > 8 || rate < 1000 || rate > 192000 ||
          align != channels * bits / 8)
        return "its sound format is not one that plays";
      heard.channels = static_cast<int>(channels);
      heard.rate = static_cast<int>(rate);
      heard.sample = real         ? WaveSound::Sample::Float
                     : bits == 8  ? WaveSound::Sample::UInt8
                     : bits == 16 ? WaveSound::Sample::Int16
                                  : WaveSound::Sample::Int32;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Channels are still 0 until a format chunk has passed.
      if (heard.channels == 0) return "it is not a wave file";
      if (length < align) return "it holds no sound";
      if (end > bytes.size()) return "it is cut short";
      heard.frames = PlayableFrames(chunk + 8, length, align, bits);
      sound = std::move(heard);
      if (gWaveCheckedHook) gWaveCheckedHook(path);
      return "";
    }
    // Chunks start at even offsets, so one of length 5 is followed by a pad byte.
    at = end + (length & 1);
  }
  return heard.channels ? "it holds no sound" : "it is not a wave file";
}
