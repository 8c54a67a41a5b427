// Renders every toolkit control in each of its looks over the desk pattern,
// drawn from the skins in the resource folder, into one PNG for review.
//   lumenta-ui-sample OUT.png
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/blit.h"
#include "imaging/bmp_file.h"
#include "imaging/fill.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/colour_swatch.h"
#include "ui/hint.h"
#include "ui/menu.h"
#include "ui/progress.h"
#include "ui/text_label.h"
#include "ui/text_render.h"
#include "ui/sample/sample_kit.h"

namespace uisample {

// Owns what Keep is given. main paints in the order of creation, so a later control covers an
// earlier one where they overlap.
std::vector<std::unique_ptr<ui::Control>> controls;
// One entry is enough to make main return 1, though the picture is still drawn and written.
std::vector<std::string> missing;

// Does not filter duplicates: a file asked for twice is listed twice.
void Need(const std::string& relative) {
  if (!base::FileExists(ui::SkinPath(base::ProgramFolder(), relative))) missing.push_back(relative);
}

// The caption is a kept control like the others, so it appears only when main paints them, not at
// this call.
void Caption(int x, int y, const std::string& text, int w, uint32_t colour) {
  Keep(new ui::TextLabel(-1, {x, y, x + w, y + 18}, text, 12, colour, 36));
}

}  // namespace uisample

namespace {

using namespace ui;
using namespace uisample;

// A menu-style text button: its text as the normal look, halos around it.
struct SampleTextButton : TextButton {
  // Control is a virtual base, so this most derived type has to initialise it itself.
  SampleTextButton(int id, base::Rect r, const std::string& text)
      : Control(r), TextButton(id, r, nullptr, nullptr, nullptr, "", text) {
    AdoptTextImage(RenderText(text, r.width(), r.height(), ToolkitFont(14), 0x202020, 37));
  }
};

// Drives a control into a look: 0 normal, 1 hover, 2 pressed, 3 disabled.
void Drive(Control* c, int look) {
  // The centre of the control, in the packed form the mouse methods take, so the simulated pointer
  // falls inside it.
  uint32_t at = platform::PackPoint(c->bounds.left + c->bounds.width() / 2,
                                    c->bounds.top + c->bounds.height() / 2);
  if (look == 1 || look == 2) {
    c->OnMouseMove(nullptr, 0, at);
    c->OnMouseMove(nullptr, 0, at);
  }
  // The pressed look is reached through hover, as with a real pointer: the moves above run for
  // look 2 as well.
  if (look == 2) c->OnLButtonDown(nullptr, 0, at);
  if (look == 3) c->enabled = 0;
  // Drops a hint the simulated moves may have raised, so none is left over from the driven
  // controls.
  HideHint();
}

const char* kLookNames[] = {"常态 normal", "悬停 hover", "按下 pressed", "禁用 disabled"};

// Draws one row per skin set and one column per look. An empty path means the set has no such
// image.
void ImageButtons(int top) {
  struct Skin3 {
    const char *normal, *pressed, *hover;
    int w, h;
  } sets[] = {
      {"res\\tools\\msgyes.img", "res\\tools\\msgyesd.img", "", 54, 28},
      {"res\\tools\\brtctr.img", "", "res\\tools\\brtctrs.img", 25, 25},
      {"res\\tools\\printer.img", "res\\tools\\printerd.img", "", 60, 50},
      {"res\\tools\\panelok.img", "", "res\\tools\\paneloks.img", 48, 50},
  };
  Caption(20, top, "图像按钮 ImageButton", 200);
  for (int look = 0; look < 4; ++look) Caption(230 + look * 170, top, kLookNames[look]);
  int y = top + 24;
  for (const Skin3& s : sets) {
    // Checked once per set, outside the loop over the looks, so a missing file is not recorded
    // four times.
    for (const char* p : {s.normal, s.pressed, s.hover})
      if (*p) Need(p);
    for (int look = 0; look < 4; ++look) {
      int x = 250 + look * 170;
      auto* b = Keep(new ImageButton(100, {x, y, x + s.w, y + s.h}, s.normal, s.pressed, s.hover,
                                     "提示", false));
      Drive(b, look);
    }
    // Rows follow the height of their images: with top 50 they start at 74, 110, 143 and 201, and
    // the last ends at 251, above the text buttons at 270.
    y += s.h + 8;
  }
}

void TextButtons(int top) {
  Caption(20, top, "文字按钮 TextButton", 200);
  for (int look = 0; look < 4; ++look) {
    int x = 240 + look * 170;
    auto* b = Keep(new SampleTextButton(200, {x, top + 20, x + 110, top + 44}, "打开 Open"));
    Drive(b, look);
  }
}

void Boxes(int top) {
  Caption(20, top, "复选框 CheckBox", 200);
  Need("res\\tools\\chkbox.img");
  Need("res\\tools\\chkboxd.img");
  const char* names[] = {"关 off", "开 on", "禁用关 off", "禁用开 on"};
  // The index holds both properties: its lowest bit is the checked state and 2 or more means
  // disabled, so 3 is checked and disabled, matching names.
  for (int i = 0; i < 4; ++i) {
    int x = 250 + i * 170;
    auto* box = Keep(new CheckBox(300, i % 2, {x, top, x + 20, top + 20}, "res\\tools\\chkbox.img",
                                  "res\\tools\\chkboxd.img", ""));
    if (i >= 2) box->enabled = 0;
    Caption(x + 26, top + 1, names[i], 120);
  }
  Caption(20, top + 40, "单选组 RadioGroup", 200);
  Need("res\\tools\\radio.img");
  Need("res\\tools\\radioc.img");
  const RadioItem items[] = {{"小 small", 310, {250, top + 40, 270, top + 60}},
                             {"中 medium", 311, {420, top + 40, 440, top + 60}},
                             {"大 large", 312, {590, top + 40, 610, top + 60}}};
  Keep(new RadioGroup({}, 1, "res\\tools\\radio.img", "res\\tools\\radioc.img", items, 3));
  // Captions take their place from the button rectangles, 6 pixels to the right: the first starts
  // at 276.
  for (const RadioItem& item : items) Caption(item.rect.right + 6, item.rect.top + 1, item.text, 100);
}

void LabelsAndSwatches(int top) {
  Caption(20, top, "文字标签 TextLabel", 200);
  Keep(new TextLabel(-1, {250, top - 4, 520, top + 22}, "相框与照片墙 Photo frames", 18, 0x8B3A10, 36));
  Keep(new TextLabel(-1, {560, top - 12, 800, top + 40},
                     "自动换行的中文与 Latin mixed text wraps inside its box", 14, 0x205020, 16));
  Caption(20, top + 50, "颜色块 ColourSwatch", 200);
  const uint32_t colours[] = {0x0000FF, 0x00C000, 0xFF6000, 0x30C0F0};
  for (int i = 0; i < 4; ++i) {
    int x = 250 + i * 170;
    auto* s = Keep(new ColourSwatch(400, {x, top + 48, x + 48, top + 72}, colours[i]));
    // The fourth swatch shows the disabled look.
    if (i == 3) s->enabled = 0;
  }
}

// Makes the raster everything else is painted on; the caller owns it. Without the pattern file it
// falls back to a plain fill and records the file, so the sample can still be drawn.
imaging::RasterPtr Desk() {
  imaging::RasterPtr screen(imaging::NewRGBPic(kWidth, kHeight));
  imaging::RasterPtr pattern(
      imaging::NU_GetBITMAPFile(SkinPath(base::ProgramFolder(), "pattern\\backg.pcy").c_str()));
  if (pattern) {
    imaging::BlockTile(screen.get(), 0, 0, kWidth, kHeight, pattern.get(), 0, 0, 255);
  } else {
    missing.push_back("pattern\\backg.pcy");
    imaging::BlockSet(screen.get(), 0, 0, kWidth, kHeight, 0xFFE9DFCB);
  }
  return screen;
}

// Encodes the whole PNG in memory first, so the target path is touched only after the encoding has
// succeeded.
bool WritePng(const imaging::Raster* r, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r->width, r->height);
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint8_t* p = r->pixel(x, y);
      // Rows are found by cairo's stride, not the raster's. At 1480 pixels of 4 bytes the stride
      // is at least 5920; with exactly that, pixel (2, 1) lies at 5928. The cast keeps the product
      // out of int range limits.
      uint8_t* q = data + static_cast<size_t>(y) * stride + x * 4;
      // RGB24 keeps each pixel in a 32-bit word, blue lowest, so on a little-endian machine the
      // bytes run blue, green, red, unused. The raster's bytes are copied in that same order.
      q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
    }
  // cairo has to be told that the pixels were changed behind its back before it reads the surface
  // again.
  cairo_surface_mark_dirty(s);
  std::vector<uint8_t> bytes;
  // A lambda without captures converts to the plain function pointer cairo wants, so the vector
  // travels through closure. cairo may call it many times, and each call appends.
  auto sink = [](void* closure, const unsigned char* d, unsigned int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), d, d + n);
    return CAIRO_STATUS_SUCCESS;
  };
  bool ok = cairo_surface_write_to_png_stream(s, sink, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok && base::WriteFileAtomic(path, bytes);
}

}  // namespace

// Returns 2 for wrong usage, 1 when the PNG cannot be written or a skin is missing, otherwise 0.
// Services and skins come first because building and driving the controls relies on them; painting
// follows once the controls exist.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumenta-ui-sample OUT.png\n");
    return 2;
  }
  SampleScreen screen;
  // The position LastPointer answers with, just right of the hint caption, which spans x 20 to 220
  // at y 620.
  screen.pointer = {250, 610};
  InstallServices({nullptr, &screen, nullptr, nullptr, nullptr, nullptr, nullptr});
  Skins().Load(base::ProgramFolder());
  // Walks the enum by number, so its values must run from 0 without gaps up to kCount.
  for (int i = 0; i < static_cast<int>(Skin::kCount); ++i)
    if (!Skins().Get(static_cast<Skin>(i))) missing.push_back(SkinFile(static_cast<Skin>(i)));

  imaging::RasterPtr target = Desk();
  DrawThreeSlice(target.get(), {0, 0, kWidth, 30}, Skins().HorizontalBar(), kScreen);
  Keep(new TextLabel(-1, {16, 4, 600, 26}, "界面控件样张 Toolkit sample", 16, kMenuTextColour, 36));
  const SkinImage *close = nullptr, *closeHover = nullptr;
  Skins().Close(&close, &closeHover);
  Keep(new ImageButton(1, {kWidth - 60, 3, kWidth - 36, 27}, close, nullptr, nullptr, "", false));
  // The hover image is given as the normal one, which shows that look without driving the button.
  Keep(new ImageButton(1, {kWidth - 30, 3, kWidth - 6, 27}, closeHover, nullptr, nullptr, "", false));

  ImageButtons(50);
  TextButtons(270);
  Boxes(340);
  LabelsAndSwatches(450);
  Caption(20, 573, "进度条 Progress 60%", 200);
  Caption(20, 620, "提示气泡 HintBubble", 200);

  ValueControls(kColumn, 50);
  ListsMenusAndDrawers(kLowerBand);
  for (auto& c : controls) c->Paint(target.get(), {c->bounds.left, c->bounds.top}, kScreen);
  // Comes after the loop so that the open menu and the drawer lie over the kept controls.
  PaintOpenMenuAndDrawer(target.get());
  MessageBoxes(target.get(), kBoxBand, &screen);
  ProgressDisplay& bar = Progress();
  // A made-up smaller screen puts the bar beside its caption: the top is 618 - 48 = 570, and a
  // fill skin 320 wide gives a left edge of (960 - 320) / 2 = 320.
  bar.SetUp({0, 0, 960, 618}, Skins());  // the bar lands at (320, 570)
  bar.Show(true);
  // Has to follow Show, which sets the percentage back to 0.
  bar.Set(60);
  bar.Paint(target.get(), kScreen);
  ShowHint("把鼠标停在按钮上会显示提示。Hints appear after a short rest.");
  PaintHint(target.get(), kScreen);
  HideHint();

  // The close buttons were built from images obtained from Skins(), so the controls go before
  // those skins are freed.
  controls.clear();
  Skins().Free();
  for (const std::string& m : missing) std::fprintf(stderr, "missing skin: %s\n", m.c_str());
  if (!WritePng(target.get(), argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("ui sample: %s\n", argv[1]);
  return missing.empty() ? 0 : 1;
}
