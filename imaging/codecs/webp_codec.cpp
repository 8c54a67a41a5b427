/*
 * Converts between WebP bytes and rasters. For reading, the signature and the header's dimensions
 * are checked before pixels are allocated; a still picture is then decoded incrementally into the
 * raster, while an animation has its first composed canvas copied in, and the embedded profile is
 * applied last. For writing, the rows are imported into a libwebp picture, encoded to a memory
 * writer and rewrapped with the sRGB profile. Rasters are stored bottom-up, so libwebp is given
 * the top row and a negative stride.
 */
#include "imaging/codecs/webp_codec.h"

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/file_density.h"
#include "imaging/codecs/jpeg_codec.h"

namespace codecs {

namespace {

constexpr size_t kFeedBytes = 256 << 10;  // bytes handed to the decoder between progress reports

struct DeleteDemux {
  void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};
struct DeleteAnim {
  void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};
struct DeleteIdec {
  void operator()(WebPIDecoder* d) const { WebPIDelete(d); }
};

// Gives an empty profile when the file cannot be parsed, its flags announce no ICCP chunk or the
// chunk is not found. The bytes are copied because the iterator only points into the file data.
// Chunk numbers start at 1.
IccProfile ProfileOf(const uint8_t* data, size_t size) {
  const WebPData bytes = {data, size};
  std::unique_ptr<WebPDemuxer, DeleteDemux> demux(WebPDemux(&bytes));
  if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG)) return {};
  WebPChunkIterator chunk;
  if (!WebPDemuxGetChunk(demux.get(), "ICCP", 1, &chunk)) return {};
  IccProfile icc(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);
  return icc;
}

// A still picture straight into the raster (bottom-up: the top row at its
// highest address, hence the negative stride), fed in slices for progress.
CodecStatus DecodeStill(const uint8_t* data, size_t size, const CodecJob& job, imaging::Raster* r) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return CodecStatus::Unsupported;
  config.output.colorspace = r->hasAlpha() ? MODE_BGRA : MODE_BGR;
  // libwebp writes into the raster's own memory and does not free it, so the raster must stay
  // alive while the decoder runs.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = r->row(0);
  config.output.u.RGBA.stride = -r->rowBytes;
  config.output.u.RGBA.size = static_cast<size_t>(r->rowBytes) * r->height;
  // The decoder keeps pointers into config, which is therefore declared first and destroyed last.
  std::unique_ptr<WebPIDecoder, DeleteIdec> idec(WebPIDecode(nullptr, 0, &config));
  if (!idec) return CodecStatus::TooLarge;
  ProgressMeter meter(job, int64_t(size));
  for (size_t fed = 0; fed < size;) {
    // Reports the bytes already handed over, before the next slice, so a stop request takes effect
    // between slices.
    if (!meter.Step(int64_t(fed))) return CodecStatus::Stopped;
    fed = std::min(size, fed + kFeedBytes);
    // WebPIUpdate expects everything from the start of the file, not just the new slice: a 600 KiB
    // file is passed as its first 256, then 512, then 600 KiB.
    const VP8StatusCode s = WebPIUpdate(idec.get(), data, fed);
    // This can come before the last slice, for example when metadata follows the image data.
    if (s == VP8_STATUS_OK) {
      meter.Finish();
      return CodecStatus::Ok;
    }
    // Suspended means that the decoder needs more bytes; other codes are errors.
    if (s != VP8_STATUS_SUSPENDED) return CodecStatus::Damaged;
  }
  return CodecStatus::Damaged;  // the data ended before the picture
}

// Uses the animation decoder rather than the still one because a frame may cover just part of the
// canvas; this decoder returns the whole canvas with the frame placed on it.
CodecStatus DecodeFirstFrame(const uint8_t* data, size_t size, imaging::RasterPtr* out) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return CodecStatus::Unsupported;
  // The animation decoder offers four-channel output only, so the raster below is created with
  // alpha.
  options.color_mode = MODE_BGRA;
  const WebPData bytes = {data, size};
  // The decoder allocates its canvas at once: its size is checked first.
  {
    std::unique_ptr<WebPDemuxer, DeleteDemux> demux(WebPDemux(&bytes));
    if (!demux) return CodecStatus::Damaged;
    const uint64_t cw = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const uint64_t ch = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
    if (!imaging::RasterSizeAllowed(int64_t(cw), int64_t(ch))) return CodecStatus::TooLarge;
    if (!FileCanHoldPixels(size, cw * ch)) return CodecStatus::Damaged;
  }
  std::unique_ptr<WebPAnimDecoder, DeleteAnim> anim(WebPAnimDecoderNew(&bytes, &options));
  WebPAnimInfo info;
  if (!anim || !WebPAnimDecoderGetInfo(anim.get(), &info)) return CodecStatus::Damaged;
  const uint64_t w = info.canvas_width, h = info.canvas_height;
  // Checked again with the decoder's own figures, since these size the raster and the copy below.
  if (!imaging::RasterSizeAllowed(int64_t(w), int64_t(h))) return CodecStatus::TooLarge;
  out->reset(NewDecodedRaster(int64_t(w), int64_t(h), true));
  if (!*out) return CodecStatus::TooLarge;
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(anim.get(), &canvas, &timestamp) || !canvas) return CodecStatus::Damaged;
  // The canvas belongs to the decoder and is top-down with no row padding, whereas the raster is
  // bottom-up and may pad its rows, so it is copied row by row.
  for (int y = 0; y < (*out)->height; ++y)
    std::memcpy((*out)->row(y), canvas + size_t(y) * w * 4, size_t(w) * 4);
  return CodecStatus::Ok;
}

CodecStatus Decode(const uint8_t* data, size_t size, const CodecJob& job, imaging::RasterPtr* out) {
  WebPBitstreamFeatures f;
  if (WebPGetFeatures(data, size, &f) != VP8_STATUS_OK) return CodecStatus::Damaged;
  // The size (of the canvas, for an animation) is checked before libwebp
  // allocates anything for it.
  if (!imaging::RasterSizeAllowed(f.width, f.height)) return CodecStatus::TooLarge;
  if (!FileCanHoldPixels(size, uint64_t(f.width) * uint64_t(f.height))) return CodecStatus::Damaged;
  if (f.has_animation) {
    const CodecStatus s = DecodeFirstFrame(data, size, out);
    // The animation path reports no steps on the way, so progress jumps straight to the end.
    if (s == CodecStatus::Ok) ProgressMeter(job, 1).Finish();
    return s;
  }
  out->reset(NewDecodedRaster(f.width, f.height, f.has_alpha != 0));
  if (!*out) return CodecStatus::TooLarge;
  return DecodeStill(data, size, job, out->get());
}

struct EncodeProgress {
  ProgressMeter meter;
};

// Returning 0 makes WebPEncode give up with the user-abort error, which EncodeWebp turns into
// Stopped.
int OnEncodeProgress(int percent, const WebPPicture* picture) {
  return static_cast<EncodeProgress*>(picture->user_data)->meter.Step(percent) ? 1 : 0;
}

// The encoded bitstream wrapped with the sRGB profile.
bool WithSrgbProfile(const WebPMemoryWriter& encoded, ByteBuffer* out) {
  const IccProfile& srgb = SrgbIccProfile();
  WebPMux* mux = WebPMuxNew();
  if (!mux) return false;
  const WebPData image = {encoded.mem, encoded.size}, icc = {srgb.data(), srgb.size()};
  WebPData assembled = {nullptr, 0};
  // The 0 arguments tell the mux to refer to the image and profile without copying them, so both
  // must stay alive until it is deleted. The chain ends at the first failing step.
  const bool good = WebPMuxSetImage(mux, &image, 0) == WEBP_MUX_OK &&
                    (srgb.empty() || WebPMuxSetChunk(mux, "ICCP", &icc, 0) == WEBP_MUX_OK) &&
                    WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
  if (good) out->assign(assembled.bytes, assembled.bytes + assembled.size);
  // Also correct after a failed step, when the data is still null.
  WebPDataClear(&assembled);
  WebPMuxDelete(mux);
  return good;
}

}  // namespace

// Bytes 4 to 7 hold the RIFF size and are not compared.
bool IsWebpFile(const uint8_t* d, size_t n) {
  return n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0;
}

// Ownership of the returned raster passes to the caller. On failure the result is null and the
// partly filled raster is freed here.
imaging::Raster* DecodeWebp(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status) {
  *status = CodecStatus::Damaged;
  if (!data || !IsWebpFile(data, size)) return nullptr;
  imaging::RasterPtr r;
  *status = Decode(data, size, job, &r);
  if (*status != CodecStatus::Ok) return nullptr;
  ConvertToSrgb(r.get(), ProfileOf(data, size));
  return r.release();
}

CodecStatus EncodeWebp(const imaging::Raster* r, int quality, const CodecJob& job, ByteBuffer* out) {
  // libwebp cannot encode a side longer than WEBP_MAX_DIMENSION, which is 16383 pixels.
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32) || r->width > WEBP_MAX_DIMENSION ||
      r->height > WEBP_MAX_DIMENSION)
    return CodecStatus::BadArgument;
  out->clear();
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return CodecStatus::CannotWrite;
  config.quality = static_cast<float>(JpegLibraryQuality(quality));
  config.thread_level = 1;
  picture.width = r->width;
  picture.height = r->height;
  // 100 steps, because libwebp reports progress in percent.
  EncodeProgress progress{ProgressMeter(job, 100)};
  picture.progress_hook = OnEncodeProgress;
  picture.user_data = &progress;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  // The top row sits at the highest address: rows are walked with a negative stride.
  const bool imported = r->hasAlpha() ? WebPPictureImportBGRA(&picture, r->row(0), -r->rowBytes)
                                      : WebPPictureImportBGR(&picture, r->row(0), -r->rowBytes);
  const bool encoded = imported && WebPEncode(&config, &picture);
  // Tells a cancelled encode from a failed one; WebPEncode returns 0 for both.
  const bool stopped = picture.error_code == VP8_ENC_ERROR_USER_ABORT;
  WebPPictureFree(&picture);
  // The writer is cleared only after wrapping, because the mux reads its memory directly.
  const bool wrapped = encoded && WithSrgbProfile(writer, out);
  WebPMemoryWriterClear(&writer);
  // The job is asked again, as a stop may arrive after the last progress callback.
  if (stopped || job.stopped()) {
    out->clear();
    return CodecStatus::Stopped;
  }
  if (!wrapped) {
    out->clear();
    return CodecStatus::CannotWrite;
  }
  progress.meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace codecs
