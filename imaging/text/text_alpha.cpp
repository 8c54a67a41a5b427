/*
 * Lays out text with Pango, draws it with cairo into one coverage byte per pixel, and turns that
 * coverage into RGBA rasters or effect masks; it also measures text without drawing it. The raster
 * and mask builders go through RenderTextCoverage, which shares MakeLayout with the measuring
 * path. The font map and its two contexts live for the whole process and are guarded by TextLock.
 * RenderTextCoverage, Extent and LineHeight take that lock themselves, so callers measure first
 * and render afterwards without holding it.
 */
#include "imaging/text/text_alpha.h"

#include "imaging/effect_mask.h"

#include <pango/pangocairo.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace text {

namespace {

// Characters the Latin face lacks fall back to the CJK face first.
constexpr const char* kFallbackFace = "WenQuanYi Micro Hei";

// Pango's font map is shared and not safe for concurrent use; every call
// goes through this one lock.
std::mutex& TextLock() {
  // The mutex is not recursive: code that holds it must not call MeasureText, LineHeight or
  // RenderTextCoverage, which lock it again.
  static std::mutex lock;
  return lock;
}

PangoContext* MakeContext(PangoFontMap* map, bool antiAlias) {
  PangoContext* context = pango_font_map_create_context(map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  // The context keeps its own copy of the options, which is why they can be destroyed below.
  pango_cairo_context_set_font_options(context, options);
  pango_cairo_context_set_resolution(context, 96.0);
  cairo_font_options_destroy(options);
  return context;
}

// Antialiasing is a property of the context, so each mode has its own and neither is altered after
// creation. Call this with TextLock held; the contexts stay owned here and callers must not unref
// them.
PangoContext* Context(bool antiAlias) {
  static PangoFontMap* map = pango_cairo_font_map_new();
  static PangoContext* smooth = MakeContext(map, true);
  static PangoContext* sharp = MakeContext(map, false);
  return antiAlias ? smooth : sharp;
}

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

PangoFontDescription* MakeFont(const FontDescription& font) {
  PangoFontDescription* desc = pango_font_description_new();
  // Pango tries a comma-separated family list in order, so the requested face comes first and the
  // fallback supplies what it lacks. The caller frees the returned description.
  std::string family = font.face.empty() ? std::string("Arial") : font.face;
  family += ",";
  family += kFallbackFace;
  pango_font_description_set_family(desc, family.c_str());
  // An absolute size is in device units, so size 20 means 20 pixels (20 * 1024 Pango units)
  // whatever resolution the context has. Zero or negative sizes become 12.
  pango_font_description_set_absolute_size(desc, double(font.size > 0 ? font.size : 12) * PANGO_SCALE);
  int weight = font.weight <= 0 ? 400 : (font.weight > 1000 ? 1000 : font.weight);
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

// A layout of the text; wrapWidth > 0 wraps at that many pixels.
LayoutPtr MakeLayout(const std::string& text, const FontDescription& font, int flags, int wrapWidth,
                     bool antiAlias) {
  LayoutPtr layout(pango_layout_new(Context(antiAlias)));
  PangoFontDescription* desc = MakeFont(font);
  pango_layout_set_font_description(layout.get(), desc);
  pango_font_description_free(desc);
  std::string shown = text;
  // Line breaks would start new paragraphs in Pango. Replacing them byte for byte keeps the
  // length, so "\r\n" becomes two spaces, and UTF-8 stays intact because its multi-byte sequences
  // never contain these values.
  if (flags & kTextSingleLine) {
    for (char& c : shown)
      if (c == '\r' || c == '\n') c = ' ';
  }
  pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), wrapWidth * PANGO_SCALE);
    // Breaks between words where possible, and inside a word only when it is too long for a line.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  if (flags & kTextCentre) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  return layout;
}

}  // namespace

// Fills width * height bytes, top row first and without padding, in a buffer the caller provides.
// On a false return the buffer is untouched.
bool RenderTextCoverage(const std::string& text, int width, int height, const FontDescription& font,
                        int flags, bool antiAlias, uint8_t* coverage) {
  if (!coverage || !imaging::RasterSizeAllowed(width, height)) return false;
  std::lock_guard<std::mutex> hold(TextLock());
  // Single-line wins when both flags are given.
  bool wrap = (flags & kTextWordWrap) && !(flags & kTextSingleLine);
  // Declared after the lock guard, so the layout is released while the lock is still held.
  LayoutPtr layout = MakeLayout(text, font, flags, wrap ? width : 0, antiAlias);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  double x = 0, y = 0;
  // With width 100 and text 41 wide, centring gives 59 / 2 = 29 and right alignment 59. Text 141
  // wide gives -20 when centred, so it is cut at both sides. The integer division keeps the origin
  // on whole pixels.
  if (!wrap && (flags & kTextCentre)) x = (width - logical.width) / 2;
  else if (flags & kTextRight) x = width - logical.width;
  if (flags & kTextVCentre) y = (height - logical.height) / 2;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  // The logical box need not begin at 0; subtracting its x puts its left edge exactly at the
  // chosen position.
  cairo_move_to(cr, x - logical.x, y);
  pango_cairo_show_layout(cr, layout.get());
  cairo_destroy(cr);
  // Pending drawing must be finished before the surface memory is read directly.
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < height; ++row) {
    // Cairo pads its rows while the output is packed, so rows are copied singly: a width of 10 has
    // a stride of 12.
    const uint8_t* from = data + static_cast<size_t>(row) * stride;
    uint8_t* to = coverage + static_cast<size_t>(row) * width;
    if (antiAlias) {
      std::memcpy(to, from, width);
    } else {
      // Leaves only the two values 0 and 255: 127 becomes 0, 128 becomes 255.
      for (int i = 0; i < width; ++i) to[i] = from[i] >= 128 ? 255 : 0;
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

namespace {

// Builds a straight-alpha raster that the caller owns: every pixel gets the full text colour, even
// where coverage is 0, and only alpha varies.
imaging::Raster* ColouredText(const std::string& text, int width, int height,
                              const FontDescription& font, uint32_t colour, int flags,
                              bool antiAlias) {
  if (!imaging::RasterSizeAllowed(width, height)) return nullptr;
  std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
  if (!RenderTextCoverage(text, width, height, font, flags, antiAlias, coverage.data()))
    return nullptr;
  imaging::Raster* r = imaging::NewRGBAPic(width, height);
  if (!r) return nullptr;
  // Red sits in the low byte: 0x336699 gives red 0x99, green 0x66, blue 0x33. The top byte is
  // ignored.
  const uint8_t red = colour & 255, green = (colour >> 8) & 255, blue = (colour >> 16) & 255;
  for (int y = 0; y < height; ++y) {
    uint8_t* p = r->row(y);
    const uint8_t* a = coverage.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, p += 4) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
      p[3] = a[x];
    }
  }
  return r;
}

// Passes no flags, so line breaks in the text count towards the height, and measures in the smooth
// context. A wrapWidth of 0 means no wrapping.
TextExtent Extent(const std::string& text, const FontDescription& font, int wrapWidth) {
  std::lock_guard<std::mutex> hold(TextLock());
  LayoutPtr layout = MakeLayout(text, font, 0, wrapWidth, true);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  return {logical.width, logical.height};
}

}  // namespace

imaging::Raster* TextToALPHA(const std::string& text, int width, int height,
                             const FontDescription& font, uint32_t colour, int flags) {
  return ColouredText(text, width, height, font, colour, flags, false);
}

imaging::Raster* TextToALPHAAntiA(const std::string& text, int width, int height,
                                  const FontDescription& font, uint32_t colour, int flags) {
  return ColouredText(text, width, height, font, colour, flags, true);
}

imaging::Raster* TextToALPHA2(const std::string& text, const FontDescription& font,
                              uint32_t colour) {
  // The measured extent becomes the raster size; ColouredText then rejects one beyond the raster
  // limits.
  TextExtent e = MeasureText(text, font);
  if (e.width <= 0 || e.height <= 0) return nullptr;
  return ColouredText(text, e.width, e.height, font, colour, kTextWordWrap, true);
}

imaging::EffectMask* Nu_TextToALPHA(const std::string& text, const FontDescription& font,
                                    uint32_t colour) {
  TextExtent e = MeasureText(text, font);
  // Bounds only the sides, before the buffer is allocated. The pixel limit is applied by
  // RenderTextCoverage: 30000 x 10000 passes here but exceeds 2^28 pixels and yields null there.
  if (e.width <= 0 || e.height <= 0 || e.width > 32767 || e.height > 32767) return nullptr;
  std::vector<uint8_t> coverage(static_cast<size_t>(e.width) * e.height);
  if (!RenderTextCoverage(text, e.width, e.height, font, 0, true, coverage.data())) return nullptr;
  imaging::EffectMask* mask = imaging::NewEffectMask(e.width, e.height, colour);
  if (!mask) return nullptr;
  // Copied row by row through row(y), so the mask's row spacing need not equal the text width.
  for (int y = 0; y < e.height; ++y)
    std::memcpy(mask->row(y), coverage.data() + static_cast<size_t>(y) * e.width, e.width);
  return mask;
}

TextExtent MeasureText(const std::string& text, const FontDescription& font) {
  return Extent(text, font, 0);
}

TextExtent MeasureWrappedText(const std::string& text, int width, const FontDescription& font) {
  return Extent(text, font, width > 0 ? width : 0);
}

int LineHeight(const FontDescription& font) {
  std::lock_guard<std::mutex> hold(TextLock());
  PangoFontDescription* desc = MakeFont(font);
  PangoFontMetrics* metrics = pango_context_get_metrics(Context(true), desc, nullptr);
  // Ascent and descent are added in Pango units and rounded up once: 11.3 + 3.3 pixels gives 15,
  // where rounding each would give 16.
  int height = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) +
                                 pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);
  return height;
}

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, Pango, libgphoto2 and libusb keep process-wide caches for the
// life of the process; the leak checker is told not to report them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libglib-2.0.so\n"
         // libgphoto2 and libusb keep their device lists after a camera search
         "leak:libusb-1.0.so\nleak:libusb_get_device_list\nleak:libgphoto2_port.so\nleak:libgphoto2.so\n";
}
#endif

}  // namespace text
