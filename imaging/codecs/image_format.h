// The codec table: one row per file type, from ending to reader and writer.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "imaging/codecs/codec_job.h"

namespace codecs {

// The seven types the program reads and writes, then the photo types of
// phones it reads (HEIC/HEIF, AVIF, WebP; WebP is also written by the tool).
enum class ImageFormat { Bmp, Jpg, Tif, Tga, Gif, Pcx, Png, Heif, Avif, Webp };

// Writer options; each writer takes the ones that concern it.
struct EncodeOptions {
  int jpegQuality = 10;         // 1..12, 12 best
  bool jpegProgressive = false;
  int tiffCompression = 1;      // 1 none, 5 LZW, 8 Deflate, 32773 PackBits
  bool tgaRle = false;
  bool gifInterlace = false;
};

using Decoder = imaging::Raster* (*)(const uint8_t* data, size_t size, const CodecJob& job,
                                     CodecStatus* status);
// Takes 24-bit and 32-bit rasters. Null for the types that are only read.
using Encoder = CodecStatus (*)(const imaging::Raster* r, const EncodeOptions& options,
                                const CodecJob& job, ByteBuffer* out);

struct ImageFormatInfo {
  ImageFormat format;
  const char* name;         // "BMP", "JPEG" ...
  const char* ending;       // ".bmp", ".jpg" ...: the one written
  const char* otherEnding;  // ".jpeg", ".tiff", ".heif": also read as this type; else null
  Decoder decode;
  Encoder encode;
};

// Every file type, in the order of ImageFormat.
std::span<const ImageFormatInfo> ImageFormats();
const ImageFormatInfo& FormatInfo(ImageFormat f);
// By ending, compared without regard to case: every ending of the table.
bool FormatFromPath(const std::string& path, ImageFormat* f);
// Whether the type is written (by EncodeImage) as well as read.
bool FormatWritable(ImageFormat f);

// One entry of the open dialog's type list: its name and its patterns.
struct OpenFileType {
  std::string name;
  std::string patterns;  // "*.heic;*.heif"
};
// The open dialog's list in its order: "All Type" with every pattern, the
// seven types ("BITMAP" "*.bmp", "TIFF", "JPG", "TGA", "GIF", "PCX", "PNG"),
// then "HEIF" "*.heic;*.heif", "AVIF" "*.avif" and "WebP" "*.webp".
const std::vector<OpenFileType>& OpenFileTypes();
// By content (magic bytes); false when no reader recognises it.
bool FormatFromContent(const uint8_t* data, size_t size, ImageFormat* f);
// By the content of the file's first bytes, else by its ending.
bool FormatOfFile(const std::string& path, ImageFormat* f);

imaging::Raster* DecodeImage(ImageFormat f, const uint8_t* data, size_t size, const CodecJob& job,
                             CodecStatus* status);
// The whole file read, then decoded; files over 1 GiB are refused.
imaging::Raster* ReadImageFile(ImageFormat f, const std::string& path, const CodecJob& job,
                               CodecStatus* status);
// GIF goes through the octree palette and dithering; 40-bit rasters are
// written from their first alpha plane.
CodecStatus EncodeImage(ImageFormat f, const imaging::Raster* r, const EncodeOptions& options,
                        const CodecJob& job, ByteBuffer* out);
// EncodeImage, then an atomic replacement of path: a failure leaves any
// previous file untouched and no new one.
CodecStatus WriteImageFile(ImageFormat f, const imaging::Raster* r, const std::string& path,
                           const EncodeOptions& options, const CodecJob& job);

}  // namespace codecs
