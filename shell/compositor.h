// The screen compositor: the 24-bit back buffer of the main window's client
// area, rebuilt rectangle by rectangle from the desk background and the
// screen modes in their painting order (ui/screen_mode.h), the hint and
// progress overlay and the window border, and copied to the window under the
// screen lock.
#pragma once

#include <functional>

#include "imaging/raster.h"
#include "platform/message.h"
#include "ui/control.h"
#include "ui/services.h"
#include "wall/desk_background.h"

namespace picture {
class FramingSession;
}  // namespace picture

namespace shell {

using LayerPainter = std::function<void(imaging::Raster* target, const base::Rect& dirty)>;

// Border colours (colour words), one-pixel lines inside the client edge.
constexpr uint32_t kBorderOuterLight = 0xE6CBBC;
constexpr uint32_t kBorderOuterDark = 0x9C6E40;
constexpr uint32_t kBorderMiddle = 0xC89A79;
constexpr uint32_t kBorderCorner = 0x803720;
constexpr int kBorderCornerLength = 10;

class ScreenCompositor : public ui::Compositor {
 public:
  // framing (may be null) takes the client size as the canvas size of new
  // framed pictures.
  explicit ScreenCompositor(wall::DeskBackground* desk, picture::FramingSession* framing = nullptr)
      : desk_(desk), framing_(framing) {}

  // Recreates the back buffer at the client size, places the desk again and
  // tells framing the new client size.
  bool SetClientSize(int width, int height);
  void SetWindow(platform::WindowId window) { window_ = window; }
  platform::WindowId window() const { return window_; }
  const imaging::Raster* backBuffer() const { return back_.get(); }

  // Drawn last, over the modes (hint bubble, progress display).
  void SetOverlay(LayerPainter painter) { overlay_ = std::move(painter); }

  // Rebuilds the back buffer inside rect (none: all of it), clipped to the
  // client area; returns the clipped rectangle.
  base::Rect RefreshRect(const base::Rect* rect = nullptr);
  // Copies rect (clipped; none: all) to the window; false when skipped.
  bool Present(const base::Rect* rect = nullptr);
  // RefreshRect and Present of the four edge strips of rect.
  void RefreshEdges(const base::Rect& rect, int thickness);

  // ui::Compositor
  base::Rect ScreenRect() override;
  void Recompose(const base::Rect& rect) override;
  base::Point LastPointer() override { return lastPointer_; }
  ui::WindowHandle MainWindow() override;
  void SetLastPointer(base::Point p) { lastPointer_ = p; }

 private:
  void DrawBorder(const base::Rect& clip);

  wall::DeskBackground* desk_;
  picture::FramingSession* framing_;
  imaging::RasterPtr back_;
  platform::WindowId window_ = platform::kNoWindow;
  LayerPainter overlay_;
  base::Point lastPointer_;
};

}  // namespace shell
