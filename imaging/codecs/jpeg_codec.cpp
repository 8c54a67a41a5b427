/*
 * Reads and writes JPEG in memory through libjpeg, using the BGR colour spaces of libjpeg-turbo. A
 * fatal library error does not return: OnError jumps back to the setjmp in ReadJpegSize,
 * DecodeJpegReduced or EncodeJpeg, so the functions run under it keep what must be released where
 * the outer function can reach it, for decoding in a Session. Decoding goes from ReadHeader
 * through DecodeInto to colour conversion and upright turning. Encoding feeds rows to the library,
 * which fills a growing ByteBuffer through the MemDest callbacks.
 */
#include "imaging/codecs/jpeg_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/exif_orientation.h"

namespace codecs {

namespace {

constexpr int kMaxScans = 1000;  // progressive files with endless scans are refused

struct ErrorBridge {
  // Must stay the first member: libjpeg knows only the jpeg_error_mgr pointer, and the handlers
  // cast it back to ErrorBridge.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  bool truncated = false;
  bool tooManyScans = false;
};

// libjpeg requires that error_exit never returns. The jump makes setjmp return 1, which skips the
// guarded block.
void OnError(j_common_ptr c) { longjmp(reinterpret_cast<ErrorBridge*>(c->err)->jump, 1); }

// Takes the place of the library's handler, so nothing is printed. Negative levels are warnings;
// only the one for data that ended early is remembered, since libjpeg would otherwise fill in the
// missing part and carry on.
void OnMessage(j_common_ptr c, int level) {
  auto* e = reinterpret_cast<ErrorBridge*>(c->err);
  if (level < 0 && e->mgr.msg_code == JWRN_JPEG_EOF) e->truncated = true;
}

void OnProgress(j_common_ptr c) {
  // The cast below is valid only for a decompressor.
  if (!c->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > kMaxScans) {
    reinterpret_cast<ErrorBridge*>(c->err)->tooManyScans = true;
    OnError(c);
  }
}

// jpeg_std_error fills in the whole structure, so the two handlers have to be set after it.
void InstallErrors(j_common_ptr c, ErrorBridge* e) {
  c->err = jpeg_std_error(&e->mgr);
  e->mgr.error_exit = OnError;
  e->mgr.emit_message = OnMessage;
}

int OrientationOf(j_decompress_ptr d) {
  for (jpeg_saved_marker_ptr m = d->marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 1) {
      // A file can carry several APP1 segments, for example EXIF and XMP. Those that yield 1 are
      // passed over and the first other value wins.
      const int o = ExifOrientation(m->data, m->data_length);
      if (o != 1) return o;
    }
  return 1;
}

// CMYK samples (inverted in Adobe files) to B G R.
void CmykRowToBgr(const uint8_t* s, uint8_t* d, int width, bool inverted) {
  for (int x = 0; x < width; ++x, s += 4, d += 3) {
    int c = s[0], m = s[1], y = s[2], k = s[3];
    // After this step the four values measure light instead of ink, which is how Adobe files
    // already store them.
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Adding 127 rounds to nearest: c = 200 and k = 128 give (25600 + 127) / 255 = 100. The
    // largest case, 255 * 255, gives 255, so the result fits a byte.
    d[2] = static_cast<uint8_t>((c * k + 127) / 255);
    d[1] = static_cast<uint8_t>((m * k + 127) / 255);
    d[0] = static_cast<uint8_t>((y * k + 127) / 255);
  }
}

// Whether a file of `size` bytes can hold the blocks its header declares.
// Huffman scans spend at least one bit on every block of a component, so the
// component with the fewest blocks sets a hard lower bound. Arithmetic coding
// has no such bound (a 4096 x 4096 solid grey takes 125 bytes); there a
// picture over 16 Mpx must keep to 256 blocks per byte, 16000 pixels of a
// colour picture, far beyond any photograph: anything denser is a bomb.
bool SizeCanHoldBlocks(const jpeg_decompress_struct* d, size_t size) {
  if (d->num_components <= 0) return false;
  uint64_t fewest = UINT64_MAX, total = 0;
  for (int i = 0; i < d->num_components; ++i) {
    const jpeg_component_info& c = d->comp_info[i];
    const uint64_t blocks = uint64_t(c.width_in_blocks) * c.height_in_blocks;
    fewest = std::min(fewest, blocks);
    total += blocks;
  }
  // One bit per block: a Huffman-coded grey picture of 4096 x 4096 has 512 * 512 = 262144 blocks
  // and needs at least 32768 bytes.
  if (!d->arith_code) return uint64_t(size) * 8 >= fewest;
  const uint64_t pixels = uint64_t(d->image_width) * d->image_height;
  return pixels <= (uint64_t(1) << 24) || uint64_t(size) * 256 >= total;
}

// The header, its EXIF orientation and the size checks. May longjmp.
CodecStatus ReadHeader(jpeg_decompress_struct* d, const uint8_t* data, size_t size,
                       int* orientation) {
  // The source points into data without copying, so the bytes must remain until decompression is
  // over.
  jpeg_mem_src(d, data, static_cast<unsigned long>(size));
  // Has to come before jpeg_read_header, which discards application markers nobody asked to keep.
  jpeg_save_markers(d, JPEG_APP0 + 1, 0xFFFF);
  jpeg_save_markers(d, JPEG_APP0 + 2, 0xFFFF);  // the colour profile
  if (jpeg_read_header(d, TRUE) != JPEG_HEADER_OK) return CodecStatus::Damaged;
  *orientation = OrientationOf(d);  // saved markers go with jpeg_finish_decompress
  if (!imaging::RasterSizeAllowed(d->image_width, d->image_height)) return CodecStatus::TooLarge;
  if (!SizeCanHoldBlocks(d, size)) return CodecStatus::Damaged;
  return CodecStatus::Ok;
}

// Everything that may longjmp lives here, with no objects that need destruction.
CodecStatus DecodeInto(jpeg_decompress_struct* d, ErrorBridge* err, const uint8_t* data,
                       size_t size, int reduction, const CodecJob& job, imaging::Raster** result,
                       uint8_t** cmykRow, int* orientation, JOCTET** icc, unsigned* iccSize) {
  const CodecStatus header = ReadHeader(d, data, size, orientation);
  if (header != CodecStatus::Ok) return header;
  // The profile arrives in malloc memory; handing it out through icc lets the Session free it even
  // after a later jump.
  if (!jpeg_read_icc_profile(d, icc, iccSize)) *icc = nullptr;
  // libjpeg turns YCCK into CMYK but neither of them into RGB, so these files are read as CMYK and
  // converted row by row.
  const bool cmyk = d->jpeg_color_space == JCS_CMYK || d->jpeg_color_space == JCS_YCCK;
  d->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  d->dct_method = JDCT_ISLOW;
  // Scaling must be set before jpeg_start_decompress. With a reduction of 4, a 4000 x 3000 picture
  // comes out as 1000 x 750; uneven sizes are rounded up.
  d->scale_num = 1;
  d->scale_denom = static_cast<unsigned>(reduction);
  // For a progressive file this call already reads all scans, so a premature end can show up here,
  // before a raster is allocated.
  jpeg_start_decompress(d);
  if (err->truncated) return CodecStatus::Damaged;
  *result = NewDecodedRaster(d->output_width, d->output_height, false);
  if (!*result) return CodecStatus::TooLarge;
  imaging::Raster* r = *result;
  if (cmyk) {
    *cmykRow = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(d->output_width) * 4));
    if (!*cmykRow) return CodecStatus::TooLarge;
  }
  ProgressMeter meter(job, d->output_height);
  while (d->output_scanline < d->output_height) {
    if (!meter.Step(d->output_scanline)) return CodecStatus::Stopped;
    const int y = static_cast<int>(d->output_scanline);
    if (cmyk) {
      JSAMPROW row = *cmykRow;
      jpeg_read_scanlines(d, &row, 1);
      CmykRowToBgr(*cmykRow, r->row(y), r->width, d->saw_Adobe_marker);
    } else {
      // Up to 16 rows are decoded straight into the raster. The library may deliver fewer than
      // asked, so the loop continues from output_scanline and does not count on n.
      JSAMPROW rows[16];
      int n = 0;
      for (; n < 16 && y + n < r->height; ++n) rows[n] = r->row(y + n);
      jpeg_read_scanlines(d, rows, n);
    }
    if (err->truncated) return CodecStatus::Damaged;
  }
  // Reads on to the end marker, which can itself reveal that the data stops short; hence one more
  // check.
  jpeg_finish_decompress(d);
  if (err->truncated) return CodecStatus::Damaged;
  meter.Finish();
  return CodecStatus::Ok;
}

// The decompressor with its error bridge, on the heap so that nothing set
// after setjmp lives in a register.
struct Session {
  // Zeroed so that jpeg_destroy_decompress finds nothing to release if the decompressor was never
  // created.
  jpeg_decompress_struct d{};
  ErrorBridge err;
  jpeg_progress_mgr progress;
  imaging::Raster* result = nullptr;
  uint8_t* cmykRow = nullptr;
  CodecStatus status = CodecStatus::Damaged;
  int orientation = 1;
  JOCTET* icc = nullptr;  // the embedded colour profile, from malloc
  unsigned iccSize = 0;

  Session() {
    // The handlers must be in place before jpeg_create_decompress, which can already report
    // errors.
    InstallErrors(reinterpret_cast<j_common_ptr>(&d), &err);
    progress.progress_monitor = OnProgress;
  }
  ~Session() {
    // A second call after the one in DecodeJpegReduced does nothing, as the first clears the
    // memory manager pointer.
    jpeg_destroy_decompress(&d);
    std::free(cmykRow);
    std::free(icc);
    imaging::zgdi_DeleteObject(result);
  }
};

bool LooksLikeJpeg(const uint8_t* data, size_t size) {
  return size >= 4 && data[0] == 0xFF && data[1] == 0xD8;
}

}  // namespace

// Picks the strongest reduction that still leaves at least the needed size. For 800 x 600 out of
// 4000 x 3000, 8 fails (6400 > 4000) and 4 fits (3200 and 2400), so the picture is decoded at 1000
// x 750. Needed sizes below 1 count as 1.
int JpegReduction(int width, int height, int neededWidth, int neededHeight) {
  neededWidth = std::max(neededWidth, 1);
  neededHeight = std::max(neededHeight, 1);
  for (int r = 8; r > 1; r /= 2)
    if (int64_t(neededWidth) * r <= width && int64_t(neededHeight) * r <= height) return r;
  return 1;
}

bool ReadJpegSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (!LooksLikeJpeg(data, size)) return false;
  std::unique_ptr<Session> st(new Session);
  // After an error, control comes back here with 1 and the status is still the Damaged it started
  // with.
  if (setjmp(st->err.jump) == 0) {
    jpeg_create_decompress(&st->d);
    st->status = ReadHeader(&st->d, data, size, &st->orientation);
  }
  if (st->status != CodecStatus::Ok) return false;
  // EXIF orientations 5 to 8 include a quarter turn, so width and height change places and the
  // caller gets the upright size.
  const bool turned = st->orientation >= 5 && st->orientation <= 8;
  *width = static_cast<int>(turned ? st->d.image_height : st->d.image_width);
  *height = static_cast<int>(turned ? st->d.image_width : st->d.image_height);
  return true;
}

imaging::Raster* DecodeJpegReduced(const uint8_t* data, size_t size, int reduction, const CodecJob& job,
                          CodecStatus* status) {
  *status = CodecStatus::Damaged;
  if (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8) {
    *status = CodecStatus::BadArgument;
    return nullptr;
  }
  if (!LooksLikeJpeg(data, size)) return nullptr;
  std::unique_ptr<Session> st(new Session);
  if (setjmp(st->err.jump) == 0) {
    jpeg_create_decompress(&st->d);
    // Set after creation, because jpeg_create_decompress clears the structure except for a few
    // fields such as err.
    st->d.progress = &st->progress;
    st->status = DecodeInto(&st->d, &st->err, data, size, reduction, job, &st->result,
                           &st->cmykRow, &st->orientation, &st->icc, &st->iccSize);
  }
  // The decompressor's buffers go before the picture is turned upright.
  jpeg_destroy_decompress(&st->d);
  std::free(st->cmykRow);
  // Cleared because ~Session frees the pointer again.
  st->cmykRow = nullptr;
  if (st->status != CodecStatus::Ok) {
    *status = st->status;
    return nullptr;
  }
  ConvertToSrgb(st->result, st->icc, st->iccSize);
  imaging::Raster* result = ApplyOrientation(st->result, st->orientation);
  // Cleared so that ~Session does not delete the raster that was given to ApplyOrientation.
  st->result = nullptr;
  *status = result ? CodecStatus::Ok : CodecStatus::TooLarge;
  return result;
}

imaging::Raster* DecodeJpeg(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status) {
  return DecodeJpegReduced(data, size, 1, job, status);
}

// Maps 1..12 to the library's 0..100 scale: 1 gives 25 / 2 = 12, 10 gives 80 and 12 gives 95.
// Values outside the range are clamped first.
int JpegLibraryQuality(int quality) {
  if (quality < 1) quality = 1;
  if (quality > 12) quality = 12;
  return (15 * quality + 10) / 2;
}

namespace {

struct MemDest {
  // First member for the same reason as in ErrorBridge: the callbacks cast c->dest back to
  // MemDest.
  jpeg_destination_mgr mgr;
  ByteBuffer* out;
  static constexpr size_t kChunk = 1 << 16;
};

void DestInit(j_compress_ptr c) {
  auto* m = reinterpret_cast<MemDest*>(c->dest);
  m->out->resize(MemDest::kChunk);
  m->mgr.next_output_byte = m->out->data();
  m->mgr.free_in_buffer = m->out->size();
}

// Called when the buffer is completely full, so its whole size counts as used. It doubles, from
// 65536 to 131072 and so on, and the write pointer is worked out afresh because resize may move
// the data.
boolean DestGrow(j_compress_ptr c) {
  auto* m = reinterpret_cast<MemDest*>(c->dest);
  const size_t used = m->out->size();
  m->out->resize(used * 2);
  m->mgr.next_output_byte = m->out->data() + used;
  m->mgr.free_in_buffer = m->out->size() - used;
  return TRUE;
}

void DestTerm(j_compress_ptr c) {
  auto* m = reinterpret_cast<MemDest*>(c->dest);
  // Cuts off the unused tail: 131072 bytes with 31072 free leave a file of 100000.
  m->out->resize(m->out->size() - m->mgr.free_in_buffer);
}

CodecStatus EncodeInto(jpeg_compress_struct* c, const imaging::Raster* r, int quality,
                       bool progressive, const CodecJob& job) {
  c->image_width = r->width;
  c->image_height = r->height;
  c->input_components = 3;
  // Must be known before jpeg_set_defaults, which derives the file's colour space from it. The
  // fourth byte of 32-bit rasters is skipped, so alpha is not stored.
  c->in_color_space = r->bitsPerPixel == 24 ? JCS_EXT_BGR : JCS_EXT_BGRX;
  if (r->bitsPerPixel == 32) c->input_components = 4;
  jpeg_set_defaults(c);
  jpeg_set_quality(c, JpegLibraryQuality(quality), TRUE);
  // At best quality colour is kept at full resolution. This has to follow jpeg_set_defaults, which
  // sets up halved chroma.
  if (quality >= 12)
    for (int i = 0; i < 3; ++i) c->comp_info[i].h_samp_factor = c->comp_info[i].v_samp_factor = 1;
  c->dct_method = JDCT_ISLOW;
  if (progressive) jpeg_simple_progression(c);
  jpeg_start_compress(c, TRUE);
  // The profile is written as markers, which libjpeg accepts only between jpeg_start_compress and
  // the first scanline.
  const IccProfile& srgb = SrgbIccProfile();
  if (!srgb.empty()) jpeg_write_icc_profile(c, srgb.data(), static_cast<unsigned>(srgb.size()));
  ProgressMeter meter(job, r->height);
  while (c->next_scanline < c->image_height) {
    if (!meter.Step(c->next_scanline)) return CodecStatus::Stopped;
    JSAMPROW rows[16];
    int n = 0;
    const int y = static_cast<int>(c->next_scanline);
    // libjpeg's row type is not const, but the encoder only reads the rows.
    for (; n < 16 && y + n < r->height; ++n) rows[n] = const_cast<uint8_t*>(r->row(y + n));
    jpeg_write_scanlines(c, rows, n);
  }
  jpeg_finish_compress(c);
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace

CodecStatus EncodeJpeg(const imaging::Raster* r, int quality, bool progressive, const CodecJob& job,
                       ByteBuffer* out) {
  // 65500 is libjpeg's own limit for a side; larger pictures are turned away before any work.
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32) || r->width > 65500 ||
      r->height > 65500)
    return CodecStatus::BadArgument;
  jpeg_compress_struct c;
  ErrorBridge err;
  MemDest dest;
  dest.out = out;
  dest.mgr.init_destination = DestInit;
  dest.mgr.empty_output_buffer = DestGrow;
  dest.mgr.term_destination = DestTerm;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnError;
  // Remains the result when an error jumps back, since the assignment from EncodeInto is then
  // never reached.
  CodecStatus s = CodecStatus::CannotWrite;
  if (setjmp(err.jump) == 0) {
    jpeg_create_compress(&c);
    c.dest = &dest.mgr;
    s = EncodeInto(&c, r, quality, progressive, job);
  }
  jpeg_destroy_compress(&c);
  // A stop or an error can leave a partial stream in the buffer, and the caller must not receive
  // it.
  if (s != CodecStatus::Ok) out->clear();
  return s;
}

}  // namespace codecs
