// The adjustment dialogs headless: their controls against the table, OK
// against the registry operation as lumenta-tool filter runs it, Cancel,
// the preview and the parameterless effects.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adjust/operation_registry.h"
#include "base/random.h"
#include "canvas/adjustment_dialog.h"
#include "canvas/colours.h"
#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/picture.h"
#include "ui/check_box.h"
#include "ui/control.h"
#include "ui/dialog_host.h"
#include "ui/slider.h"

namespace {

// Makes a test image in which neighbouring pixels differ, so that a shifted, blurred or wrongly
// cropped result shows up in the bytes. The top byte is constant and the other three vary with x,
// y and x + y: at (100, 50) they are 500 & 255 = 244, 150 and 150. The caller owns the raster.
imaging::Raster* Photo(int w, int h) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      imaging::BlockSet(r, x, y, 1, 1, 0xFF000000u | uint32_t((x * 5) & 255) << 16 |
                                           uint32_t((y * 3) & 255) << 8 | uint32_t((x + y) & 255));
  return r;
}

bool SameBytes(const imaging::Raster* a, const imaging::Raster* b) {
  // The sizes are compared first, since memcmp reads rowBytes * height bytes from both. Padding at
  // the end of a row, if there is any, counts as well.
  return a->width == b->width && a->height == b->height && a->rowBytes == b->rowBytes &&
         std::memcmp(a->bits, b->bits, size_t(a->rowBytes) * a->height) == 0;
}

// The tool's run: parse the request, seed 1, the operation on a copy.
imaging::RasterPtr AsTheTool(const imaging::Raster* in, const std::string& request) {
  const adjust::Operation* op = nullptr;
  std::vector<int> values;
  EXPECT_EQ(adjust::ParseRequest(request, &op, &values), "") << request;
  imaging::RasterPtr out(imaging::BackupDIB(in));
  // A request that does not parse leaves op null. The failure is already recorded, and the
  // unchanged copy keeps the caller from dereferencing a null raster.
  if (!op) return out;
  // Effects that draw random numbers give equal bytes only from an equal seed.
  base::SeedRandom(1);
  op->run(out.get(), in, values, adjust::OperationContext{canvas::GetBackground()});
  return out;
}

// Owns one picture and makes it current for the dialogs. The layer's displayed and source rasters
// start as separate but equal images, and before keeps a third copy to compare with. The panel is
// closed first in TearDown, then the picture is taken out of use, and only then deleted, so
// nothing open refers to freed memory.
class AdjustmentDialogs : public ::testing::Test {
 protected:
  void SetUp() override { Use(300, 200); }
  void TearDown() override {
    ui::CloseDialogPanel();
    picture::SetCurrentPicture(nullptr);
    delete pic;
  }
  // Replaces the picture with a fresh, unmodified one of the given size. Close an open dialog
  // before calling this, because the picture it was opened on is deleted here. On the first call
  // pic is null, and deleting null does nothing.
  void Use(int w, int h) {
    picture::SetCurrentPicture(nullptr);
    delete pic;
    pic = picture::NewEmptyPicture();
    pic->width = w;
    pic->height = h;
    layer()->displayed.reset(Photo(w, h));
    layer()->source.reset(Photo(w, h));
    before.reset(imaging::BackupDIB(layer()->displayed.get()));
  }
  picture::Layer* layer() { return pic->current; }
  // Finds a control by type and command id among the panel's children and one level below, and
  // returns null if there is none. Both must match, so a control of another type with the same id
  // is passed over. A panel must be open, because OpenDialogPanel returns null otherwise.
  template <class T>
  T* Find(int id) {
    int n = 0;
    ui::Control* const* kids = ui::OpenDialogPanel()->GetChildren(&n);
    for (int i = 0; i < n; ++i) {
      if (auto* t = dynamic_cast<T*>(kids[i]); t && kids[i]->commandId == id) return t;
      int m = 0;
      ui::Control* const* inner = kids[i]->GetChildren(&m);
      for (int j = 0; inner && j < m; ++j)
        if (auto* t = dynamic_cast<T*>(inner[j]); t && inner[j]->commandId == id) return t;
    }
    return nullptr;
  }
  // Stands in for user input by passing the panel the event a control would send. With code 0, id
  // 370 confirms the dialog and 371 cancels it; other codes carry a slider or button change, with
  // the slider position in value.
  int Send(int code, int id, int value = 0) {
    return ui::OpenDialogPanel()->Notify(ui::MakeEvent(code, id), value);
  }
  picture::Picture* pic = nullptr;
  imaging::RasterPtr before;
};

TEST_F(AdjustmentDialogs, SlidersMatchTheTable) {
  struct Row {
    int command, slider, min, max, initial;
  };
  // Columns are command, slider id, minimum, maximum and initial value. A dialog with several
  // sliders has a row for each.
  const Row rows[] = {
      {60000, 303, -100, 100, 0}, {60000, 304, -100, 100, 0}, {60001, 300, -100, 100, 0},
      {60001, 301, -100, 100, 0}, {60001, 302, -100, 100, 0}, {60002, 305, -180, 180, 0},
      {60002, 307, -1000, 1000, 0}, {60002, 306, -1000, 1000, 0}, {2023, 60003, 0, 256, 128},
      {2024, 60003, 0, 256, 128}, {2037, 60003, 1, 40, 5}, {60009, 60003, 0, 100, 70},
      {2039, 60003, 1, 40, 5}, {2040, 60003, 1, 40, 20}, {2044, 4, 2, 20, 3},
      {2044, 5, 10, 200, 100}, {2045, 4, 2, 20, 3}, {2045, 5, 10, 200, 100},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(canvas::OpenAdjustmentDialog(r.command)) << r.command;
    ui::Slider* s = Find<ui::Slider>(r.slider);
    ASSERT_NE(s, nullptr) << r.command << " " << r.slider;
    EXPECT_EQ(s->minimum(), r.min) << r.command;
    EXPECT_EQ(s->maximum(), r.max) << r.command;
    EXPECT_EQ(s->GetValue(), r.initial) << r.command;
    // Integer division: the range 1 to 40 gives 39 / 10 = 3, and 0 to 256 gives 25.
    EXPECT_EQ(s->step(), (r.max - r.min) / 10) << r.command;
    // The dialog must be closed before the next row, since a second one is refused while one is
    // open.
    Send(0, 371);
    EXPECT_FALSE(canvas::AdjustmentDialogOpen());
  }
  // Every dialog command opens one, centred panel at a time.
  for (const canvas::AdjustmentDialogSpec& d : canvas::AdjustmentDialogs()) {
    ASSERT_TRUE(canvas::OpenAdjustmentDialog(d.command)) << d.command;
    EXPECT_FALSE(canvas::OpenAdjustmentDialog(d.command));
    // Ties the dialog table to the registry: an operation name that is not registered would leave
    // a dialog with nothing to run.
    ASSERT_NE(adjust::FindOperation(d.operation), nullptr) << d.operation;
    Send(0, 371);
  }
  EXPECT_EQ(canvas::AdjustmentDialogs().size(), 15u);
}

// OK changes the layer exactly as the tool does with the same values.
TEST_F(AdjustmentDialogs, OkAppliesWhatTheToolApplies) {
  struct Move {
    int code, id, value;
  };
  struct Case {
    int command;
    std::vector<Move> moves;
    const char* request;
    bool source;  // the source raster changes too
  };
  // Moves list only the controls that change; the rest keep their initial values, so "rgb" has 0
  // in the middle and "crosshatch" keeps its 3. The request gives the values in the operation's
  // order, not in that of the moves: for "hls" slider 306 comes before 307.
  const Case cases[] = {
      {60000, {{104, 303, 40}, {102, 304, -30}}, "brightness-contrast:40,-30", true},
      {60001, {{100, 300, 20}, {104, 302, -70}}, "rgb:20,0,-70", true},
      {60002, {{102, 305, 30}, {104, 307, -200}, {104, 306, 150}}, "hls:30,150,-200", true},
      {2023, {{104, 60003, 200}}, "sharpen:200", false},
      {2024, {}, "blur:128", false},
      {2037, {{100, 60003, 9}}, "mosaic:9", false},
      {2038, {{100, 13, 0}}, "emboss:3", false},
      {60007, {}, "color-emboss:0", false},
      {2039, {{104, 60003, 7}}, "fragments:7", false},
      {2040, {{100, 2, 0}, {100, 3, 1}, {104, 60003, 30}}, "wind:30,right,gale", false},
      {2044, {{104, 4, 6}}, "sketch:6,100", false},
      {2045, {{104, 5, 150}}, "crosshatch:3,150", false},
      {60008, {{100, 22, 0}}, "rank:median", false},
      {60009, {}, "unsharp:70", false},
      {60010, {{100, 24, 0}}, "denoise:black", false},
  };
  for (const Case& c : cases) {
    // A new picture for each case, because the previous OK has changed the layer and set its
    // modified flag.
    Use(120, 90);
    // Computed before the dialog opens, which may advance the random generator. An operation that
    // draws therefore matches only if the dialog seeds again before applying.
    const imaging::RasterPtr expected = AsTheTool(before.get(), c.request);
    ASSERT_TRUE(canvas::OpenAdjustmentDialog(c.command)) << c.request;
    for (const Move& m : c.moves) Send(m.code, m.id, m.value);
    Send(0, 370);
    EXPECT_FALSE(canvas::AdjustmentDialogOpen());
    EXPECT_TRUE(SameBytes(layer()->displayed.get(), expected.get())) << c.request;
    // The three colour dialogs change the source raster too; the filters leave it as it was and
    // change only the displayed one.
    EXPECT_EQ(SameBytes(layer()->source.get(), before.get()), !c.source) << c.request;
    EXPECT_EQ(pic->modified, 1);
  }
}

TEST_F(AdjustmentDialogs, CancelEscapeAndZeroValuesLeaveEveryByte) {
  struct Case {
    int command;
    int id;
    int slider;  // moved to 50 first
  };
  // The second case confirms with 370 without moving anything, so all values are 0 and the result
  // must still be identical. The other two move a slider and then cancel.
  const Case cases[] = {{60002, 371, 305}, {60000, 370, 0}, {2024, 371, 60003}};
  for (const Case& c : cases) {
    ASSERT_TRUE(canvas::OpenAdjustmentDialog(c.command));
    if (c.slider) Send(104, c.slider, 50);
    Send(0, c.id);
    EXPECT_TRUE(SameBytes(layer()->displayed.get(), before.get())) << c.command;
    EXPECT_TRUE(SameBytes(layer()->source.get(), before.get())) << c.command;
  }
}

TEST_F(AdjustmentDialogs, ColourPreviewIsLiveOnTheScaledCopy) {
  ASSERT_TRUE(canvas::OpenAdjustmentDialog(60002));
  const imaging::Raster* preview = canvas::AdjustmentPreview();
  ASSERT_NE(preview, nullptr);
  // The scale is 120 / 300 = 0.4, and 200 * 0.4 = 80.
  EXPECT_EQ(preview->width, 120);  // box 120 x 120, layer 3:2
  EXPECT_EQ(preview->height, 80);
  // A copy is needed because the dialog redraws the same raster in place; comparing the pointer
  // with itself would show no change.
  imaging::RasterPtr shown(imaging::BackupDIB(preview));
  Send(102, 305, 90);  // while dragging
  EXPECT_FALSE(SameBytes(preview, shown.get()));
  EXPECT_EQ(canvas::AdjustmentValues(), (std::vector<int>{90, 0, 0}));
  // Going back to 0 must restore the exact bytes, which works only if each preview starts from the
  // unfiltered copy and not from the last result.
  Send(102, 305, 0);
  EXPECT_TRUE(SameBytes(preview, shown.get()));
  EXPECT_TRUE(SameBytes(layer()->displayed.get(), before.get()));
}

TEST_F(AdjustmentDialogs, CropPreviewPansWithinTheLayer) {
  ASSERT_TRUE(canvas::OpenAdjustmentDialog(2037));
  const imaging::Raster* preview = canvas::AdjustmentPreview();
  EXPECT_EQ(preview->width, 160);
  EXPECT_EQ(preview->height, 120);
  // Packs a position as two 16-bit halves, x low and y high. The cast to uint16_t keeps the sign
  // bits of a negative x out of the y half.
  auto at = [](int x, int y) { return int32_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); };
  Send(200, 9, at(100, 100));
  Send(201, 9, at(-900, -900));  // far past the right and bottom edges
  // The window stops at layer size minus preview size, (140, 80), and the
  // filter runs on it after the release.
  imaging::RasterPtr window(imaging::NewRGBAPic(160, 120));
  // Cuts the expected window out of the untouched layer: 300 - 160 = 140 and 200 - 120 = 80. The
  // filter then runs on the cut-out alone, with the dialog's initial value of 5.
  imaging::BlockBlockCopy(window.get(), 0, 0, 160, 120, before.get(), 140, 80);
  EXPECT_TRUE(SameBytes(preview, AsTheTool(window.get(), "mosaic:5").get()));
  Send(0, 371);
  // These two stop the test if the dialog is still open, because Use deletes the picture under it.
  ASSERT_FALSE(canvas::AdjustmentDialogOpen());
  ASSERT_EQ(ui::OpenDialogPanel(), nullptr);
  Use(50, 40);  // smaller than the box: exactly the layer, no panning
  ASSERT_TRUE(canvas::OpenAdjustmentDialog(2037));
  // Fetched again, since the earlier pointer belongs to the dialog that was closed.
  preview = canvas::AdjustmentPreview();
  EXPECT_EQ(preview->width, 50);
  EXPECT_EQ(preview->height, 40);
}

TEST_F(AdjustmentDialogs, PlainEffectsRunAtOnce) {
  for (const canvas::PlainEffect& e : canvas::PlainEffects()) {
    Use(64, 48);
    const imaging::RasterPtr expected = AsTheTool(before.get(), e.operation);
    // The command applies the effect at once, without a panel or an OK, so the layer can be
    // compared right after the call.
    ASSERT_TRUE(canvas::AdjustmentCommand(ui::MakeEvent(0, e.command), 0)) << e.operation;
    EXPECT_TRUE(SameBytes(layer()->displayed.get(), expected.get())) << e.operation;
    EXPECT_TRUE(SameBytes(layer()->source.get(), before.get())) << e.operation;
  }
  // With no displayed raster there is nothing to work on, and both entry points must refuse
  // instead of dereferencing null.
  layer()->displayed.reset();
  EXPECT_FALSE(canvas::RunPlainEffect(2025));
  EXPECT_FALSE(canvas::OpenAdjustmentDialog(60002));
  EXPECT_FALSE(canvas::AdjustmentCommand(ui::MakeEvent(0, 12345), 0));
}

}  // namespace
