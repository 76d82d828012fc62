/*
 * Builds wave files as byte strings from the inside out: the integer writers feed the chunk
 * builders, whose joined results Wave wraps in the RIFF header.
 */
#include "kit/wave_files.h"

std::string U32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return {char(v), char(v >> 8)}; }

std::string Chunk(const std::string& id, const std::string& body) {
  // The stored length leaves out the pad byte: a 3-byte body says 3 but takes 4.
  return id + U32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = uint16_t(channels * bits / 8);
  return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) +
                           U16(bits));
}

std::string Extensible(uint16_t kind, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = uint16_t(channels * bits / 8);
  // The 22 counts the bytes after it, 2 + 4 + 2 + 14; the explicit 14 keeps the literal's zero
  // bytes.
  return Chunk("fmt ", U16(0xFFFE) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) +
                           U16(bits) + U16(22) + U16(bits) + U32(0) + U16(kind) +
                           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14));
}

std::string Wave(const std::string& chunks) {
  return "RIFF" + U32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

std::string WaveOfSize(size_t size, uint16_t bits) {
  // The headers take 12 + 24 + 8 = 44 bytes. Chunk would pad an odd body and so miss the exact
  // size.
  const std::string head = Format(1, 1, 22050, bits) + "data" + U32(uint32_t(size - 44));
  return Wave(head + std::string(size - 44, '\x80'));
}
