#include "app/sound_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/data_file.h"

namespace {

// Far more than any sound effect; a bigger file is no sound effect.
constexpr long kMaxSize = 32L * 1024 * 1024;

uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
unsigned Le16(const unsigned char* p) { return p[0] | p[1] << 8; }

}  // namespace

std::string CheckWaveFile(const std::string& path) {
  std::string why;
  off_t size = 0;
  const int fd = OpenDataFile(path, why, &size);
  if (fd < 0) return why;
  std::string bytes;
  const int error = size > kMaxSize ? EFBIG : ReadToEnd(fd, kMaxSize, bytes);
  close(fd);
  if (error == EFBIG) return "it is too big";
  if (error != 0) return "it cannot be read";
  if (bytes.empty()) return "it is empty";
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0)
    return "it is not a wave file";

  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = data + at;
    const uint64_t length = Le32(chunk + 4);
    const uint64_t end = at + 8 + length;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || end > bytes.size()) return "it is cut short";
      const unsigned format = Le16(chunk + 8), channels = Le16(chunk + 10);
      const uint32_t rate = Le32(chunk + 12);
      const unsigned align = Le16(chunk + 20), bits = Le16(chunk + 22);
      const bool pcm = (format == 1 || format == 0xFFFE) &&
                       (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool real = format == 3 && bits == 32;
      if (!(pcm || real) || channels < 1 || channels > 8 || rate < 1000 || rate > 192000 ||
          align != channels * bits / 8)
        return "its sound format is not one that plays";
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return "it is not a wave file";
      if (length == 0) return "it holds no sound";
      if (end > bytes.size()) return "it is cut short";
      return "";
    }
    at = end + (length & 1);
  }
  return haveFormat ? "it holds no sound" : "it is not a wave file";
}
