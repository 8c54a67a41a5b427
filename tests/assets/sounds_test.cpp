// The interface sounds are Creative Voice files the sound layer can play:
// a valid header, 8-bit PCM sound data at a sensible rate, a terminator,
// a length suited to an interface effect and audible content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/gen/voc.h"
#include "base/paths.h"
#include "tests/support/testenv.h"

namespace {

// Reads voice files back into a rate and a list of unsigned 8-bit samples, then checks shipped
// effects and the output of assets::BuildVoc. The parser walks the blocks from the header to the
// terminator and gives a reason when it stops, which the tests print. Samples are centred on 128,
// so loudness is the distance from that value.
struct Voc {
  int rate = 0;
  std::vector<uint8_t> samples;
};

uint32_t U24(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16; }

// An independent reader of the subset the writer produces (blocks 1, 2, 0).
bool ParseVoc(const std::vector<uint8_t>& b, Voc* out, std::string* why) {
  auto fail = [&](const char* w) { *why = w; return false; };
  if (b.size() < 26 || std::memcmp(b.data(), "Creative Voice File\x1A", 20) != 0)
    return fail("signature");
  const uint16_t headerSize = b[20] | b[21] << 8, version = b[22] | b[23] << 8,
                 check = b[24] | b[25] << 8;
  if (headerSize != 26) return fail("header size");
  // The check word is the inverted version plus 0x1234, cut to 16 bits: version 0x010A needs
  // 0x1129.
  if (check != uint16_t(~version + 0x1234)) return fail("check word");
  size_t at = headerSize;
  bool sawData = false;
  while (true) {
    if (at >= b.size()) return fail("no terminator");
    const uint8_t type = b[at];
    // The terminator is a single byte with no length. It must be the file's last byte and follow
    // at least one data block.
    if (type == 0) return at + 1 == b.size() && sawData ? true : fail("trailing bytes or no data");
    if (at + 4 > b.size()) return fail("truncated block header");
    const uint32_t length = U24(b, at + 1);
    if (at + 4 + length > b.size()) return fail("block past the end");
    if (type == 1) {
      // The length counts the rate and codec bytes, so at least 2 are needed before b[at + 5] may
      // be read.
      if (length < 2 || b[at + 5] != 0) return fail("not 8-bit PCM");
      // The divisor runs from 1 to 256, so it is never zero. A rate byte of 166 gives 1000000 / 90
      // = 11111.
      out->rate = 1000000 / (256 - b[at + 4]);
      out->samples.insert(out->samples.end(), b.begin() + at + 6, b.begin() + at + 4 + length);
      sawData = true;
    } else if (type == 2 && sawData) {
      // A continuation block has no rate or codec byte, so its samples start right after the
      // four-byte block header.
      out->samples.insert(out->samples.end(), b.begin() + at + 4, b.begin() + at + 4 + length);
    } else {
      return fail("unexpected block");
    }
    at += 4 + length;
  }
}

TEST(Sounds, EveryEffectIsAPlayableShortVoiceFile) {
  for (const char* name : {"click.voc", "absorb.voc", "drawer.voc", "aha.voc", "ambu.voc",
                           "typer.voc", "jet.voc", "rubber.voc", "brush.voc", "legend.voc"}) {
    SCOPED_TRACE(name);
    Voc v;
    std::string why;
    ASSERT_TRUE(ParseVoc(testenv::ReadFile(base::JoinPath(testenv::ShareDir(), std::string("wave/") + name)),
                         &v, &why))
        << why;
    EXPECT_GE(v.rate, 11000);
    EXPECT_LE(v.rate, 44100);
    const double seconds = double(v.samples.size()) / v.rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);
    int peak = 0;
    for (uint8_t s : v.samples) peak = std::max(peak, std::abs(int(s) - 128));
    EXPECT_GT(peak, 20);
    // Ends near silence, so a loop or a cut does not click.
    EXPECT_LE(std::abs(int(v.samples.back()) - 128), 2);
  }
}

TEST(VocWriter, EncodesSamplesAsUnsignedBytesAndClamps) {
  const std::vector<uint8_t> file = assets::BuildVoc({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f});
  Voc v;
  std::string why;
  ASSERT_TRUE(ParseVoc(file, &v, &why)) << why;
  EXPECT_EQ(v.rate, assets::kVocRate);
  // The values fit 128 + 127 * s after clamping s to -1 and 1: 0.5 gives 191.5, stored as 192, and
  // -3 gives 1, not 0.
  EXPECT_EQ(v.samples, (std::vector<uint8_t>{128, 255, 1, 255, 1, 192}));
}

TEST(VocWriter, EmptySoundStillHasOneDataBlock) {
  Voc v;
  std::string why;
  // Parsing succeeds only if a data block was seen, so a file with just a header and terminator
  // would fail here.
  ASSERT_TRUE(ParseVoc(assets::BuildVoc({}), &v, &why)) << why;
  EXPECT_TRUE(v.samples.empty());
}

}  // namespace
