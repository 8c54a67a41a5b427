/*
 * Screen content is built in an off-screen buffer and copied to the window as a separate step.
 * RefreshRect repaints a clipped rectangle from the bottom layer to the top and returns what it
 * covered; Present copies a rectangle out. Recompose and RefreshEdges chain the two by passing
 * that returned rectangle on. SetClientSize must succeed once first, because without a buffer
 * ScreenRect is empty and both steps stop early.
 */
#include "shell/compositor.h"

#include <algorithm>

#include "imaging/fill.h"
#include "picture/framing_session.h"
#include "platform/platform.h"
#include "ui/screen_mode.h"

namespace shell {

namespace {

// A horizontal or vertical run in a colour word, clipped.
void Run(imaging::Raster* target, const base::Rect& line, uint32_t colour, const base::Rect& clip) {
  base::Rect r = line.Intersect(clip);
  if (r.empty()) return;
  // A colour word keeps red in its low byte, while the fill is given red in bits 16 to 23. So
  // 0xE6CBBC splits into red BC, green CB, blue E6 and goes out as 0xBCCBE6.
  uint32_t red = colour & 255, green = (colour >> 8) & 255, blue = (colour >> 16) & 255;
  imaging::BlockSet(target, r.left, r.top, r.width(), r.height(),
                    (red << 16) | (green << 8) | blue);
}

void Frame(imaging::Raster* target, const base::Rect& r, uint32_t colour, const base::Rect& clip) {
  // The insets of DrawBorder can turn inside out on a tiny client area; such a frame is skipped.
  if (r.empty()) return;
  Run(target, {r.left, r.top, r.right, r.top + 1}, colour, clip);
  Run(target, {r.left, r.bottom - 1, r.right, r.bottom}, colour, clip);
  Run(target, {r.left, r.top, r.left + 1, r.bottom}, colour, clip);
  Run(target, {r.right - 1, r.top, r.right, r.bottom}, colour, clip);
}

}  // namespace

bool ScreenCompositor::SetClientSize(int width, int height) {
  if (!imaging::RasterSizeAllowed(width, height)) return false;
  // The new buffer is complete before the old one is given up, so a failed allocation leaves the
  // old picture, desk and framing sizes in force.
  imaging::RasterPtr next(imaging::NewRGBPic(width, height));
  if (!next) return false;
  back_ = std::move(next);
  if (desk_) desk_->SetDeskSize(width, height);
  if (framing_) framing_->SetClientSize(width, height);
  return true;
}

base::Rect ScreenCompositor::ScreenRect() {
  if (!back_) return {};
  return {0, 0, back_->width, back_->height};
}

base::Rect ScreenCompositor::RefreshRect(const base::Rect* rect) {
  base::Rect client = ScreenRect();
  base::Rect r = rect ? rect->Intersect(client) : client;
  // This also covers the missing buffer, so target is not null below.
  if (r.empty()) return {};
  imaging::Raster* target = back_.get();
  auto paint = [&](ui::ScreenMode* mode) {
    mode->Paint(target, r);
    mode->objects().Paint(target, r);
  };
  // Wallpaper mode replaces the whole stack: no desk, overlay or border is drawn with it.
  if (ui::ScreenMode* wall = ui::ActiveMode(ui::ModeSlot::kWallpaper)) {
    paint(wall);
    return r;
  }
  if (desk_) desk_->Draw(target, r);
  ui::ScreenMode* preview = ui::ActiveMode(ui::ModeSlot::kPrintPreview);
  ui::ScreenMode* main = ui::ActiveMode(ui::ModeSlot::kMainScreen);
  if (preview)
    paint(preview);
  else if (main)
    main->Paint(target, r);
  // The main screen's controls lie below every panel, menu and box, as input
  // reaches them after those.
  if (main) main->objects().Paint(target, r);
  // Painted in this order, a message box ends up above a menu, and a menu above a panel.
  for (ui::ModeSlot slot : {ui::ModeSlot::kDialogPanel, ui::ModeSlot::kPopupMenu,
                            ui::ModeSlot::kMessageBox})
    if (ui::ScreenMode* mode = ui::ActiveMode(slot)) paint(mode);
  if (overlay_) overlay_(target, r);
  if (!preview) DrawBorder(r);
  return r;
}

void ScreenCompositor::DrawBorder(const base::Rect& clip) {
  imaging::Raster* t = back_.get();
  // The lines are laid out from the full client area and only then clipped, so a partial refresh
  // reproduces the same border pixels.
  base::Rect c = ScreenRect();
  Frame(t, c, kBorderOuterLight, clip);
  Frame(t, {c.left + 1, c.top + 1, c.right - 1, c.bottom - 1}, kBorderOuterDark, clip);
  Frame(t, {c.left + 2, c.top + 2, c.right - 2, c.bottom - 2}, kBorderMiddle, clip);
  // On a client area 6 pixels wide the corner marks shrink to 6, so they cannot run past the
  // opposite edge.
  const int n = std::min({kBorderCornerLength, c.width(), c.height()});
  const int l = c.left, tp = c.top, r = c.right, b = c.bottom;
  Run(t, {l, tp, l + n, tp + 1}, kBorderCorner, clip);
  Run(t, {l, tp, l + 1, tp + n}, kBorderCorner, clip);
  Run(t, {r - n, tp, r, tp + 1}, kBorderCorner, clip);
  Run(t, {r - 1, tp, r, tp + n}, kBorderCorner, clip);
  Run(t, {l, b - 1, l + n, b}, kBorderCorner, clip);
  Run(t, {l, b - n, l + 1, b}, kBorderCorner, clip);
  Run(t, {r - n, b - 1, r, b}, kBorderCorner, clip);
  Run(t, {r - 1, b - n, r, b}, kBorderCorner, clip);
}

bool ScreenCompositor::Present(const base::Rect* rect) {
  if (!back_ || window_ == platform::kNoWindow) return false;
  base::Rect r = rect ? rect->Intersect(ScreenRect()) : ScreenRect();
  if (r.empty()) return false;
  return platform::Present(window_, *back_, &r);
}

void ScreenCompositor::RefreshEdges(const base::Rect& rect, int thickness) {
  // A thickness of zero or less still refreshes a one-pixel strip.
  const int t = std::max(1, thickness);
  const base::Rect strips[4] = {{rect.left, rect.top, rect.right, rect.top + t},
                              {rect.left, rect.bottom - t, rect.right, rect.bottom},
                              {rect.left, rect.top, rect.left + t, rect.bottom},
                              {rect.right - t, rect.top, rect.right, rect.bottom}};
  // Each strip is rebuilt and presented by itself, which leaves the interior of rect untouched.
  for (const base::Rect& s : strips) {
    base::Rect done = RefreshRect(&s);
    if (!done.empty()) Present(&done);
  }
}

void ScreenCompositor::Recompose(const base::Rect& rect) {
  base::Rect done = RefreshRect(&rect);
  if (!done.empty()) Present(&done);
}

ui::WindowHandle ScreenCompositor::MainWindow() {
  return reinterpret_cast<ui::WindowHandle>(static_cast<uintptr_t>(window_));
}

}  // namespace shell
