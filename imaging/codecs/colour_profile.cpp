/*
 * Converts decoded pixels from an embedded RGB profile to sRGB, and builds small RGB profiles from
 * numbers. ConvertToSrgb rejects unusable or needless profiles first, then tries
 * MatrixShaperToSrgb and falls back on an lcms2 transform when Build declines. Both routes rewrite
 * the rows in place, in bands. The building side turns chromaticities and a curve into a profile
 * and serialises it to bytes. Handles from lcms2 sit in owning pointers, so the early returns
 * release them.
 */
#include "imaging/codecs/colour_profile.h"

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "imaging/codecs/matrix_shaper.h"
#include "imaging/parallel.h"

namespace codecs {

namespace {

struct CloseProfile {
  void operator()(void* p) const { cmsCloseProfile(p); }
};
struct DeleteTransform {
  void operator()(void* t) const { cmsDeleteTransform(t); }
};
struct FreeCurve {
  void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using ProfilePtr = std::unique_ptr<void, CloseProfile>;
using TransformPtr = std::unique_ptr<void, DeleteTransform>;
using CurvePtr = std::unique_ptr<cmsToneCurve, FreeCurve>;

// Damaged profiles are ordinary input: lcms2 reports through return values only.
void Quiet(cmsContext, cmsUInt32Number, const char*) {}
// The handler is global to lcms2's default context, so it is installed once even when several
// threads arrive together.
void SilenceLcms() {
  static std::once_flag once;
  std::call_once(once, [] { cmsSetLogErrorHandler(Quiet); });
}

constexpr Chromaticities kSrgb = {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};

// Turns an encoded value from 0 to 1 into linear light. For Srgb, 0.5 lies above the straight part
// near black and gives (0.555 / 1.055)^2.4, about 0.214.
double Decode(ToneCurve c, double v) {
  switch (c) {
    case ToneCurve::Srgb: return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    case ToneCurve::Bt709: return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1 / 0.45);
    case ToneCurve::Linear: return v;
    case ToneCurve::Gamma22: return std::pow(v, 2.2);
  }
  return v;
}

// Pure gammas are stored as one number; other curves as 1024 samples, which
// version 2 profiles require instead of parametric curves.
CurvePtr NewCurve(ToneCurve c) {
  if (c == ToneCurve::Linear) return CurvePtr(cmsBuildGamma(nullptr, 1.0));
  if (c == ToneCurve::Gamma22) return CurvePtr(cmsBuildGamma(nullptr, 2.2));
  cmsUInt16Number table[1024];
  // Dividing by 1023 puts the last sample at exactly 1.0, so the table runs from 0 to 65535 in
  // full.
  for (int i = 0; i < 1024; ++i)
    table[i] = static_cast<cmsUInt16Number>(std::lround(Decode(c, i / 1023.0) * 65535));
  return CurvePtr(cmsBuildTabulatedToneCurve16(nullptr, 1024, table));
}

IccProfile BuildProfile(const Chromaticities& c, ToneCurve curve, const char* description) {
  SilenceLcms();
  const cmsCIExyY white = {c.wx, c.wy, 1.0};
  const cmsCIExyYTRIPLE primaries = {{c.rx, c.ry, 1.0}, {c.gx, c.gy, 1.0}, {c.bx, c.by, 1.0}};
  CurvePtr tone = NewCurve(curve);
  if (!tone) return {};
  cmsToneCurve* curves[3] = {tone.get(), tone.get(), tone.get()};
  ProfilePtr p(cmsCreateRGBProfile(&white, &primaries, curves));
  if (!p) return {};
  // Set before saving, because lcms2 chooses the encoding of some tags by the profile version.
  cmsSetProfileVersion(p.get(), 2.1);
  // One curve stored once, shared by the three channels.
  cmsLinkTag(p.get(), cmsSigGreenTRCTag, cmsSigRedTRCTag);
  cmsLinkTag(p.get(), cmsSigBlueTRCTag, cmsSigRedTRCTag);
  if (cmsMLU* mlu = cmsMLUalloc(nullptr, 1)) {
    cmsMLUsetASCII(mlu, "en", "US", description);
    cmsWriteTag(p.get(), cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
  }
  // The first save, with a null buffer, only yields the size; the second fills the buffer.
  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(p.get(), nullptr, &size) || size == 0) return {};
  IccProfile bytes(size);
  if (!cmsSaveProfileToMem(p.get(), bytes.data(), &size)) return {};
  bytes.resize(size);
  return bytes;
}

// Whether a profile is sRGB in all but rounding: matrix/shaper with sRGB's
// colorants and tone curves (to 0.002), as most phones and cameras tag
// their sRGB photos. Those are left untouched.
bool DescribesSrgb(cmsHPROFILE p) {
  if (!cmsIsMatrixShaper(p)) return false;
  ProfilePtr srgb(cmsCreate_sRGBProfile());
  if (!srgb) return false;
  const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                        cmsSigBlueColorantTag};
  const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  for (int i = 0; i < 3; ++i) {
    const auto* a = static_cast<const cmsCIEXYZ*>(cmsReadTag(p, colorants[i]));
    const auto* b = static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb.get(), colorants[i]));
    if (!a || !b || std::fabs(a->X - b->X) > 0.002 || std::fabs(a->Y - b->Y) > 0.002 ||
        std::fabs(a->Z - b->Z) > 0.002)
      return false;
    const auto* ca = static_cast<const cmsToneCurve*>(cmsReadTag(p, curves[i]));
    const auto* cb = static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), curves[i]));
    if (!ca || !cb) return false;
    // Curves are compared by their values at 33 evenly spaced points, not by how they are stored,
    // so a sampled table and a parametric curve of the same shape count as equal.
    for (int k = 0; k <= 32; ++k)
      if (std::fabs(cmsEvalToneCurveFloat(ca, k / 32.0f) - cmsEvalToneCurveFloat(cb, k / 32.0f)) >
          0.002f)
        return false;
  }
  return true;
}

}  // namespace

bool ConvertToSrgb(imaging::Raster* r, const uint8_t* icc, size_t size) {
  // The lower bound makes the four size bytes below readable; the upper one keeps the cast to
  // cmsUInt32Number lossless.
  if (!r || !icc || size < 132 || size > UINT32_MAX || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32))
    return false;
  // A profile starts with its own length, high byte first: 00 00 0C 48 means 3144 bytes. Surplus
  // bytes after that length are accepted.
  const size_t declared = (size_t(icc[0]) << 24) | (size_t(icc[1]) << 16) | (size_t(icc[2]) << 8) | icc[3];
  if (declared > size) return false;  // cut short
  SilenceLcms();
  ProfilePtr in(cmsOpenProfileFromMem(icc, static_cast<cmsUInt32Number>(size)));
  if (!in || cmsGetColorSpace(in.get()) != cmsSigRgbData || DescribesSrgb(in.get())) return false;
  const int bpp = r->bytesPerPixel();
  auto fast = std::make_unique<MatrixShaperToSrgb>();
  // Rows do not depend on one another, so the bands may finish in any order.
  if (fast->Build(in.get())) {
    par::ForBands(r->height, 32, [&](int first, int end) {
      for (int y = first; y < end; ++y) fast->ConvertRow(r->row(y), r->width, bpp);
    });
    return true;
  }
  // Profiles with tables (LUT-based) go through lcms2's own transform.
  ProfilePtr out(cmsCreate_sRGBProfile());
  if (!out) return false;
  const bool alpha = r->bitsPerPixel == 32;
  // Blue comes first in the raster's pixels, hence BGR and not RGB.
  const cmsUInt32Number format = alpha ? TYPE_BGRA_8 : TYPE_BGR_8;
  // The bands share this one transform; NOCACHE keeps it from remembering the last pixel between
  // calls. COPY_ALPHA carries the fourth byte across, which lcms2 otherwise does not write.
  TransformPtr t(cmsCreateTransform(in.get(), format, out.get(), format, INTENT_PERCEPTUAL,
                                    cmsFLAGS_NOCACHE | (alpha ? cmsFLAGS_COPY_ALPHA : 0)));
  if (!t) return false;
  par::ForBands(r->height, 32, [&](int first, int end) {
    for (int y = first; y < end; ++y) cmsDoTransform(t.get(), r->row(y), r->row(y), r->width);
  });
  return true;
}

IccProfile RgbIccProfile(const Chromaticities& c, ToneCurve curve) {
  return BuildProfile(c, curve, "RGB");
}

const IccProfile& SrgbIccProfile() {
  // Built on first use, with thread-safe initialisation by the language. An empty result of a
  // failed build would also be kept for the rest of the run.
  static const IccProfile profile = BuildProfile(kSrgb, ToneCurve::Srgb, "sRGB IEC61966-2.1");
  return profile;
}

}  // namespace codecs
