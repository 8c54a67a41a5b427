// Drawing of decorative frames: geometry of the opening, the moulding and
// motif painters, and the finishing step that cuts the soft-edged opening.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "assets/gen/canvas.h"

namespace assets {

enum class Opening { kRect, kRounded, kOval, kHeart, kArch };

struct FrameGeom {
  double w, h;               // image size
  double ox, oy, ow, oh;     // bounding box of the opening
  Opening shape;
};

// A deterministic generator for scattered motifs (same seed, same picture).
class Scatter {
 public:
  explicit Scatter(const std::string& seed);
  double Next();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

void OpeningPath(cairo_t* cr, const FrameGeom& g, double grow = 0);
// Clears the opening with a soft edge (soft px) and shades the frame near it.
void CutOpening(Canvas& c, const FrameGeom& g, int soft, double shade);

// Concentric bevelled bands from the outer edge inwards; each band has a
// width in pixels and a light and a dark colour (lit from the top left).
struct Band {
  double width;
  uint32_t light;
  uint32_t dark;
};
void Moulding(cairo_t* cr, const FrameGeom& g, const Band* bands, int count);
// Wood grain running along each side of the ring between inset a and b.
void WoodRing(cairo_t* cr, const FrameGeom& g, double a, double b, uint32_t base,
              uint32_t grain, const std::string& seed);

void HeartPath(cairo_t* cr, double cx, double cy, double size);
void FlowerShape(cairo_t* cr, double cx, double cy, double r, int petals, uint32_t petal,
                 uint32_t centre, double turn);
void StarPath(cairo_t* cr, double cx, double cy, double r, int points, double inner);
void Leaf(cairo_t* cr, double x, double y, double len, double angle, uint32_t colour);
void Snowflake(cairo_t* cr, double cx, double cy, double r, uint32_t colour);
void Balloon(cairo_t* cr, double cx, double cy, double r, uint32_t colour);
// Fills the whole canvas with a paper-like tint and fine speckle.
void PaperFill(cairo_t* cr, const FrameGeom& g, uint32_t colour, const std::string& seed);

}  // namespace assets
