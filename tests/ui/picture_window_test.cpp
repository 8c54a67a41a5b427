// Picture windows: zoom and scroll limits, scroll bars, the title, the
// front-to-back order, activation and closing with the save question.
#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "ui/picture_window.h"

namespace {

// Width, height and composite are set to agree. The raw picture is meant to be handed to a window
// or a window list.
picture::Picture* Sized(int w, int h) {
  picture::Picture* p = picture::NewPicture();
  p->width = w;
  p->height = h;
  p->composite.reset(imaging::NewRGBAPic(w, h));
  return p;
}

TEST(PictureWindowTest, ZoomStopsAtItsEndsAndTheTitleShowsIt) {
  ui::PictureWindow w(Sized(300, 200), base::Rect::Sized(0, 0, 600, 500));
  EXPECT_EQ(w.zoomPercent(), 100);
  w.ZoomIn();
  EXPECT_EQ(w.zoomPercent(), 150);
  EXPECT_NE(w.Title().find("[150%]"), std::string::npos);
  // Twelve steps are more than the range needs, so the value can only rest at its limit: 400 going
  // up, 10 coming down.
  for (int i = 0; i < 12; ++i) w.ZoomIn();
  EXPECT_EQ(w.zoomPercent(), 400);
  for (int i = 0; i < 12; ++i) w.ZoomOut();
  EXPECT_EQ(w.zoomPercent(), 10);
  w.ZoomReset();
  EXPECT_EQ(w.zoomPercent(), 100);
}

TEST(PictureWindowTest, ScrollBarsAndScrollLimits) {
  ui::PictureWindow w(Sized(300, 200), base::Rect::Sized(0, 0, 600, 500));
  EXPECT_FALSE(w.hasHorizontalBar());
  EXPECT_FALSE(w.hasVerticalBar());
  w.ScrollTo(50, 50);
  // At 100 % the 300 x 200 picture fits the view, so any scroll request ends at 0.
  EXPECT_EQ(w.scroll().x, 0);
  EXPECT_EQ(w.scroll().y, 0);

  w.ZoomIn();
  w.ZoomIn();
  w.ZoomIn();  // 300 %: 900 x 600
  EXPECT_TRUE(w.hasHorizontalBar());
  EXPECT_TRUE(w.hasVerticalBar());
  w.ScrollTo(100000, -5);
  // The furthest scroll puts the picture's right edge, 900 at this zoom, on the right edge of the
  // view. A negative y stops at 0.
  EXPECT_EQ(w.scroll().x, 900 - w.viewRect().width());
  EXPECT_EQ(w.scroll().y, 0);
  // The canvas area is the visible part in canvas pixels.
  EXPECT_EQ(w.CanvasArea().left, w.scroll().x / 3);
  EXPECT_EQ(w.CanvasArea().width(), w.viewRect().width() / 3);

  // A wide picture: the horizontal bar takes height, which calls for the
  // vertical bar too.
  ui::PictureWindow wide(Sized(700, 465), base::Rect::Sized(0, 0, 600, 500));
  EXPECT_TRUE(wide.hasHorizontalBar());
  EXPECT_TRUE(wide.hasVerticalBar());
  // Resizing to 100 pixels or less is refused.
  EXPECT_FALSE(wide.Layout(base::Rect::Sized(0, 0, 100, 400)));
  EXPECT_EQ(wide.bounds().width(), 600);
}

TEST(PictureWindowTest, FramelessCentresThePictureAndRestores) {
  ui::PictureWindow w(Sized(300, 200), base::Rect::Sized(40, 60, 600, 500));
  w.SetFrameless(true, 1000);
  // The window shrinks to the picture's 300 x 200. Its left edge comes from the width passed in:
  // (1000 - 300) / 2 = 350.
  EXPECT_EQ(w.bounds(), base::Rect::Sized(350, -50, 300, 200));
  w.SetFrameless(false, 1000);
  // The framed bounds are remembered across the switch.
  EXPECT_EQ(w.bounds(), base::Rect::Sized(40, 60, 600, 500));
}

TEST(PictureWindowListTest, FrontToBackOrderActivationAndClosing) {
  ui::PictureWindowList list;
  std::vector<ui::PictureWindow*> activated;
  // Records each activation, including the null one when the last window closes.
  list.onActivate = [&](ui::PictureWindow* w) { activated.push_back(w); };
  ui::PictureWindow* a = list.Open(Sized(100, 100), base::Rect::Sized(0, 0, 300, 300));
  ui::PictureWindow* b = list.Open(Sized(100, 100), base::Rect::Sized(100, 100, 300, 300));
  ui::PictureWindow* c = list.Open(Sized(100, 100), base::Rect::Sized(200, 200, 300, 300));
  EXPECT_EQ(list.Front(), c);
  EXPECT_EQ(picture::CurrentPicture(), c->picture());
  // The point lies in all three windows, and the front one wins. At (50, 50) there is only a.
  EXPECT_EQ(list.WindowAt({250, 250}), c);
  EXPECT_EQ(list.WindowAt({50, 50}), a);

  list.BringToFront(a);
  // Index 0 is the front. Raising a keeps the other two in their order.
  EXPECT_EQ(list.at(0), a);
  EXPECT_EQ(list.at(1), c);
  EXPECT_EQ(list.at(2), b);
  EXPECT_EQ(activated.back(), a);
  EXPECT_EQ(picture::CurrentPicture(), a->picture());
  // The order goes from a, c, b to c, b, a. Cycle(true) then brings the last one, a, back to the
  // front.
  list.Cycle(false);  // the front one to the back
  EXPECT_EQ(list.Front(), c);
  list.Cycle(true);
  EXPECT_EQ(list.Front(), a);

  // A refused question leaves everything; close all stops at that window.
  a->picture()->modified = 1;
  // Stands for the save question: true lets the window close, false keeps it.
  auto ask = [](picture::Picture* p) { return p->modified == 0; };
  EXPECT_FALSE(list.CloseAll(ask));
  // No other window was closed before the refusal.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.Front(), a);
  EXPECT_TRUE(list.Close(c, ask));  // not the front one: a stays active
  EXPECT_EQ(list.Front(), a);
  a->picture()->modified = 0;
  // Closing the front window activates the next one, b, and makes its picture current.
  EXPECT_TRUE(list.Close(a, ask));
  EXPECT_EQ(list.Front(), b);
  EXPECT_EQ(picture::CurrentPicture(), b->picture());
  EXPECT_TRUE(list.CloseAll(ask));
  EXPECT_EQ(picture::CurrentPicture(), nullptr);
  EXPECT_EQ(activated.back(), nullptr);
}

TEST(PictureWindowListTest, FramelessClicksReachOnlyTheFront) {
  ui::PictureWindowList list;
  ui::PictureWindow* a = list.Open(Sized(300, 300), base::Rect::Sized(0, 0, 400, 400));
  list.Open(Sized(100, 100), base::Rect::Sized(500, 500, 300, 300));
  list.SetFrameless(true, 1000);
  // Centred in 1000, the front picture spans x from 450 to 550 and a spans 350 to 650. So x = 500
  // lies in both, but x = 400 only in a.
  EXPECT_EQ(list.WindowAt({500, 20}), list.Front());
  EXPECT_EQ(list.WindowAt({400, 20}), nullptr);  // a's frameless place, behind
  list.BringToFront(a);
  EXPECT_EQ(list.WindowAt({400, 20}), a);
}

}  // namespace

namespace {

TEST(PictureWindowTest, PaintsTheBodyAroundTheViewAndThePictureInIt) {
  picture::Picture* p = Sized(200, 100);
  // Painted before the window gets the picture. The solid colour makes the view easy to recognise
  // in the target.
  imaging::BlockSet(p->composite.get(), 0, 0, 200, 100, 0xFF2060A0);
  ui::PictureWindow w(p, base::Rect::Sized(10, 10, 400, 300));
  imaging::RasterPtr target(imaging::NewRGBPic(500, 400));
  // Starts black, so any other colour at a sampled point proves that the window painted there.
  imaging::BlockSet(target.get(), 0, 0, 500, 400, 0xFF000000);
  w.Paint(target.get(), base::Rect::Sized(0, 0, 500, 400), true);
  const base::Rect& v = w.viewRect();
  EXPECT_EQ(imaging::GetMyPixel(target.get(), v.left + 5, v.top + 5) & 0xFFFFFF, 0x2060A0u);
  // Samples all four sides just outside the view. Right and bottom are exclusive edges, so adding
  // 1 is already clear of the picture.
  for (base::Point at : {base::Point{v.left - 2, v.top + 5}, base::Point{v.left + 5, v.top - 2},
                         base::Point{v.right + 1, v.top + 5}, base::Point{v.left + 5, v.bottom + 1}})
    EXPECT_NE(imaging::GetMyPixel(target.get(), at.x, at.y) & 0xFFFFFF, 0u) << at.x << "," << at.y;
}

}  // namespace
