// Wave files made byte by byte, for the tests and benchmarks of the sound
// reader: whole ones, and ones cut short, mislabelled or oversized on
// purpose. Numbers are written little-endian, as the format wants them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string U32(uint32_t v);
std::string U16(uint16_t v);
// A chunk: its id, its length and its body, padded to an even length.
std::string Chunk(const std::string& id, const std::string& body);
// A plain "fmt " chunk of `format` (1 integer, 3 floating point).
std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits);
// The extensible format, whose kind of samples is its sub-format's.
std::string Extensible(uint16_t kind, uint16_t channels, uint32_t rate, uint16_t bits);
// The RIFF header around `chunks`.
std::string Wave(const std::string& chunks);
// A mono wave that plays, of exactly `size` bytes (at least 44), with
// samples of `bits`: 8-bit ones by default, so that any length of them is
// whole frames.
std::string WaveOfSize(size_t size, uint16_t bits = 8);
