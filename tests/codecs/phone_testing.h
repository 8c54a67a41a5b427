// Helpers of the phone photo suites: files made by the independent encoders
// (heif-enc, cwebp, ImageMagick) and decoded by the independent decoders
// (heif-convert, dwebp) from a picture of ours.
#pragma once

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <unistd.h>

#include <string>

#include "imaging/codecs/image_format.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

// A test that needs a tool or a file: skipped without it, failed instead
// when tools are required (testenv::RequireTools).
#define REQUIRE_TOOL(tool) SKIP_UNLESS_AVAILABLE(testenv::HaveTool(tool), (tool) << " is not installed")
#define REQUIRE_FILE(path) SKIP_UNLESS_AVAILABLE(access(path, R_OK) == 0, (path) << " is not installed")

namespace phonetest {

// r written as a plain PNG (no colour chunks) at dir/name; its path.
std::string WritePng(const imaging::Raster* r, const std::string& dir, const std::string& name);
// Runs a shell command; ADD_FAILURE with its output when it fails.
bool Run(const std::string& command);
// The picture a file decodes to through our codec table (null on failure).
imaging::RasterPtr Read(const std::string& path, codecs::CodecStatus* status = nullptr);
// A PNG decoded by our PNG reader, for the independent decoders' outputs.
imaging::RasterPtr ReadPng(const std::string& path);

// A HEIC of the picture made by libheif's own writer (x265), which stores
// the orientation as boxes (irot, imir), the way phones store a portrait
// photo taken with the sensor in landscape.
codecs::ByteBuffer LibheifHeic(const imaging::Raster* r, heif_orientation orientation);

// Display P3 as phones tag their photos (P3 primaries, D65, the sRGB
// curve), written by lcms2 itself into dir; its path.
std::string WriteDisplayP3(const std::string& dir);
// lcms2's perceptual transform of RGBA bytes from the profile to sRGB.
std::vector<uint8_t> Lcms2ToSrgb(const std::vector<uint8_t>& rgba, const std::string& profile);

}  // namespace phonetest
