#include "picture/layered_file.h"

#include <cstring>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/little_endian.h"
#include "base/observers.h"
#include "base/paths.h"
#include "imaging/channels.h"
#include "imaging/stretch.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/layer_rebuild.h"
#include "picture/load_budget.h"

namespace picture {

namespace {

// Effect records in file order with the bit that selects each.
constexpr EffectKind kRecordOrder[kEffectSlots] = {EffectKind::OuterShadow, EffectKind::InnerShadow,
                                                   EffectKind::OuterGlow, EffectKind::InnerGlow,
                                                   EffectKind::Reserved};
constexpr int kStringWarning = 2;
constexpr int kStringNewerVersion = 390;

// Writes to a byte vector or straight to a file; the pixel rows of large
// images go out without an intermediate copy.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>* out) : out_(out) {}
  explicit Writer(base::AtomicFile* file) : file_(file) {}
  void u8(uint8_t v) { bytes(&v, 1); }
  void u16(uint16_t v) {
    uint8_t b[2];
    base::SetLe16(b, v);
    bytes(b, 2);
  }
  void u32(uint32_t v) {
    uint8_t b[4];
    base::SetLe32(b, v);
    bytes(b, 4);
  }
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    if (out_) out_->insert(out_->end(), b, b + n);
    else ok_ = file_->Write(b, n) && ok_;
  }
  void zeros(size_t n) {
    static const uint8_t none[16] = {};
    while (n) {
      const size_t k = n < sizeof none ? n : sizeof none;
      bytes(none, k);
      n -= k;
    }
  }
  bool ok() const { return ok_; }

 private:
  std::vector<uint8_t>* out_ = nullptr;
  base::AtomicFile* file_ = nullptr;
  bool ok_ = true;
};

// Bounds-checked cursor: every read fails once the data runs out.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  bool take(size_t n, const uint8_t** at) {
    if (n > left_) return false;
    *at = p_;
    p_ += n;
    left_ -= n;
    return true;
  }
  bool u8(uint8_t* v) {
    const uint8_t* a;
    if (!take(1, &a)) return false;
    *v = a[0];
    return true;
  }
  bool u16(uint16_t* v) {
    const uint8_t* a;
    if (!take(2, &a)) return false;
    *v = base::GetLe16(a);
    return true;
  }
  bool u32(uint32_t* v) {
    const uint8_t* a;
    if (!take(4, &a)) return false;
    *v = base::GetLe32(a);
    return true;
  }
  size_t left() const { return left_; }

 private:
  const uint8_t* p_;
  size_t left_;
};

// Only set bits leave a record, so a reader must know the flags first. Flags 3 write 40 bytes, the
// outer shadow before the inner one.
void writeEffects(Writer& w, const EffectSet& set) {
  uint8_t rec[32];
  for (EffectKind k : kRecordOrder) {
    if (!set.on(k)) continue;
    StoreEffectRecord(k, set.slot(k).params, rec);
    w.bytes(rec, EffectRecordSize(k));
  }
}

// Reads the records of the set bits; absent ones take the current settings
// (the reserved record stays zero).
bool readEffects(Reader& r, EffectSet* set, bool present) {
  for (EffectKind k : kRecordOrder) {
    EffectSlot& slot = set->slot(k);
    // With present false no bytes are consumed, even for set bits; version 0 layers are read this
    // way.
    if (present && set->on(k)) {
      const uint8_t* rec;
      if (!r.take(EffectRecordSize(k), &rec)) return false;
      LoadEffectRecord(k, rec, &slot.params);
    } else if (k == EffectKind::Reserved) {
      slot.params = LayerEffect{};
    } else {
      slot.params = CurrentEffectSettings(k);
    }
  }
  return true;
}

// The kind is passed separately because encode may store another one than the layer holds. The
// fields after the name take 14 bytes, in the order readLayerRecord expects.
void writeLayerRecord(Writer& w, const Layer& l, uint8_t kind) {
  char name[kLayerNameBytes] = {};
  // One byte less than the field, so at least one zero ends the name.
  const std::string gbk = base::Utf8ToGbkTruncated(l.name, kLayerNameBytes - 1);
  std::memcpy(name, gbk.data(), gbk.size());
  w.bytes(name, sizeof name);
  w.u8(l.opacity);
  w.u8(kind);
  w.u8(l.blendMode);
  w.u8(l.effects.flags);
  // Negative positions survive the cast: -5 is stored as 65531, and the reader's int16_t turns it
  // back.
  w.u16(uint16_t(l.x));
  w.u16(uint16_t(l.y));
  w.u8(l.layerFlags);
  w.u8(l.spare);
  w.u16(l.angle);
  w.u16(l.size);
}

void readLayerRecord(const uint8_t* rec, Layer* l) {
  char name[kLayerNameBytes];
  std::memcpy(name, rec, sizeof name);
  name[kLayerNameBytes - 1] = 0;
  std::string utf8;
  if (!base::GbkToUtf8(name, &utf8)) {
    utf8.clear();  // not valid GBK: keep the ASCII part only
    for (const char* c = name; *c; ++c) utf8 += (static_cast<unsigned char>(*c) < 0x80) ? *c : '?';
  }
  SetLayerName(l, utf8.c_str());
  const uint8_t* p = rec + kLayerNameBytes;
  l->opacity = p[0];
  l->kind = p[1];
  l->blendMode = p[2];
  l->effects.flags = p[3];
  l->x = int16_t(base::GetLe16(p + 4));
  l->y = int16_t(base::GetLe16(p + 6));
  l->layerFlags = p[8];
  l->spare = p[9];
  l->angle = base::GetLe16(p + 10);
  l->size = base::GetLe16(p + 12);
}

void writeImageBlock(Writer& w, const imaging::Raster& s) {
  const uint32_t imageSize = uint32_t(s.rowBytes) * uint32_t(s.height);
  w.u32(40);
  w.u32(uint32_t(s.width));
  w.u32(uint32_t(s.height));
  w.u16(1);
  w.u16(uint16_t(s.bitsPerPixel));
  w.u32(0);  // compression: plain rows
  w.u32(imageSize);
  w.zeros(16);  // resolutions, colours used, colours important
  w.zeros(4);   // reserved
  w.u32(imageSize);
  w.bytes(s.bits, imageSize);
}

bool parseBitmapHeader(const uint8_t* h, imaging::BitmapInfoHeader* bh) {
  bh->size = base::GetLe32(h);
  bh->width = int32_t(base::GetLe32(h + 4));
  bh->height = int32_t(base::GetLe32(h + 8));
  bh->planes = base::GetLe16(h + 12);
  bh->bitCount = base::GetLe16(h + 14);
  bh->compression = base::GetLe32(h + 16);
  bh->sizeImage = base::GetLe32(h + 20);
  return bh->size == 40 && bh->width > 0 && bh->height > 0 &&
         imaging::RasterSizeAllowed(bh->width, bh->height);
}

// Channel planes, each a uint32 byte count and run-length bytes.
imaging::Raster* readChannelImage(Reader& r, imaging::BitmapInfoHeader bh) {
  const int planes = bh.bitCount == 40 ? 5 : 4;
  const size_t pixels = size_t(bh.width) * size_t(bh.height);
  std::unique_ptr<uint8_t[]> decoded[5];
  const uint8_t* planePtrs[5] = {};
  for (int i = 0; i < planes; ++i) {
    uint32_t count;
    const uint8_t* block;
    if (!r.u32(&count) || !r.take(count, &block)) return nullptr;
    decoded[i] = imaging::RLEDeCompressAChannel(block, count, pixels);
    if (!decoded[i]) return nullptr;
    planePtrs[i] = decoded[i].get();
  }
  bh.compression = 0;
  return planes == 5 ? imaging::CreateBitmapfromChannelBlock2(bh, planePtrs)
                     : imaging::CreateBitmapfromChannelBlock(bh, planePtrs);
}

imaging::Raster* readPlainImage(Reader& r, const imaging::BitmapInfoHeader& bh, bool hasByteCount) {
  if (bh.bitCount != 24 && bh.bitCount != 32 && bh.bitCount != 40) return nullptr;
  if (hasByteCount) {
    uint32_t ignored;
    if (!r.u32(&ignored)) return nullptr;
  }
  imaging::RasterPtr raster(imaging::NewRaster(bh.width, bh.height, bh.bitCount));
  if (!raster) return nullptr;
  const size_t needed = size_t(raster->rowBytes) * size_t(raster->height);
  // The header's image size is what the file holds; it must cover the rows.
  const size_t stored = bh.sizeImage ? bh.sizeImage : needed;
  const uint8_t* rows;
  if (stored < needed || !r.take(stored, &rows)) return nullptr;
  std::memcpy(raster->bits, rows, needed);
  if (raster->bitsPerPixel == 24) return imaging::CreateAlphaDIBFromBmp(raster.get());
  return raster.release();
}

imaging::Raster* readImageBlock(Reader& r, bool version99, LoadBudget& budget) {
  const uint8_t* h;
  if (!r.take(44, &h)) return nullptr;  // header and four reserved bytes
  imaging::BitmapInfoHeader bh;
  if (!parseBitmapHeader(h, &bh) || !budget.Take(bh.width, bh.height, bh.bitCount)) return nullptr;
  if (bh.compression != 0) {
    if (bh.bitCount != 32 && bh.bitCount != 40) return nullptr;
    // The planes are decoded whole before the raster is made of them.
    if (!budget.Take(bh.width, bh.height, bh.bitCount)) return nullptr;
    return readChannelImage(r, bh);
  }
  return readPlainImage(r, bh, version99);
}

// The size value that shows a raster of w x h unchanged.
uint16_t ownSize(int w, int h) { return uint16_t(LayerSizeMeasure(w, h).byWidth ? w : h); }

// Displayed raster rebuilt from the source at the stored size (0: its own)
// and angle; the stored position is restored afterwards. False when the
// displayed raster would be larger than the budget allows.
bool rebuildDisplayed(Layer* l, bool isTop, LoadBudget& budget) {
  const imaging::Raster* s = l->source.get();
  const bool alpha2 = isTop || s->bitsPerPixel == 40;
  if (l->size == 0) l->size = ownSize(s->width, s->height);
  TargetSize t = TargetSizes(s->width, s->height, l->size, l->angle);
  if (t.width <= 0 || t.height <= 0) t = TargetSizes(s->width, s->height, ownSize(s->width, s->height), 0);
  if (!budget.Displayable(t.rotatedWidth, t.rotatedHeight) ||
      !budget.Take(t.rotatedWidth, t.rotatedHeight, alpha2 ? 40 : 32))
    return false;
  imaging::Raster* d = RebuildFromSource(s, t, l->angle, alpha2);
  if (!d) {
    // No usable size stored: show the source as it is.
    d = alpha2 ? imaging::NewRGBAAPic(s->width, s->height)
               : imaging::NewRGBAPic(s->width, s->height);
    if (d && !imaging::CopyDIB(d, s))
      imaging::BlockStretch(d, 0, 0, d->width, d->height, s, 0, 0, s->width, s->height);
  }
  l->displayed.reset(d);
  return d != nullptr;
}

// A version-0 layer holds only its displayed raster: a copy becomes its
// source, unturned at its own size, so that saving it again keeps the image.
bool adoptDisplayedAsSource(Layer* l, LoadBudget& budget) {
  const imaging::Raster* d = l->displayed.get();
  if (!budget.Displayable(d->width, d->height) || !budget.Take(d->width, d->height, d->bitsPerPixel))
    return false;
  l->source.reset(imaging::BackupDIB(d));
  l->angle = 0;
  l->size = ownSize(d->width, d->height);
  return l->source != nullptr;
}

bool readLayer(Reader& r, Picture* p, bool version99, bool isTop, LoadBudget& budget) {
  const uint8_t* rec;
  if (!r.take(kLayerRecordSize, &rec)) return false;
  Layer* l = NewLayerRecord(kImageLayer, "");
  readLayerRecord(rec, l);
  if (l->kind == kImageLayer) {
    imaging::Raster* image = readImageBlock(r, version99, budget);
    if (!image) {
      ReleaseLayer(l);
      return false;
    }
    if (version99) l->source.reset(image);
    else l->displayed.reset(image);
    if (!version99 && !adoptDisplayedAsSource(l, budget)) {
      ReleaseLayer(l);
      return false;
    }
  } else if (l->kind == 0) {
    l->kind = kImageLayer;  // an image layer that had no image yet
  }
  if (!readEffects(r, &l->effects, version99)) {
    ReleaseLayer(l);
    return false;
  }
  if (version99 && l->source) {
    // The stored position is that of the cropped displayed raster, so it
    // holds again once the rebuilt raster is cropped.
    const int16_t x = l->x, y = l->y;
    if (!rebuildDisplayed(l, isTop, budget)) {
      ReleaseLayer(l);
      return false;
    }
    TrimToOpaque(l);
    l->x = x;
    l->y = y;
    PrepareMasks(LayerOwner(l));
    RenderLayerEffects(l, nullptr);
  }
  BuildLayerThumbnail(l, p->thumbWidth, p->thumbHeight, p->width, p->height);
  InsertLayer(p, p->top, l);
  return true;
}

}  // namespace

// The header fields add up to 26 bytes, and DecodeLayeredPicture reads them by fixed offsets, so a
// change of order here must be made there as well. Width, height and layer count are stored in 16
// bits and must not exceed 65535.
static void encode(Picture* p, Writer& w) {
  w.u16(kLayeredHeaderSize);
  w.u16(kLayeredMagic);
  w.u16(uint16_t(p->width));
  w.u16(uint16_t(p->height));
  w.u16(uint16_t(CountLayers(p)));
  w.u16(uint16_t(p->panelScroll));
  w.u16(kLayeredVersion);
  w.u8(p->groupEffects.flags);
  w.u8(0);
  w.u16(uint16_t(p->groupX));
  w.u16(uint16_t(p->groupY));
  w.u8(p->groupOpacity);
  w.zeros(5);
  writeEffects(w, p->groupEffects);
  for (Layer* l = p->bottom; l; l = l->above) {
    // Saving changes the picture: the displayed raster is cropped and x, y move with it, so that
    // the stored position is that of the cropped raster.
    TrimToOpaque(l);
    // An image layer without a source image is stored as a layer without
    // image data, so no reader expects an image block that is not there.
    const bool image = l->kind == kImageLayer && l->source;
    // Kind 0 marks an image layer without image data; readLayer turns it back into an image layer.
    writeLayerRecord(w, *l, image ? kImageLayer : (l->kind == kImageLayer ? 0 : l->kind));
    if (image) writeImageBlock(w, *l->source);
    writeEffects(w, l->effects);
  }
}

bool IsLayeredPicturePath(const std::string& path) {
  return base::EndsWithNoCase(path, ".tvd") || base::EndsWithNoCase(path, ".fft");
}

bool EncodeLayeredPicture(Picture* p, std::vector<uint8_t>* out) {
  if (!p || !out) return false;
  out->clear();
  Writer w(out);
  encode(p, w);
  return true;
}

bool WriteLayeredPicture(const std::string& path, Picture* p) {
  if (!p) return false;
  base::AtomicFile file(path);
  if (!file.ok()) return false;
  Writer w(&file);
  encode(p, w);
  // Commit is not reached after a failed write. The backup is dropped and hasFile set only once
  // the commit has succeeded.
  if (!w.ok() || !file.Commit()) return false;
  p->currentBackup.reset();
  p->hasFile = 1;
  return true;
}

bool DecodeLayeredPicture(const uint8_t* data, size_t size, Picture* p) {
  if (!p) return false;
  ReleasePicture(p);
  Reader r(data, size);
  const uint8_t* h;
  if (!r.take(kLayeredHeaderSize, &h)) return false;
  if (base::GetLe16(h + 2) != kLayeredMagic || base::GetLe16(h) != kLayeredHeaderSize) return false;
  const uint16_t version = base::GetLe16(h + 12);
  if (version > kLayeredVersion) {
    base::Notify().ShowMessage(kStringWarning, kStringNewerVersion, 1);
    return false;
  }
  const uint16_t count = base::GetLe16(h + 8);
  if ((version != 0 && version != kLayeredVersion) || count == 0) return false;
  p->width = base::GetLe16(h + 4);
  p->height = base::GetLe16(h + 6);
  p->panelScroll = base::GetLe16(h + 10);
  p->groupEffects.flags = h[14];
  p->groupX = int16_t(base::GetLe16(h + 16));
  p->groupY = int16_t(base::GetLe16(h + 18));
  p->groupOpacity = h[20];
  ComputeThumbnailSizes(p);
  LoadBudget budget(p->width, p->height);
  bool ok = readEffects(r, &p->groupEffects, true);
  for (int i = 0; ok && i < count; ++i)
    ok = readLayer(r, p, version == kLayeredVersion, i == count - 1, budget);
  if (ok && p->width > 0 && p->height > 0) {
    ok = budget.Take(p->width, p->height, 32);
    if (ok) p->composite.reset(imaging::NewRGBAPic(p->width, p->height));
    ok = ok && p->composite != nullptr;
  }
  if (ok && p->top && p->top->displayed) {
    const imaging::Raster* top = p->top->displayed.get();
    ok = budget.Take(top->width, top->height, 32);
    if (ok) p->groupRaster.reset(imaging::NewRGBAPic(top->width, top->height));
  }
  if (!ok) {
    ReleasePicture(p);
    return false;
  }
  p->current = p->top;
  p->currentIndex = 0;
  p->hasFile = 1;
  return true;
}

bool ReadLayeredPicture(const std::string& path, Picture* p) {
  std::vector<uint8_t> bytes;
  if (!p || !base::ReadWholeFile(path, &bytes)) {
    if (p) ReleasePicture(p);
    return false;
  }
  // Folder and name are set only after a successful decode. A folder that is not empty ends in a
  // slash, so the two can be joined directly.
  if (!DecodeLayeredPicture(bytes.data(), bytes.size(), p)) return false;
  base::SplitPath(path, &p->folder, &p->fileName);
  if (!p->folder.empty()) p->folder += '/';
  return true;
}

// The caller owns the picture returned; null means that reading or decoding failed.
Picture* LoadLayeredPicture(const std::string& path) {
  Picture* p = new Picture;
  if (ReadLayeredPicture(path, p)) return p;
  delete p;
  return nullptr;
}

void ShowLoadedPicture(Picture* p) {
  if (!p) return;
  SetCurrentPicture(p);
  SetCurrentLayer(p, LayerAt(p, 1) ? LayerAt(p, 1) : p->top);
  // The group's masks are made from the composed group, so it comes first.
  ComposeGroup(p, nullptr);
  PrepareMasks(GroupOwner(p));
  RenderGroupEffects(p, nullptr);
  RenderAllLayerEffects(p);
  base::Rect all = base::Rect::Sized(0, 0, p->width, p->height);
  ComposeCanvas(p, &all);
}

}  // namespace picture
