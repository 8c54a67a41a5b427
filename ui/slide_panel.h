// The slide-out panel: a drawer of child controls on a coloured body that is
// either open (the whole body shows) or closed (only the strip along one of
// its edges shows). A click on the strip slides it open or closed in steps
// of 15/128 on timer 120 (30 ms), with a sound; the tab image drags the
// whole panel. Expand and Collapse slide at once, pumping messages.
#pragma once

#include <vector>

#include "imaging/raster.h"
#include "ui/container.h"
#include "ui/skin.h"

namespace ui {

enum SlideEdge : int { kStripTop = 0, kStripBottom = 1, kStripRight = 2, kStripLeft = 3 };
enum SlideState : int { kSlideOpen = 0, kSlideClosed = 1, kSliding = 2 };

constexpr int kSlideTimer = 120;
constexpr int kSlideStepMs = 30;
constexpr int kSlideStep = 15;
constexpr int kSlideFull = 128;
constexpr int kSlideSound = 102;
constexpr int kSlideShadow = 5;

class SlidePanel : public virtual Control {
 public:
  // body: the body's top-left in the parent's (window) coordinates; the
  // body is width x height with the strip of stripSize on edge.
  SlidePanel(base::Point body, bool startClosed, int edge, int width, int height, int stripSize,
             uint32_t bodyColour);
  ~SlidePanel() override;

  // The drag handle (lent; null: none) with its top-left at position.
  void SetTab(const SkinImage* tab, base::Point position);
  // Children's bounds are relative to the body's top-left.
  void SetChildren(Control* const* children, int count) override;
  Control* const* GetChildren(int* count) const override;
  base::Point ChildOrigin() const override;
  // Moves tab, body and children so that the bounds' top-left lands on r's.
  void MoveTo(const base::Rect& r) override;
  void GetCoveredRect(base::Rect* out) const override;
  bool HitTest(base::Point p) const override;
  void Expand() override;
  void Collapse() override;
  int OnTimer(WindowHandle window, int timerId, uint32_t lParam) override;

  // The tab drags, the strip slides, the open body offers the event to its
  // children (relative to the body's top-left).
  int OnPointer(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

  int progress() const { return progress_; }
  base::Point bodyPosition() const { return body_; }
  // The strip (parent coordinates); it stays where it is in both states.
  base::Rect StripRect() const;
  // The body with its shadow (parent coordinates).
  base::Rect BodyImageRect() const;
  bool dragging() const { return dragging_; }

 private:
  void BuildBody(uint32_t colour);
  void ComputeBounds();
  bool OnTab(base::Point p) const;
  void BeginSlide();
  // One step; true while still sliding.
  bool Step();
  void EndSlide();
  // The synchronous slide of Expand and Collapse.
  void SlideNow();
  void RecomposeBody();
  int OfferChildren(const PointerEvent& e);
  void DragTo(base::Point p);
  void PaintSliding(imaging::Raster* target, base::Point shift, const base::Rect& clip);

  base::Point body_;
  int edge_;
  int width_;
  int height_;
  int strip_;
  imaging::RasterPtr bodyImage_;
  imaging::RasterPtr snapshot_;
  const SkinImage* tab_ = nullptr;
  base::Point tabAt_;
  int progress_ = kSlideFull;
  int direction_ = 1;
  bool overStrip_ = false;
  bool dragging_ = false;
  bool synchronous_ = false;
  uint64_t lastStep_ = 0;
  base::Point anchor_;
  std::vector<Control*> children_;
};

// Set while a synchronous slide runs (commands that must not interleave test it).
bool SlideBusy();

}  // namespace ui
