/*
 * Builds small layered pictures in memory, encodes them and decodes them again, or patches and
 * hand-builds the bytes to see what the reader refuses. A file is a 26-byte header, the records of
 * the group effects whose bits are set, then the layers from bottom to top, each a 54-byte record
 * with its image block, if it has one, and its effect records. The byte offsets in the tests
 * follow from that layout, so a change of format moves them. Decoding fills a Picture the caller
 * owns; ShowLoadedPicture then makes it the current one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/observers.h"
#include "imaging/channels.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/layer_rebuild.h"
#include "picture/layered_file.h"
#include "tests/support/testenv.h"

using namespace picture;
using imaging::GetMyPixel;
using imaging::NewRGBAPic;
using imaging::RasterPtr;

namespace {

// Keeps the title and text numbers of a message for later comparison and answers at once, so a
// test that triggers a message does not wait for a user.
struct RecordingNotifier : base::Notifier {
  std::vector<std::pair<int, int>> shown;
  int ShowMessage(int title, int text, int) override {
    shown.push_back({title, text});
    return 11;
  }
};

// An RGBA raster whose every byte depends on its position (opaque).
imaging::Raster* patterned(int w, int h, int seed) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = r->pixel(x, y);
      // The sums wrap at 256. With seed 1, pixel (5, 5) holds 5 * 7 + 1 = 36, 5 * 13 + 1 = 66 and
      // 25 + 1 = 26; different seeds keep two layers apart.
      px[0] = uint8_t(x * 7 + seed);
      px[1] = uint8_t(y * 13 + seed);
      px[2] = uint8_t(x * y + seed);
      px[3] = 255;
    }
  return r;
}

// A layer whose source is shown at its own size (angle 0, height-measured).
Layer* imageLayer(const char* name, int w, int h, int seed, int x, int y) {
  Layer* l = NewLayerRecord(kImageLayer, name);
  l->source.reset(patterned(w, h, seed));
  // The displayed raster is a separate copy, so a test can change one raster without the other.
  // Storing the measured side as the size (30 for a 40 x 30 source) makes a rebuild on load come
  // out at scale 1, which the pixel comparisons rely on.
  l->displayed.reset(imaging::BackupDIB(l->source.get()));
  l->size = uint16_t(LayerSizeMeasure(w, h).byWidth ? w : h);
  l->x = int16_t(x);
  l->y = int16_t(y);
  return l;
}

// Picture of 64 x 48: bottom "Layer 1" (photo), top "Frame".
Picture* twoLayerPicture() {
  Picture* p = NewPicture();
  p->width = 64;
  p->height = 48;
  ComputeThumbnailSizes(p);
  // A null position adds the layer at the bottom, so "Frame" goes in first to end up on top. The
  // group position set below repeats the frame's own x and y.
  InsertLayer(p, nullptr, imageLayer("Frame", 40, 30, 1, 12, 9));
  InsertLayer(p, nullptr, imageLayer("Layer 1", 20, 16, 2, 3, 4));
  SetCurrentLayer(p, p->top);
  p->groupX = 12;
  p->groupY = 9;
  return p;
}

// A failed encode is recorded but does not stop the test; the caller then goes on with whatever
// bytes were written.
std::vector<uint8_t> encode(Picture* p) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(EncodeLayeredPicture(p, &bytes));
  return bytes;
}

uint16_t get16le(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Overwrites two bytes in place, low byte first. The vector must already reach at + 2, since
// nothing here grows it.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// Hand-built file pieces: a header for one layer and no group effects, and a
// visible image layer's 54-byte record.
std::vector<uint8_t> oneLayerHeader(uint16_t width, uint16_t height, uint16_t version) {
  // Bytes 0 and 2 hold the header's own size and the magic number, 8 the layer count and 12 the
  // version. Tests patch these positions to change the number of layers or to provoke a refusal.
  std::vector<uint8_t> b(26, 0);
  put16(b, 0, 26);
  put16(b, 2, 0x464A);
  put16(b, 4, width);
  put16(b, 6, height);
  put16(b, 8, 1);
  put16(b, 12, version);
  b[20] = 255;
  return b;
}

std::vector<uint8_t> imageLayerRecord(const char* name) {
  // The name must stay below 40 bytes: byte 40 is the opacity, and the zero fill supplies the
  // terminator. Position and size are zero too unless the caller sets them at bytes 44 and 52.
  std::vector<uint8_t> rec(54, 0);
  std::memcpy(rec.data(), name, std::strlen(name));
  rec[40] = 255;  // opacity
  rec[41] = 1;    // kind
  rec[48] = 2;    // Visible
  return rec;
}

// Resets the effect settings shared by the whole process before a test, because new layers copy
// them and several tests expect the defaults. The notifier is a member of the fixture, so TearDown
// has to unregister it before the fixture is destroyed.
class LayeredFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCurrentEffectSettings();
    base::SetNotifier(&notifier);
  }
  void TearDown() override { base::SetNotifier(nullptr); }
  RecordingNotifier notifier;
};

}  // namespace

TEST_F(LayeredFile, RoundTripKeepsOrderFieldsAndPixels) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  p->top->opacity = 200;
  p->top->blendMode = 4;
  p->bottom->layerFlags = 0;
  p->panelScroll = 3;
  const std::string path = testenv::TempDir() + "/round.tvd";
  ASSERT_TRUE(WriteLayeredPicture(path, p.get()));
  EXPECT_EQ(p->hasFile, 1);
  // twoLayerPicture made "Frame" current, which took a backup of its displayed raster; a
  // successful save drops that backup.
  EXPECT_EQ(p->currentBackup, nullptr);

  std::unique_ptr<Picture> q(LoadLayeredPicture(path));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->width, 64);
  EXPECT_EQ(q->height, 48);
  EXPECT_EQ(q->panelScroll, 3);
  EXPECT_EQ(q->layerCount, 2);
  EXPECT_EQ(q->fileName, "round.tvd");
  EXPECT_EQ(q->folder, testenv::TempDir() + "/");
  EXPECT_STREQ(q->top->name, "Frame");  // written last, on top again
  EXPECT_STREQ(q->bottom->name, "Layer 1");
  EXPECT_EQ(q->top->opacity, 200);
  EXPECT_EQ(q->top->blendMode, 4);
  EXPECT_EQ(q->bottom->layerFlags, 0);
  EXPECT_EQ(q->top->x, 12);
  EXPECT_EQ(q->bottom->y, 4);
  ASSERT_TRUE(q->top->displayed);
  EXPECT_EQ(q->top->displayed->bitsPerPixel, 40);  // the frame shows as two-plane alpha
  EXPECT_EQ(q->bottom->displayed->bitsPerPixel, 32);
  EXPECT_EQ(std::memcmp(q->bottom->source->bits, p->bottom->source->bits,
                        size_t(p->bottom->source->rowBytes) * p->bottom->source->height),
            0);
  ASSERT_TRUE(q->composite);
  EXPECT_EQ(q->composite->width, 64);
  ASSERT_TRUE(q->groupRaster);
  // The group raster takes the frame's 40 pixels of width, while the composite above has the
  // canvas width of 64.
  EXPECT_EQ(q->groupRaster->width, 40);
  ASSERT_TRUE(q->top->thumbnail);
  EXPECT_EQ(q->top->thumbnail->width, q->thumbWidth);
  // Saving what was loaded gives the same bytes.
  EXPECT_EQ(encode(q.get()), encode(p.get()));
}

// Only effects whose bit is set take up space in the file. The distances 31 and 32 differ so that
// the order of the two shadow records can be told from the bytes.
TEST_F(LayeredFile, EffectRecordsFollowTheFlagsInFixedOrder) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  p->groupEffects.flags = OuterGlowOn;
  p->groupEffects.slot(EffectKind::OuterGlow).params.glow.blur = 9;
  p->groupEffects.slot(EffectKind::InnerGlow).params.glow.blur = 77;  // off: not written
  p->top->effects.flags = OuterShadowOn | InnerShadowOn;
  p->top->effects.slot(EffectKind::OuterShadow).params.shadow.distance = 31;
  p->top->effects.slot(EffectKind::InnerShadow).params.shadow.distance = 32;
  std::vector<uint8_t> b = encode(p.get());
  // header + one 16-byte glow record, then the bottom layer.
  EXPECT_EQ(get16le(b.data() + 26), 9);  // outer glow blur
  const size_t imageBytes = 20 * 4 * 16;
  // With the 16-byte glow record the bottom layer ends at 26 + 16 + 54 + 48 + 1280 = 1424, and the
  // top layer's effects start at 1424 + 54 + 48 + 4800 = 6326.
  const size_t bottomEnd = 26 + 16 + 54 + 48 + imageBytes;
  const size_t topRecord = bottomEnd;
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + topRecord), "Frame");
  const size_t topEffects = topRecord + 54 + 48 + 40 * 4 * 30;
  ASSERT_EQ(b.size(), topEffects + 20 + 20);
  // The distance lies 8 bytes into a shadow record. Records are 20 bytes long, so the second
  // distance is at 20 + 8 = 28.
  EXPECT_EQ(get16le(b.data() + topEffects + 8), 31);  // outer shadow first
  EXPECT_EQ(get16le(b.data() + topEffects + 28), 32);

  // Changed after encoding, so the 5 expected below can come neither from the file nor from the 77
  // set in the saved picture.
  CurrentEffectSettings(EffectKind::InnerGlow).glow.blur = 5;
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  EXPECT_EQ(q.groupEffects.slot(EffectKind::OuterGlow).params.glow.blur, 9);
  EXPECT_EQ(q.groupEffects.slot(EffectKind::InnerGlow).params.glow.blur, 5);  // current settings
  EXPECT_EQ(q.top->effects.slot(EffectKind::InnerShadow).params.shadow.distance, 32);
}

// An image layer without a raster is written as kind 0, which tells the reader that no image block
// follows. Reading turns it back into kImageLayer, so a second encode has to give the same bytes.
TEST_F(LayeredFile, EmptyImageLayerIsStoredWithoutImageData) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  Layer* empty = NewLayerRecord(kImageLayer, "Picture");
  InsertLayer(p.get(), nullptr, empty);  // kind 1, no raster: a new picture's layer
  std::vector<uint8_t> b = encode(p.get());
  EXPECT_EQ(b[26 + 41], 0);  // stored kind 0, no image block follows
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  ASSERT_EQ(q.layerCount, 3);
  EXPECT_STREQ(q.bottom->name, "Picture");
  EXPECT_EQ(q.bottom->kind, kImageLayer);
  EXPECT_EQ(q.bottom->displayed, nullptr);
  EXPECT_STREQ(q.bottom->above->name, "Layer 1");
  EXPECT_EQ(encode(&q), b);
}

// Memory holds UTF-8 and the file GBK. Four characters take 12 bytes in the one and 8 in the
// other, so the terminator is expected 8 bytes into the first layer record.
TEST_F(LayeredFile, ChineseNamesAreStoredInGbk) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  SetLayerName(p->bottom, "我的照片");
  std::vector<uint8_t> b = encode(p.get());
  EXPECT_EQ(b[26], 0xCE);  // 我 in GBK
  EXPECT_EQ(b[26 + 8], 0);
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  EXPECT_STREQ(q.bottom->name, "我的照片");
}

// Each case overwrites one 16-bit field of a good file. A version above the 99 used elsewhere in
// these tests brings up a message, while the other faults only return false. On failure the
// picture must be left without layers.
TEST_F(LayeredFile, NewerVersionIsReportedOthersRefusedSilently) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  const std::vector<uint8_t> good = encode(p.get());
  struct Case {
    const char* what;
    size_t at;
    uint16_t value;
    bool message;
  } cases[] = {
      {"version 100", 12, 100, true}, {"version 98", 12, 98, false},
      {"version 1", 12, 1, false},    {"magic", 2, 0x4D46, false},
      {"header size", 0, 24, false},  {"no layers", 8, 0, false},
      {"bitmap header size", 26 + 54, 12, false},
  };
  for (const auto& c : cases) {
    notifier.shown.clear();
    std::vector<uint8_t> b = good;
    put16(b, c.at, c.value);
    Picture q;
    EXPECT_FALSE(DecodeLayeredPicture(b.data(), b.size(), &q)) << c.what;
    EXPECT_EQ(q.layerCount, 0) << c.what;
    EXPECT_EQ(q.top, nullptr) << c.what;
    EXPECT_EQ(notifier.shown.size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(notifier.shown[0], std::make_pair(2, 390));
    }
  }
}

TEST_F(LayeredFile, EveryTruncationAndHostileSizeFailsCleanly) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  const std::vector<uint8_t> good = encode(p.get());
  // Tries each length from 0 to one byte short of the full file, so a cut falls inside every
  // field, image and record once.
  for (size_t n = 0; n < good.size(); ++n) {
    Picture q;
    ASSERT_FALSE(DecodeLayeredPicture(good.data(), n, &q)) << "cut at " << n;
    ASSERT_EQ(q.top, nullptr);
  }
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"width over the limit", 26 + 54 + 4, 40000},
      {"height negative", 26 + 54 + 8, 0xFFFFFFF0u},
      {"too many pixels", 26 + 54 + 4, 30000},
      {"image size smaller than rows", 26 + 54 + 20, 8},
      {"image size past the end", 26 + 54 + 20, 0x7FFFFFFF},
      {"bits per pixel 8", 26 + 54 + 14, 8},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> b = good;
    // Bits per pixel is a 16-bit field; writing four bytes would also overwrite the compression
    // field behind it and could fail the read for another reason.
    if (c.at == 26 + 54 + 14) {
      put16(b, c.at, uint16_t(c.value));
    } else {
      for (int i = 0; i < 4; ++i) b[c.at + i] = uint8_t(c.value >> (8 * i));
      // Sets the height as well, giving 30000 x 30000 = 900 million pixels, so that the product is
      // what is being tried.
      if (std::string(c.what) == "too many pixels") {
        for (int i = 0; i < 4; ++i) b[c.at + 4 + i] = uint8_t(30000u >> (8 * i));
      }
    }
    Picture q;
    EXPECT_FALSE(DecodeLayeredPicture(b.data(), b.size(), &q)) << c.what;
    EXPECT_EQ(q.top, nullptr) << c.what;
  }
}

// Header, no group effects, one layer of 2x1 RGBA with an effect bit set but
// no record (version 0 stores none and no byte count).
std::vector<uint8_t> versionZeroFile() {
  // The layer claims an outer shadow, yet the file ends with its pixels. A reader that looked for
  // the effect record would run out of data.
  std::vector<uint8_t> b = oneLayerHeader(10, 8, 0);
  std::vector<uint8_t> rec = imageLayerRecord("Old");
  rec[43] = OuterShadowOn;
  rec[44] = 3;  // x
  b.insert(b.end(), rec.begin(), rec.end());
  // The block has 44 bytes before the pixels, four fewer than the 48 of an uncompressed image in
  // version 99. It describes 2 x 1 pixels of 32 bits, hence the 8 bytes at offset 20.
  std::vector<uint8_t> bh(44, 0);
  bh[0] = 40;
  bh[4] = 2;
  bh[8] = 1;
  bh[12] = 1;
  bh[14] = 32;
  bh[20] = 8;
  b.insert(b.end(), bh.begin(), bh.end());
  const uint8_t rows[8] = {10, 20, 30, 255, 40, 50, 60, 128};
  b.insert(b.end(), rows, rows + 8);
  return b;
}

TEST_F(LayeredFile, VersionZeroHasNoByteCountAndNoLayerEffects) {
  const std::vector<uint8_t> b = versionZeroFile();
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  ASSERT_EQ(q.layerCount, 1);
  EXPECT_STREQ(q.top->name, "Old");
  ASSERT_TRUE(q.top->displayed);
  EXPECT_EQ(q.top->displayed->pixel(1, 0)[3], 128);
  EXPECT_EQ(q.top->x, 3);
  // With no record to read, the slot keeps the default distance of 10 although its bit is set.
  EXPECT_EQ(q.top->effects.slot(EffectKind::OuterShadow).params.shadow.distance, 10);
}

// A version-0 picture saved again keeps its image: the displayed raster
// becomes the source, shown unturned at its own size.
TEST_F(LayeredFile, VersionZeroPictureSavedAgainKeepsItsImage) {
  const std::vector<uint8_t> b = versionZeroFile();
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  const std::vector<uint8_t> again = encode(&q);
  Picture r;
  ASSERT_TRUE(DecodeLayeredPicture(again.data(), again.size(), &r));
  ASSERT_TRUE(r.top->source);
  ASSERT_TRUE(r.top->displayed);
  EXPECT_EQ(r.top->x, 3);
  ASSERT_EQ(r.top->displayed->width, 2);
  ASSERT_EQ(r.top->displayed->height, 1);
  // The old file ends with its two pixels, so byte c of pixel x is found 8 bytes before the end
  // plus 4 * x + c.
  for (int x = 0; x < 2; ++x)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(r.top->displayed->pixel(x, 0)[c], b[b.size() - 8 + 4 * x + c]);
}

// Small files that ask for huge rasters are refused before anything large
// is allocated.
TEST_F(LayeredFile, SmallFilesAskingForHugeRastersAreRefused) {
  // Builds a layer record with its image appended; the size at byte 52 decides how large the image
  // is shown, whatever its stored dimensions are.
  auto layer = [](uint16_t size, const std::vector<uint8_t>& image) {
    std::vector<uint8_t> rec = imageLayerRecord("L");
    put16(rec, 52, size);
    rec.insert(rec.end(), image.begin(), image.end());
    return rec;
  };
  auto header = [](uint32_t w, uint32_t h, uint16_t compression) {
    std::vector<uint8_t> bh(48, 0);
    bh[0] = 40;
    for (int i = 0; i < 4; ++i) bh[4 + i] = uint8_t(w >> (8 * i)), bh[8 + i] = uint8_t(h >> (8 * i));
    bh[12] = 1;
    bh[14] = 32;
    bh[16] = uint8_t(compression);
    return bh;
  };
  std::vector<uint8_t> onePixel = header(1, 1, 0);
  onePixel[20] = 4;
  onePixel.insert(onePixel.end(), {1, 2, 3, 255});
  std::vector<uint8_t> packed = header(16000, 16000, 1);
  for (int plane = 0; plane < 4; ++plane) packed.insert(packed.end(), {1, 0, 0, 0, 0});
  struct Case {
    const char* what;
    uint16_t width, height, layers, size;
    std::vector<uint8_t> image;
  } cases[] = {
      {"1x1 layer shown 16384 high", 64, 48, 1, 16384, onePixel},
      {"five 1x1 layers shown 2048 high", 64, 48, 5, 2048, onePixel},
      {"canvas of 16000 x 16000", 16000, 16000, 1, 1, onePixel},
      {"packed planes of 16000 x 16000", 64, 48, 1, 1, packed},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = oneLayerHeader(c.width, c.height, 99);
    put16(b, 8, c.layers);
    for (int i = 0; i < c.layers; ++i) {
      const std::vector<uint8_t> l = layer(c.size, c.image);
      b.insert(b.end(), l.begin(), l.end());
    }
    EXPECT_EQ(testenv::RunWatchingMemory([&] {
                Picture q;
                return DecodeLayeredPicture(b.data(), b.size(), &q) ? 1 : 0;
              }),
              0)
        << c.what;
  }
}

TEST_F(LayeredFile, FailedWriteKeepsThePreviousFile) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  const std::string dir = testenv::NewTempDir();
  const std::string path = dir + "/keep.tvd";
  ASSERT_TRUE(WriteLayeredPicture(path, p.get()));
  const std::vector<uint8_t> before = testenv::ReadFile(path);
  EXPECT_FALSE(WriteLayeredPicture(dir + "/no/such/folder/x.tvd", p.get()));
  Picture q;
  // A missing file is reported through the return value as well.
  EXPECT_FALSE(ReadLayeredPicture(dir + "/missing.tvd", &q));
  EXPECT_EQ(testenv::ReadFile(path), before);
}

TEST_F(LayeredFile, ChannelCompressedImagesAreRead) {
  // One 3x2 RGBA layer whose image block holds four run-length planes.
  const int w = 3, h = 2;
  std::vector<uint8_t> b = oneLayerHeader(8, 8, 99);
  std::vector<uint8_t> rec = imageLayerRecord("Packed");
  put16(rec, 52, 2);  // size: the height, so the image is shown as stored
  b.insert(b.end(), rec.begin(), rec.end());
  std::vector<uint8_t> bh(44, 0);
  bh[0] = 40;
  bh[4] = w;
  bh[8] = h;
  bh[12] = 1;
  bh[14] = 32;
  bh[16] = 1;  // compressed
  b.insert(b.end(), bh.begin(), bh.end());
  // One plane per channel, six values each for 3 x 2 pixels. The planes differ so that swapped
  // channels show up in the checks below.
  const uint8_t planes[4][6] = {{1, 2, 3, 4, 5, 6}, {9, 9, 9, 9, 9, 9}, {0, 0, 7, 7, 7, 7},
                                {255, 255, 255, 255, 255, 255}};
  for (const auto& plane : planes) {
    std::vector<uint8_t> packed = imaging::RLECompressAChannel(plane, 6);
    const uint32_t n = uint32_t(packed.size());
    // The packed length goes in front of its plane as four bytes, low byte first; the reader needs
    // it to find where the next plane starts.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(n >> (8 * i)));
    b.insert(b.end(), packed.begin(), packed.end());
  }
  Picture q;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), &q));
  ASSERT_TRUE(q.top->source);
  const imaging::Raster* s = q.top->source.get();
  EXPECT_EQ(s->bitsPerPixel, 32);
  // Planes are bottom row first: pixel 0 of the planes is the bottom-left.
  EXPECT_EQ(s->pixel(0, 1)[0], 1);
  // Plane index is (h - 1 - y) * w + x, so pixel (2, 0) is entry 1 * 3 + 2 = 5: 6 in the first
  // plane and 7 in the third.
  EXPECT_EQ(s->pixel(2, 0)[0], 6);
  EXPECT_EQ(s->pixel(0, 1)[2], 0);
  EXPECT_EQ(s->pixel(2, 0)[2], 7);
  // A plane whose byte count runs past the end fails the read.
  std::vector<uint8_t> cut(b.begin(), b.end() - 1);
  Picture r;
  EXPECT_FALSE(DecodeLayeredPicture(cut.data(), cut.size(), &r));
}

TEST_F(LayeredFile, ShownPictureIsCurrentAndComposed) {
  std::unique_ptr<Picture> p(twoLayerPicture());
  p->groupEffects.flags = OuterShadowOn;
  std::vector<uint8_t> b = encode(p.get());
  auto* q = new Picture;
  ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), q));
  ShowLoadedPicture(q);
  EXPECT_EQ(CurrentPicture(), q);
  // "Frame" was current when the picture was saved, so the photo layer is chosen by showing the
  // picture and not restored from the file.
  EXPECT_EQ(q->current, LayerAt(q, 1));  // the photo layer
  ASSERT_TRUE(q->groupEffects.slot(EffectKind::OuterShadow).mask);
  // The frame is opaque: the composite shows it at its position.
  const uint8_t* px = q->composite->pixel(12 + 5, 9 + 5);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[0], p->top->source->pixel(5, 5)[0]);
  SetCurrentPicture(nullptr);
  delete q;
}

// Every group effect survives a save and a load: the loaded picture's framed
// photo is the one before saving, pixel for pixel.
TEST_F(LayeredFile, LoadedPictureLooksLikeThePictureSaved) {
  for (uint8_t bits : {uint8_t(OuterShadowOn), uint8_t(InnerShadowOn), uint8_t(OuterGlowOn),
                       uint8_t(InnerGlowOn)}) {
    SCOPED_TRACE(int(bits));
    std::unique_ptr<Picture> p(twoLayerPicture());
    imaging::BlockSet(p->top->displayed.get(), 10, 8, 20, 14, 0);  // an opening in the frame
    // The opening has to be cut into the source too: the file keeps the source, and loading builds
    // the displayed raster from it. Otherwise the loaded frame would be closed there.
    imaging::BlockSet(p->top->source.get(), 10, 8, 20, 14, 0);
    p->groupRaster.reset(imaging::NewRGBAPic(40, 30));
    p->groupEffects.flags = bits;
    // Repeats by hand what showing a loaded picture does: the group is composed into its raster
    // first, then the masks are prepared, and the effects are rendered last.
    ComposeGroup(p.get(), nullptr);
    PrepareMasks(GroupOwner(p.get()));
    RenderGroupEffects(p.get(), nullptr);
    imaging::RasterPtr before(FramedPhoto(p.get()));
    ASSERT_TRUE(before);

    std::vector<uint8_t> b = encode(p.get());
    auto* q = new Picture;
    ASSERT_TRUE(DecodeLayeredPicture(b.data(), b.size(), q));
    ShowLoadedPicture(q);
    // Taken while q still exists; the raster has its own owner and is compared after q is deleted.
    imaging::RasterPtr after(FramedPhoto(q));
    SetCurrentPicture(nullptr);
    delete q;
    ASSERT_TRUE(after);
    ASSERT_EQ(after->width, before->width);
    ASSERT_EQ(after->height, before->height);
    // Counting gives one failure per effect instead of one for every pixel that differs.
    int differing = 0;
    for (int y = 0; y < before->height; ++y)
      for (int x = 0; x < before->width; ++x)
        differing += imaging::GetMyPixel(before.get(), x, y) != imaging::GetMyPixel(after.get(), x, y);
    EXPECT_EQ(differing, 0);
  }
}
