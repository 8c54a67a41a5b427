#include "picture/compose_bands.h"

#include "imaging/parallel.h"

namespace picture {

namespace {

constexpr int kBandRows = 64;

void inBands(const base::Rect& area, const std::function<void(base::Rect)>& compose) {
  par::ForBands(area.height(), kBandRows, [&](int y0, int y1) {
    compose({area.left, area.top + y0, area.right, area.top + y1});
  });
}

}  // namespace

void ComposeGroupInBands(Picture* p, const base::Rect* rect) {
  // Without a photo the hint image is drawn, which its source may load on
  // first use: that stays on the calling thread.
  const Layer* photo = LayerAt(p, 1);
  if (!p || !p->groupRaster || !photo || !photo->displayed) return ComposeGroup(p, rect);
  const imaging::Raster* g = p->groupRaster.get();
  const base::Rect whole = base::Rect::Sized(p->groupX, p->groupY, g->width, g->height);
  const base::Rect area = rect ? whole.Intersect(*rect) : whole;
  if (area.empty()) return;
  inBands(area, [&](base::Rect band) { ComposeGroup(p, &band); });
}

void ComposeCanvasInBands(Picture* p, base::Rect* rect) {
  if (!p || !p->groupRaster || !p->composite || !rect) return ComposeCanvas(p, rect);
  const base::Rect area = base::Rect{0, 0, p->width, p->height}.Intersect(*rect);
  if (area.empty()) return;
  inBands(area, [&](base::Rect band) { ComposeCanvas(p, &band); });
  *rect = rect->Union(GroupBounds(p));
}

}  // namespace picture
