// The layered picture file (".tvd" pictures, ".fft" photo-wall pictures and
// "~TV" snapshots): a 26-byte header (magic "JF", version 99 written, 0 and
// 99 read), the group's effect records, then every layer bottom to top with
// its 54-byte persistent part, its image block and its own effect records.
// Little-endian throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture.h"

namespace picture {

constexpr uint16_t kLayeredMagic = 0x464A;  // "JF" on disk
constexpr uint16_t kLayeredVersion = 99;
constexpr int kLayeredHeaderSize = 26;
constexpr int kLayerRecordSize = 54;

// Whether a path names a layered picture (".tvd" or ".fft", any case).
bool IsLayeredPicturePath(const std::string& path);

// Writes the picture atomically (the previous file survives any failure).
// Crops every layer to its opaque pixels first. On success sets hasFile and
// releases currentBackup. False when the file cannot be written.
bool WriteLayeredPicture(const std::string& path, Picture* picture);
// The bytes WriteLayeredPicture would write (also crops the layers).
bool EncodeLayeredPicture(Picture* picture, std::vector<uint8_t>* bytes);

// Fills a released (empty) picture from the file. On failure the picture is
// released and nothing stays allocated. A version above 99 is reported through
// the notifier ("警告", string 390) before failing.
bool ReadLayeredPicture(const std::string& path, Picture* picture);
bool DecodeLayeredPicture(const uint8_t* data, size_t size, Picture* picture);
// A new picture read from the file, or null.
Picture* LoadLayeredPicture(const std::string& path);

// The steps after a successful read: makes the picture current and its photo
// layer current, renders the group's and every layer's masks, composes the
// group and the canvas.
void ShowLoadedPicture(Picture* picture);

}  // namespace picture
