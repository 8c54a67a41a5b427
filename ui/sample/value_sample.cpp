// The sample's second half: sliders at their ends and middle, knobs at
// several angles, the colour wheel, the dial, a pad with a picture under a
// selection frame, a text list, the caption strip with its File menu open,
// a drawer half open and every message box.
#include <cstdio>

#include "adjust/colour_space.h"
#include "imaging/fill.h"
#include "imaging/raster.h"
#include "ui/angle_dial.h"
#include "ui/caption_strip.h"
#include "ui/colour_wheel.h"
#include "ui/popup_panel.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "ui/preview_pad.h"
#include "ui/rotation_knob.h"
#include "ui/sample/sample_kit.h"
#include "ui/selection_frame.h"
#include "ui/slide_panel.h"
#include "ui/slider.h"
#include "ui/text_label.h"
#include "ui/text_list.h"

namespace uisample {

namespace {

using namespace ui;

// Captions outside the panel leave this argument out and get the default colour.
constexpr uint32_t kOnPanel = 0xE0F0F8;  // captions on the dark panel (colour word)
constexpr const char* kKnob[] = {"res\\tools\\knob.img", "res\\tools\\knobs.img",
                                 "res\\tools\\knobr.img", "res\\tools\\knobtit.img"};

// A picture with a transparent rim for the pad: warm and cool bands.
imaging::Raster* PadPicture(int w, int h) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  if (!r) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The modulo keeps the first argument below 360, while the second climbs with y. In a 200 by
      // 120 picture, x 100 and y 60 give (150 + 60) % 360 = 210 and 350 + 200 = 550.
      const uint32_t c = adjust::HlsToRgb((x * 300 / w + y) % 360, 350 + y * 400 / h, 700);
      uint8_t* p = r->pixel(x, y);
      p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
      // Distance to the nearest border, 0 on the outermost pixels.
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      // Alpha rises by 20 a pixel from the border: 0 at the edge, 100 five pixels in, 220 at
      // eleven, and full 255 from twelve on.
      p[3] = static_cast<uint8_t>(edge >= 12 ? 255 : edge * 20);
    }
  return r;
}
// Held at namespace scope because PreviewPad is handed only a bare pointer, and the picture has to
// outlast the function that builds the pad.
imaging::RasterPtr padPicture;

void Sliders(int left, int top) {
  Caption(left, top, "滑块 Slider 最小 / 中间 / 最大", 300, kOnPanel);
  for (int i = 0; i < 3; ++i) {
    const int y = top + 24 + i * 26;
    // The values come out as -50, 0 and 50, the two ends and the middle of the range.
    Keep(new Slider(SliderKind::kHorizontal, 10 + i, {left, y, left + 190, y + 18},
                    Skins().SliderThumb(), nullptr, i * 50 - 50, -50, 50, "", true));
  }
  for (int i = 0; i < 3; ++i) {
    const int x = left + 220 + i * 40;
    // Here the range is 0 to 10, so the three thumbs stand at 0, 5 and 10.
    Keep(new Slider(SliderKind::kVertical, 20 + i, {x, top + 24, x + 14, top + 124},
                    Skins().VScrollThumb(), nullptr, i * 5, 0, 10, "", true));
  }
  // This constructor takes two colours where the sliders above take a thumb image.
  Keep(new Slider(30, {left + 350, top + 24, left + 368, top + 124}, 0x9C7753, 0xEADFC8, 3, 0, 10,
                  "", false));
  Caption(left + 220, top + 126, "竖直 vertical", 120, kOnPanel);
  Caption(left + 340, top + 126, "滚动条 scroll bar", 140, kOnPanel);
}

void Knobs(int left, int top) {
  Caption(left, top, "旋钮 RotationKnob 0° 45° 135° 270°", 320, kOnPanel);
  const int angles[] = {0, 45, 135, 270};
  for (int i = 0; i < 4; ++i) {
    for (const char* k : kKnob) Need(k);
    // Neighbouring knobs stand 70 pixels apart, at left + 36, + 106, + 176 and + 246.
    auto* knob = Keep(new RotationKnob(40 + i, {left + 36 + i * 70, top + 60, 0, 0}, kKnob[0],
                                       kKnob[1], kKnob[2], kKnob[3], ""));
    knob->SetAngle(angles[i]);
  }
}

void WheelDialPad(int left, int top) {
  Caption(left, top, "色轮 ColourWheel", 200, kOnPanel);
  Keep(new ColourWheel({left, top + 22, left + 200, top + 222}, nullptr,
                       [] { return adjust::HlsToRgb(210, 600, 700); }));
  Caption(left + 240, top, "角度盘 AngleDial", 200, kOnPanel);
  Keep(new AngleDial(50, {left + 250, top + 30, left + 340, top + 120}, 45, 0x202020, 0xC0E0F0));
  Caption(left + 240, top + 140, "预览板 PreviewPad + 选框 SelectionFrame", 260, kOnPanel);
  // The picture must exist before its pointer goes to the pad below. If allocation fails the pad
  // receives null.
  padPicture.reset(PadPicture(200, 120));
  // 200 by 120, the same size as the picture.
  const base::Rect pad{left + 240, top + 162, left + 440, top + 282};
  Keep(new PreviewPad(9, pad, padPicture.get()));
  // The pad's rectangle doubles as the frame's limit, so the frame cannot be dragged off the
  // picture. It starts at 100 by 60, and corner drags keep that 5 : 3 shape.
  Keep(new SelectionFrame(51, {pad.left + 40, pad.top + 20, pad.left + 140, pad.top + 80}, pad));
}

std::unique_ptr<CaptionStrip> caption;
// Unlike the other controls the drawer stays out of the controls list; PaintOpenMenuAndDrawer
// paints it and then destroys it.
std::unique_ptr<SlidePanel> drawer;

}  // namespace

// The panel is kept first so that it lies behind the rows added after it.
void ValueControls(int left, int top) {
  // A dark dialog panel behind them, as the adjustment dialogs show them
  // (their numbers are white).
  Keep(new PopupPanel({left - 12, top - 8, left + 470, top + 560}, {}, 0x2F4B6E, 0x2F4B6E, 255,
                      kPanelPlain));
  Sliders(left, top);
  Knobs(left, top + 160);
  WheelDialPad(left, top + 280);
}

void ListsMenusAndDrawers(int top) {
  Caption(20, top, "文字列表 TextList", 200);
  auto* list = Keep(new TextList(3002, {20, top + 24, 220, top + 140}, 0x402A1A, 0xFFFFFF,
                                 0x4B78B5, 16));
  const char* printers[] = {"办公室打印机 Office", "照片打印机 Photo", "PDF 文件 File",
                            "彩色激光 Colour laser", "宽幅 Wide format", "标签 Labels",
                            "网络打印机 Network", "草稿 Draft"};
  for (const char* p : printers) list->AddItem(p);
  // The text must match one of the items added above, so the selection follows the loop.
  list->SelectByText("彩色激光 Colour laser");
  Caption(260, top, "标题条 CaptionStrip + 菜单 Menu", 300);
  caption = std::make_unique<CaptionStrip>(base::Rect{260, top + 24, 940, 0});
  // Ownership moves to the controls list and caption is left null, which is why the strip is later
  // looked up in that list.
  controls.emplace_back(caption.release());
  Caption(990, top, "抽屉 SlidePanel 半开 half open", 300);
  drawer = std::make_unique<SlidePanel>(base::Point{1000, top + 30}, true, kStripTop, 240, 200,
                                        14, 0xB08860);
  auto* label = new TextLabel(-1, {12, 30, 220, 50}, "抽屉里的控件 Controls inside", 14, 0xFFFFFF, 36);
  Control* kids[] = {label};
  drawer->SetChildren(kids, 1);
  const base::Rect strip = drawer->StripRect();
  // Simulates a press 20 pixels along and 5 down inside the drawer's strip to set it sliding.
  drawer->OnLButtonDown(nullptr, 0, platform::PackPoint(strip.left + 20, strip.top + 5));
  // Four ticks are delivered by hand instead of waiting for the real timer, which leaves the
  // drawer partway through its slide.
  for (int i = 0; i < 4; ++i) drawer->OnTimer(nullptr, kSlideTimer, 0);
}

void PaintOpenMenuAndDrawer(imaging::Raster* target) {
  // The list must not be empty, since back() is read unchecked. The loop then settles on the last
  // CaptionStrip in the list, wherever it stands.
  const auto* strip = dynamic_cast<CaptionStrip*>(controls.back().get());
  for (auto& c : controls)
    if (auto* s = dynamic_cast<CaptionStrip*>(c.get())) strip = s;
  if (strip && strip->menuBar()->count() > 0) {
    // An item's bounds are relative to the menu bar and the bar's to the strip, so two offsets are
    // needed. An item at 5 in a bar at 30 on a strip at 260 lies at 295.
    base::Rect title = strip->menuBar()->item(0)->bounds.Offset(strip->menuBar()->bounds.left,
                                                                strip->menuBar()->bounds.top);
    title = title.Offset(strip->bounds.left, strip->bounds.top);
    ShowMenu({title.left, title.bottom}, kFileMenu);
    if (Menu* menu = OpenMenu()) menu->MoveHighlight(1);
    // The menu has to be painted while it is still open, so CloseMenu comes after.
    PaintMenus(target, kScreen);
    CloseMenu();
  }
  if (drawer) drawer->Paint(target, drawer->bounds.origin(), kScreen);
  // A second call finds no drawer and skips it.
  drawer.reset();
}

void MessageBoxes(imaging::Raster* target, int top, SampleScreen* screen) {
  Caption(20, top, "提示框 MessageBox 是/否, 是/否/取消, 确定, 每日提示 tip", 500);
  const int types[] = {kBoxYesNo, kBoxYesNoCancel, kBoxOk, kBoxTip};
  const char* texts[] = {"要保存对当前图片的修改吗？", "关闭之前保存这张照片吗？",
                         "请先打开一张照片。", ""};
  // Stands in for the real nested loop: it paints the box once, closes it and returns, so no user
  // input is awaited. It must be installed before the first ShowMessageBox.
  SetModalLoop([target](const std::function<bool()>&) {
    PaintMessageBox(target, kScreen);
    CloseMessageBox();
    return true;
  });
  for (int i = 0; i < 4; ++i) {
    // The reported screen is shrunk to one box-sized cell at a time, so the boxes line up with
    // left edges at 20, 380, 740 and 1100.
    screen->screen = base::Rect::Sized(20 + i * 360, top + 24, kBoxWidth, kBoxHeight);
    ShowMessageBox(i == 2 ? "警告" : "提醒", texts[i], types[i]);
  }
  // The loop holds the target pointer, so it is removed before the caller can let the raster go.
  SetModalLoop(nullptr);
  screen->screen = kScreen;
}

}  // namespace uisample
