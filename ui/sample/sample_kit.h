// What the sample's two halves share: the screen it is drawn for, the
// controls kept until the end, captions, and the record of missing skins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imaging/raster.h"
#include "ui/control.h"

namespace uisample {

constexpr int kWidth = 1480, kHeight = 1640;
constexpr base::Rect kScreen{0, 0, kWidth, kHeight};
constexpr int kColumn = 990;     // left edge of the value controls
constexpr int kLowerBand = 820;  // top of the list, menu and drawer band
constexpr int kBoxBand = 1370;   // top of the message boxes

struct SampleScreen : ui::Compositor {
  base::Point pointer;
  base::Rect screen = kScreen;
  base::Rect ScreenRect() override { return screen; }
  base::Point LastPointer() override { return pointer; }
};

extern std::vector<std::unique_ptr<ui::Control>> controls;
extern std::vector<std::string> missing;

// Records relative when the skin file is missing.
void Need(const std::string& relative);
template <typename T>
T* Keep(T* c) {
  controls.emplace_back(c);
  return c;
}
void Caption(int x, int y, const std::string& text, int w = 150, uint32_t colour = 0x303030);

// The second half of the toolkit (value_sample.cpp).
void ValueControls(int left, int top);
void ListsMenusAndDrawers(int top);
// Painted after the kept controls: the open File menu and the sliding drawer.
void PaintOpenMenuAndDrawer(imaging::Raster* target);
// Every message box type, each centred in its own slot of the band.
void MessageBoxes(imaging::Raster* target, int top, SampleScreen* screen);

}  // namespace uisample
