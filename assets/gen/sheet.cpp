/*
 * Collects the .img pictures it can read below the res folder and draws them, labelled and sorted
 * by name, in rows on one PNG. Layout and drawing are separate passes over the same items: the
 * first stores each position and so finds the sheet's height, which the canvas needs before the
 * second can draw.
 */
#include "assets/gen/sheet.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/style.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"

namespace assets {

namespace {

struct Item {
  std::string name;
  imaging::RasterPtr image;
  double x = 0, y = 0;
};

// A cairo surface holding the raster's pixels (premultiplied).
cairo_surface_t* ToSurface(const imaging::Raster* r) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r->width, r->height);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r->height; ++y) {
    uint32_t* dst = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < r->width; ++x) {
      const uint32_t p = imaging::GetMyPixel(r, x, y);
      const uint32_t a = p >> 24;
      // Cairo expects colours already multiplied by alpha. Adding 127 rounds to the nearest value:
      // 200 at alpha 128 gives 25727 / 255 = 100.
      auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
      dst[x] = a << 24 | pm((p >> 16) & 255) << 16 | pm((p >> 8) & 255) << 8 | pm(p & 255);
    }
  }
  // The pixels were written behind cairo's back, so it must be told before it uses the surface.
  cairo_surface_mark_dirty(s);
  return s;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Tiles may overrun the area and the clip trims them: a height of 20 takes three rows, the last
  // cut to 4 px.
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      SetColour(cr, (i + j) % 2 ? 0xBDBDBD : 0xF2F2F2);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::string& share, const std::string& pngPath) {
  namespace fs = std::filesystem;
  std::vector<Item> items;
  std::error_code ec;
  // With an error code a missing folder ends the loop instead of throwing; the list stays empty
  // and the call returns false.
  for (auto it = fs::recursive_directory_iterator(fs::path(share) / "res", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".img") continue;
    Item item;
    item.name = fs::relative(it->path(), share).string();
    item.image.reset(imaging::NU_GetBITMAPFile(it->path().c_str()));
    if (item.image) items.push_back(std::move(item));
  }
  if (items.empty()) return false;
  // Directory order is unspecified, so sorting keeps the layout stable between runs.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
  const double kMaxWidth = 1600, kPad = 10, kLabel = 16;
  double x = kPad, y = kPad, rowHeight = 0;
  for (Item& it : items) {
    const double w = std::max<double>(it.image->width, 130);
    // The second test stops a picture wider than the sheet from wrapping when its row is still
    // empty.
    if (x + w > kMaxWidth && x > kPad) {
      x = kPad;
      y += rowHeight + kPad;
      rowHeight = 0;
    }
    it.x = x;
    it.y = y;
    x += w + kPad;
    rowHeight = std::max(rowHeight, it.image->height + kLabel);
  }
  const int height = static_cast<int>(y + rowHeight + kPad);
  Canvas sheet(static_cast<int>(kMaxWidth + kPad), height);
  cairo_t* cr = sheet.cr();
  SetColour(cr, 0xFFFFFF);
  cairo_paint(cr);
  TextStyle label;
  label.pixelSize = 10;
  label.colour = 0x333333;
  label.align = Align::kLeft;
  for (const Item& it : items) {
    const double w = it.image->width, h = it.image->height;
    Checker(cr, it.x, it.y + kLabel, w, h);
    cairo_surface_t* s = ToSurface(it.image.get());
    cairo_set_source_surface(cr, s, it.x, it.y + kLabel);
    cairo_paint(cr);
    // The context still holds its own reference as the current source.
    cairo_surface_destroy(s);
    DrawText(cr, it.name + " " + std::to_string(int(w)) + "×" + std::to_string(int(h)), it.x, it.y,
             std::max(w, 130.0), kLabel, label);
  }
  return EnsureParent(pngPath) &&
         cairo_surface_write_to_png(sheet.surface(), pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace assets
