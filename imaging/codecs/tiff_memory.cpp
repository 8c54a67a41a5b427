/*
 * Lets libtiff read a TIFF from a byte span or write one into a growing buffer, through callbacks
 * that treat a MemFile as the file. The callbacks share its position, and writes keep its size in
 * step with the buffer. The MemFile and its buffer must outlive the TIFF handle, because closing a
 * written file can still write through them.
 */
#include "imaging/codecs/tiff_memory.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace codecs {

namespace {

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  if (!f->data || n < 0) return 0;
  const size_t take = f->pos >= f->size ? 0 : std::min(static_cast<size_t>(n), f->size - f->pos);
  // With 10 bytes left and 20 asked for, 10 are copied and the flag stays set for the caller to
  // inspect.
  if (take < static_cast<size_t>(n)) f->ranShort = true;
  if (take == 0) return 0;
  std::memcpy(buf, f->data + f->pos, take);
  f->pos += take;
  return static_cast<tmsize_t>(take);
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  if (!f->out || n < 0) return -1;
  if (f->pos + n > f->out->size()) f->out->resize(f->pos + n);
  std::memcpy(f->out->data() + f->pos, buf, static_cast<size_t>(n));
  f->pos += n;
  f->size = f->out->size();
  return n;
}

toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemFile*>(h);
  uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
  // The offset is unsigned, so a backward seek works by wrapping round; a target before the start
  // wraps to a huge value and fails the limit below.
  const uint64_t to = base + off;
  if (to > (uint64_t(1) << 40)) return static_cast<toff_t>(-1);
  f->pos = static_cast<size_t>(to);
  return to;
}

int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemFile*>(h)->size; }
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}
// Returning 1 marks the message as handled, so libtiff does not pass it on to its global handler.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

TIFF* OpenMem(MemFile* f, const char* mode) {
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(opts, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, Quiet, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(1) << 30);
  TIFF* t = TIFFClientOpenExt("memory", mode, f, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                              NoMap, NoUnmap, opts);
  TIFFOpenOptionsFree(opts);
  return t;
}

}  // namespace codecs
