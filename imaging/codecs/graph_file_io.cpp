/*
 * Converts picture files to and from BMP by path, returning CodecStatus values as plain ints.
 * Import and Export each read a whole file into a raster and write it out again, with one job
 * covering both halves. The observer, the stop flag and the format settings are shared by the
 * whole process, and are picked up by GraphFileIOJob and GraphFileIOOptions when a conversion
 * runs. InitGraphFileIO belongs before a conversion, since nothing else here clears an earlier
 * stop.
 */
#include "imaging/codecs/graph_file_io.h"

#include <atomic>

#include "imaging/codecs/image_format.h"

namespace codecs {

namespace {

imaging::CancelFlag gStop{false};
std::atomic<base::ProgressObserver*> gObserver{nullptr};
// Each setting is atomic by itself, not as a group: an export that overlaps SetJPGOption may pair
// the new quality with the old progressive flag.
std::atomic<int> gJpegQuality{10}, gJpegProgressive{0}, gTiffCompression{1}, gTgaRle{0},
    gGifInterlace{0};

int Import(ImageFormat f, const char* source, const char* destination) {
  if (!source || !destination) return static_cast<int>(CodecStatus::BadArgument);
  const CodecJob job = GraphFileIOJob();
  CodecStatus s;
  imaging::RasterPtr r(ReadImageFile(f, source, job, &s));
  if (!r) return static_cast<int>(s);
  // Imports pass default options, so the Set functions below affect exports only.
  return static_cast<int>(WriteImageFile(ImageFormat::Bmp, r.get(), destination, {}, job));
}

int Export(ImageFormat f, const char* sourceBitmap, const char* destination) {
  if (!sourceBitmap || !destination) return static_cast<int>(CodecStatus::BadArgument);
  const CodecJob job = GraphFileIOJob();
  CodecStatus s;
  imaging::RasterPtr r(ReadImageFile(ImageFormat::Bmp, sourceBitmap, job, &s));
  if (!r) return static_cast<int>(s);
  // The options are fetched after the source has been read, so a setting changed during the read
  // still applies.
  return static_cast<int>(WriteImageFile(f, r.get(), destination, GraphFileIOOptions(), job));
}

}  // namespace

// The returned flag is static and needs no release; setting it stops jobs from GraphFileIOJob at
// their next poll.
imaging::CancelFlag* InitGraphFileIO(base::ProgressObserver* observer) {
  gObserver.store(observer);
  gStop.store(false);
  return &gStop;
}

// Jobs already made keep their copy of the pointer, so the observer must outlive them.
void ReleaseGraphFileIO() { gObserver.store(nullptr); }

CodecJob GraphFileIOJob() {
  base::ProgressObserver* o = gObserver.load();
  // Without an observer of its own, a job reports to the one from base::Progress().
  return CodecJob{o ? o : &base::Progress(), &gStop};
}

int iImportBMP(const char* s, const char* d) { return Import(ImageFormat::Bmp, s, d); }
int iImportJPG(const char* s, const char* d) { return Import(ImageFormat::Jpg, s, d); }
int iImportTIF(const char* s, const char* d) { return Import(ImageFormat::Tif, s, d); }
int iImportTGA(const char* s, const char* d) { return Import(ImageFormat::Tga, s, d); }
int iImportGIF(const char* s, const char* d) { return Import(ImageFormat::Gif, s, d); }
int iImportPCX(const char* s, const char* d) { return Import(ImageFormat::Pcx, s, d); }
int iImportPNG(const char* s, const char* d) { return Import(ImageFormat::Png, s, d); }

int iExportJPG(const char* s, const char* d) { return Export(ImageFormat::Jpg, s, d); }
int iExportTIF(const char* s, const char* d) { return Export(ImageFormat::Tif, s, d); }
int iExportTGA(const char* s, const char* d) { return Export(ImageFormat::Tga, s, d); }
int iExportGIF(const char* s, const char* d) { return Export(ImageFormat::Gif, s, d); }
int iExportPCX(const char* s, const char* d) { return Export(ImageFormat::Pcx, s, d); }
int iExportPNG(const char* s, const char* d) { return Export(ImageFormat::Png, s, d); }

void SetJPGOption(int quality, int progressive) {
  // Clamped to 1 through 12: 0 becomes 1 and 15 becomes 12.
  gJpegQuality.store(quality < 1 ? 1 : quality > 12 ? 12 : quality);
  gJpegProgressive.store(progressive != 0);
}

void SetTIFFOption(int compression) {
  // Any other value is ignored and the previous setting stays.
  if (compression == 1 || compression == 5 || compression == 8 || compression == 32773)
    gTiffCompression.store(compression);
}

void SetTGAOption(int rle) { gTgaRle.store(rle != 0); }
void SetGIFInterlace(int interlace) { gGifInterlace.store(interlace != 0); }

EncodeOptions GraphFileIOOptions() {
  EncodeOptions o;
  o.jpegQuality = gJpegQuality.load();
  o.jpegProgressive = gJpegProgressive.load() != 0;
  o.tiffCompression = gTiffCompression.load();
  o.tgaRle = gTgaRle.load() != 0;
  o.gifInterlace = gGifInterlace.load() != 0;
  return o;
}

}  // namespace codecs
