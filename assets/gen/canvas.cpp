/*
 * Draws with cairo into a premultiplied 32-bit image and turns the result into straight-alpha
 * rasters or PNG files. A canvas owns one surface and one context; the free functions take that
 * context and work on its current path, source and matrix, so the order of calls matters. A shape
 * is put on the path, may then get a shadow, and is filled last. Code that touches the pixels
 * directly flushes the surface first and marks it dirty after writing.
 */
#include "assets/gen/canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/paths.h"
#include "imaging/bmp_file.h"

namespace assets {

Rgb ToRgb(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// Interpolates each channel linearly without clamping, so a t outside 0..1 overshoots the two
// colours. Blend clamps the result before packing it.
Rgb Mix(uint32_t a, uint32_t b, double t) {
  Rgb x = ToRgb(a), y = ToRgb(b);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t};
}

uint32_t Blend(uint32_t a, uint32_t b, double t) {
  Rgb m = Mix(a, b, t);
  // Rounds to the nearest byte: halfway between black and white is 127.5, which becomes 128, so
  // the packed colour is 0x808080.
  auto q = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return q(m.r) << 16 | q(m.g) << 8 | q(m.b);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

imaging::RasterPtr Canvas::ToRaster(bool opaque) {
  // Drawing may still be pending in cairo, so it has to be flushed before the bytes are read
  // directly.
  cairo_surface_flush(surface_);
  imaging::RasterPtr r(opaque ? imaging::NewRGBPic(width_, height_)
                              : imaging::NewRGBAPic(width_, height_));
  if (!r) return nullptr;
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    // Each pixel is a native-endian 32-bit word with alpha in the top byte, so it is read as a
    // word and split by shifts. Rows are found by cairo's stride, not by the width.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* dst = r->row(y);
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = src[x];
      const unsigned a = p >> 24;
      unsigned c[3] = {p & 255, (p >> 8) & 255, (p >> 16) & 255};  // B G R premultiplied
      // Undoes the premultiplication with rounding: a stored 64 at alpha 128 becomes (16320 + 64)
      // / 128 = 128. Alpha 0 would divide by zero, and alpha 255 is straight already.
      if (a != 0 && a != 255) {
        for (unsigned& v : c) v = std::min(255u, (v * 255 + a / 2) / a);
      }
      if (opaque) {
        dst[0] = static_cast<uint8_t>(c[0]);
        dst[1] = static_cast<uint8_t>(c[1]);
        dst[2] = static_cast<uint8_t>(c[2]);
        dst += 3;
      } else {
        dst[0] = static_cast<uint8_t>(a ? c[0] : 0);
        dst[1] = static_cast<uint8_t>(a ? c[1] : 0);
        dst[2] = static_cast<uint8_t>(a ? c[2] : 0);
        dst[3] = static_cast<uint8_t>(a);
        dst += 4;
      }
    }
  }
  return r;
}

bool EnsureParent(const std::string& path) {
  std::string folder, name;
  base::SplitPath(path, &folder, &name);
  // A path without a folder part has nothing to create and counts as success.
  return folder.empty() || base::MakeFolders(folder);
}

bool Canvas::Save(const std::string& path, bool opaque) {
  imaging::RasterPtr r = ToRaster(opaque);
  // The raster is made first, so a failed conversion creates no folder and writes no file.
  return r && EnsureParent(path) && imaging::NU_PutBITMAPFile(path.c_str(), r.get());
}

bool Canvas::SavePng(const std::string& path) {
  // The temporary file lies beside the target, so the rename stays in one folder and the target's
  // name never refers to a half-written PNG.
  const std::string temp = path + ".part";
  return EnsureParent(path) &&
         cairo_surface_write_to_png(surface_, temp.c_str()) == CAIRO_STATUS_SUCCESS &&
         std::rename(temp.c_str(), path.c_str()) == 0;
}

void SetColour(cairo_t* cr, uint32_t rgb, double alpha) {
  Rgb c = ToRgb(rgb);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 20 x 10 box
  // with r = 8 gets 5, which makes its short ends half circles. A negative radius gives square
  // corners.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Starts a fresh subpath; otherwise the first arc would be joined by a line to whatever point
  // the path had reached. The arcs then run clockwise from the top right, and cairo adds the
  // straight sides between them.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetVerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom,
                         double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb a = ToRgb(top), b = ToRgb(bottom);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

namespace {

// One horizontal box-blur pass over rows of bytes with the given pixel step.
void BlurRows(uint8_t* data, int w, int h, int stride, int step, int channels, int radius) {
  std::vector<int> line(w);
  const int n = 2 * radius + 1;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = data + static_cast<size_t>(y) * stride;
    for (int c = 0; c < channels; ++c) {
      // The averages must come from the unblurred values, so the row is copied before it is
      // overwritten.
      for (int x = 0; x < w; ++x) line[x] = row[x * step + c];
      int sum = 0;
      // Positions beyond the ends repeat the edge pixel, which keeps the window at n values and
      // stops the borders from darkening.
      for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        row[x * step + c] = static_cast<uint8_t>((sum + n / 2) / n);
        // Slides the window by one value instead of summing it again. With radius 1 and values 10,
        // 40, 70 the sum starts at 10 + 10 + 40 = 60 and writes 20; adding 70 and taking off 10
        // gives 120 and writes 40.
        sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
      }
    }
  }
}

// The same sliding average as BlurRows, run down each column with the stride as the distance
// between neighbours.
void BlurColumns(uint8_t* data, int w, int h, int stride, int step, int channels, int radius) {
  std::vector<int> line(h);
  const int n = 2 * radius + 1;
  for (int x = 0; x < w; ++x) {
    for (int c = 0; c < channels; ++c) {
      uint8_t* col = data + x * step + c;
      for (int y = 0; y < h; ++y) line[y] = col[static_cast<size_t>(y) * stride];
      int sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, h - 1)];
      for (int y = 0; y < h; ++y) {
        col[static_cast<size_t>(y) * stride] = static_cast<uint8_t>((sum + n / 2) / n);
        sum += line[std::min(y + radius + 1, h - 1)] - line[std::max(y - radius, 0)];
      }
    }
  }
}

}  // namespace

void BlurSurface(cairo_surface_t* s, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;
  // ARGB32 has all four bytes blurred alike, alpha included; as the colours are premultiplied,
  // they stay in proportion to the alpha.
  const int step = a8 ? 1 : 4, channels = a8 ? 1 : 4;
  // Each pass uses half the radius, but at least 1. A radius of 14 gives passes of 7, which
  // together spread a pixel by up to 21. PathShadow sizes its mask from the same expression, so
  // the two must change together.
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BlurRows(data, w, h, stride, step, channels, r);
    BlurColumns(data, w, h, stride, step, channels, r);
  }
  // Tells cairo that the pixels were changed behind its back, so that it does not go on using
  // cached contents.
  cairo_surface_mark_dirty(s);
}

void PathShadow(cairo_t* cr, int radius, double dx, double dy, uint32_t rgb, double alpha) {
  // The size queries below need the context's target to be an image surface.
  cairo_surface_t* target = cairo_get_target(cr);
  const int tw = cairo_image_surface_get_width(target);
  const int th = cairo_image_surface_get_height(target);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The mask covers only the path's device extents plus the blur's reach.
  double ex0, ey0, ex1, ey1;
  cairo_path_extents(cr, &ex0, &ey0, &ex1, &ey1);
  // All four corners are mapped, since under a rotation any of them can become the outermost one
  // in device space.
  double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
  for (double cx : {ex0 + dx, ex1 + dx})
    for (double cy : {ey0 + dy, ey1 + dy}) {
      double x = cx, y = cy;
      cairo_user_to_device(cr, &x, &y);
      bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
    }
  // Three passes of the blur plus 2 pixels to spare: radius 14 gives 3 * 7 + 2 = 23. A smaller
  // margin would cut the soft edge off in a straight line.
  const int reach = 3 * std::max(1, radius / 2) + 2;
  const int ox = std::max(0, static_cast<int>(std::floor(bx0)) - reach);
  const int oy = std::max(0, static_cast<int>(std::floor(by0)) - reach);
  // The box is cut to the target, so a shadow wholly outside it ends with a size of zero or less
  // and is skipped.
  const int mw = std::min(tw, static_cast<int>(std::ceil(bx1)) + reach) - ox;
  const int mh = std::min(th, static_cast<int>(std::ceil(by1)) + reach) - oy;
  if (mw > 0 && mh > 0) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
    cairo_t* mc = cairo_create(mask);
    // The last call acts on the path first: the offset is applied in user units, then the caller's
    // matrix, then the shift to the mask's corner in device pixels.
    cairo_translate(mc, -ox, -oy);
    cairo_transform(mc, &m);
    cairo_translate(mc, dx, dy);
    cairo_append_path(mc, path);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    BlurSurface(mask, radius);
    cairo_save(cr);
    // The mask is already in device pixels, so the caller's matrix must not be applied a second
    // time. The restore brings back both that matrix and the caller's source.
    cairo_identity_matrix(cr);
    SetColour(cr, rgb, alpha);
    cairo_mask_surface(cr, mask, ox, oy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
  }
  // The copy is in user coordinates, so it is put back only after the restore, under the matrix it
  // was taken with. The caller can then fill the same path over the shadow.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void DrawText(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h,
              const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The layout must be told that its context's font options changed, or it may keep measurements
  // made with the old ones.
  pango_layout_context_changed(layout);
  PangoFontDescription* desc = pango_font_description_from_string(
      style.serif ? "Noto Serif CJK SC, WenQuanYi Micro Hei, serif" : "WenQuanYi Micro Hei, Sans");
  // An absolute size is in device units, so the text does not depend on a resolution setting as
  // point sizes do.
  pango_font_description_set_absolute_size(desc, style.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
  // Breaks between words where possible and inside a word that is wider than the box by itself.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, style.align == Align::kLeft     ? PANGO_ALIGN_LEFT
                                     : style.align == Align::kRight  ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  SetColour(cr, style.colour, style.alpha);
  // The height is measured after wrapping. Text taller than the box sticks out equally at both
  // ends: 90 in a box of 70 starts 10 above it.
  cairo_move_to(cr, x, y + (h - th) / 2.0);
  pango_cairo_show_layout(cr, layout);
  // Clears the current point left by the move, which a later line or arc would connect to. A path
  // the caller had pending is dropped as well.
  cairo_new_path(cr);
  g_object_unref(layout);
}

}  // namespace assets
