// The file-to-file codec operations: each import turns an image file into a
// bitmap file (readable by NU_GetBITMAPFile), each export turns a bitmap
// file into an image file. Conversions report percent progress to the bound
// observer and end early, leaving no output, when the stop flag is set.
// Outputs are replaced atomically. Results: 0 on success, otherwise a
// CodecStatus value.
#pragma once

#include "base/observers.h"
#include "imaging/codecs/codec_job.h"
#include "imaging/codecs/image_format.h"

namespace codecs {

// Binds progress reports to observer (null: base::Progress()) and hands out
// the stop flag, cleared. The caller sets it to stop a running conversion
// and clears it before the next one.
imaging::CancelFlag* InitGraphFileIO(base::ProgressObserver* observer = nullptr);
void ReleaseGraphFileIO();
// The job every conversion of the library runs with: bound observer, flag.
CodecJob GraphFileIOJob();

int iImportBMP(const char* source, const char* destination);
int iImportJPG(const char* source, const char* destination);
int iImportTIF(const char* source, const char* destination);
int iImportTGA(const char* source, const char* destination);
int iImportGIF(const char* source, const char* destination);
int iImportPCX(const char* source, const char* destination);
int iImportPNG(const char* source, const char* destination);

int iExportJPG(const char* sourceBitmap, const char* destination);
int iExportTIF(const char* sourceBitmap, const char* destination);
int iExportTGA(const char* sourceBitmap, const char* destination);
int iExportGIF(const char* sourceBitmap, const char* destination);
int iExportPCX(const char* sourceBitmap, const char* destination);
int iExportPNG(const char* sourceBitmap, const char* destination);

// Options of the next exports. Quality 1..12 (12 best); a non-zero second
// argument writes progressive JPEG.
void SetJPGOption(int quality, int progressive);
void SetTIFFOption(int compression);  // 1 none, 5 LZW, 32773 PackBits (8 Deflate)
void SetTGAOption(int rle);
void SetGIFInterlace(int interlace);
// The options currently set.
EncodeOptions GraphFileIOOptions();

}  // namespace codecs
