/*
 * Computes print preview rectangles without keeping any state. Paper size and resolution give the
 * page in device pixels, the page gives the sheet on the screen, and the two together define the
 * mapping in both directions. Empty pages or pictures give empty results or the plain free area.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <cstdint>

namespace output {

namespace {

// The product is formed in 64 bits before dividing, so large page sizes do not overflow.
int Scale(int64_t value, int64_t numerator, int64_t denominator) {
  return denominator == 0 ? 0 : static_cast<int>(value * numerator / denominator);
}

}  // namespace

PageSize PageForResolution(double widthPoints, double heightPoints, int dpiX, int dpiY) {
  if (widthPoints <= 0 || heightPoints <= 0 || dpiX <= 0 || dpiY <= 0) return {};
  // Adding 0.5 rounds to the nearest pixel: 595 points at 300 dpi is 2479.17, giving 2479.
  return {static_cast<int>(widthPoints * dpiX / 72.0 + 0.5),
          static_cast<int>(heightPoints * dpiY / 72.0 + 0.5)};
}

base::Rect InitialPrintRect(base::Size picture, PageSize page) {
  if (picture.width <= 0 || picture.height <= 0 || page.empty()) return {};
  const int w = page.width, h = page.height;
  // Full height is tried first. A 3000 x 2000 picture on a 2400 x 3300 page would need width 4950,
  // so it takes the full width instead, with height 1600 and top 850.
  int d = Scale(h, picture.width, picture.height);
  if (d < w) return base::Rect::Sized((w - d) / 2, 0, d, h);
  d = Scale(w, picture.height, picture.width);
  return base::Rect::Sized(0, (h - d) / 2, w, d);
}

base::Rect PaperRect(const base::Rect& screen, PageSize page) {
  base::Rect paper{screen.left + 5, screen.top + 65, screen.right - 5, screen.bottom - 5};
  if (page.empty()) return paper;
  const int available = screen.width() - 10;
  // Margins take 10 pixels across and 70 down; g is the sheet's width at full free height.
  const int g = Scale(page.width, screen.height() - 70, page.height);
  if (available < g) {
    const int height = Scale(page.height, available, page.width);
    paper.top = screen.top + (screen.height() - height - 70) / 2 + 65;
    paper.bottom = paper.top + height;
  } else {
    paper.left = screen.left + (available - g) / 2 + 5;
    paper.right = paper.left + g;
  }
  return paper;
}

base::Rect PageToScreen(const base::Rect& r, const base::Rect& paper, PageSize page) {
  auto x = [&](int v) { return paper.left + Scale(paper.width(), v, page.width); };
  auto y = [&](int v) { return paper.top + Scale(paper.height(), v, page.height); };
  return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

base::Rect ScreenToPage(const base::Rect& r, const base::Rect& paper, PageSize page) {
  auto x = [&](int v) { return Scale(v - paper.left, page.width, paper.width()); };
  auto y = [&](int v) { return Scale(v - paper.top, page.height, paper.height()); };
  return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

base::Rect KeepOnPaper(const base::Rect& rect, const base::Rect& paper) {
  base::Rect r = rect;
  if (r.left < paper.left) {
    r.right += paper.left - r.left;
    r.left = paper.left;
  }
  if (r.top < paper.top) {
    r.bottom += paper.top - r.top;
    r.top = paper.top;
  }
  // Cutting comes after the shifts, so a rectangle moved in from the left or top keeps its size if
  // it fits.
  r.right = std::min(r.right, paper.right);
  r.bottom = std::min(r.bottom, paper.bottom);
  // A rectangle pushed off the far side keeps at least one pixel on the paper.
  r.left = std::min(r.left, paper.right - 1);
  r.top = std::min(r.top, paper.bottom - 1);
  // On paper from 0 to 100, a span of 150 to 200 becomes 99 to 100.
  r.right = std::max(r.right, r.left + 1);
  r.bottom = std::max(r.bottom, r.top + 1);
  return r;
}

base::Rect CarryPrintRect(const base::Rect& printRect, const base::Rect& oldPaper, PageSize oldPage,
                          const base::Rect& newPaper, PageSize newPage) {
  const base::Rect onScreen = KeepOnPaper(PageToScreen(printRect, oldPaper, oldPage), newPaper);
  return ScreenToPage(onScreen, newPaper, newPage);
}

}  // namespace output
