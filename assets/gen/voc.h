// Writer of Creative Voice files: the 26-byte header ("Creative Voice File",
// 0x1A, u16 header size 26, u16 version 0x010A, u16 check word
// ~version + 0x1234), one sound-data block (type 1: u24 length, rate
// divisor 256 - 1000000 / rate, codec 0 = 8-bit unsigned PCM, samples;
// split into several blocks when longer than a block holds, later ones as
// continuation blocks of type 2) and the terminator block 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int kVocDivisor = 211;                        // 256 - 1000000 / 22050
constexpr int kVocRate = 1000000 / (256 - kVocDivisor); // 22222 samples a second

// Samples in [-1, 1], mono, at kVocRate.
std::vector<uint8_t> BuildVoc(const std::vector<float>& samples);
bool WriteVoc(const std::string& path, const std::vector<float>& samples);

}  // namespace assets
