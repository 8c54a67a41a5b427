#include "ui/slide_panel.h"

#include <algorithm>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "ui/box_drawing.h"
#include "ui/colour_swatch.h"
#include "ui/popup_panel.h"

namespace ui {

namespace {

constexpr uint32_t kShadowColour = 40u | (40u << 8) | (40u << 16);
constexpr int kTabAlpha = 49;
constexpr int kBodyAlpha = 199;
// By strip edge (top, bottom, right, left).
constexpr int kOpenPointer[4] = {kUpPointer, kDownPointer, kRightPointer, kLeftPointer};  // closed strip
constexpr int kClosePointer[4] = {kDownPointer, kUpPointer, kLeftPointer, kRightPointer};  // open strip

bool busy = false;

// Alpha of image at (x, y), -1 outside.
int AlphaAt(const imaging::Raster* image, int x, int y) {
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return -1;
  return static_cast<int>(imaging::GetMyPixel(image, x, y) >> 24);
}


}  // namespace

bool SlideBusy() { return busy; }

SlidePanel::SlidePanel(base::Point body, bool startClosed, int edge, int width, int height,
                       int stripSize, uint32_t bodyColour)
    : Control(base::Rect{}),
      body_(body),
      edge_(std::clamp(edge, 0, 3)),
      width_(width),
      height_(height),
      strip_(std::max(0, stripSize)) {
  BuildBody(bodyColour);
  state = startClosed ? kSlideClosed : kSlideOpen;
  progress_ = startClosed ? 0 : kSlideFull;
  ComputeBounds();
}

SlidePanel::~SlidePanel() {
  if (state == kSliding) Timers().KillTimer(kSlideTimer);
  for (Control* c : children_) delete c;
}

base::Rect SlidePanel::StripRect() const {
  const int w = width_, h = height_, s = strip_;
  const base::Rect rel[4] = {{0, 0, w, s}, {0, h - s, w, h}, {w - s, 0, w, h}, {0, 0, s, h}};
  return rel[edge_].Offset(body_.x, body_.y);
}

base::Rect SlidePanel::BodyImageRect() const {
  if (!bodyImage_) return {};
  return base::Rect::Sized(body_.x - kSlideShadow, body_.y - kSlideShadow, bodyImage_->width,
                           bodyImage_->height);
}

void SlidePanel::BuildBody(uint32_t colour) {
  if (width_ <= 0 || height_ <= 0 || !imaging::RasterSizeAllowed(width_, height_)) return;
  imaging::RasterPtr box(imaging::NewRGBAPic(width_, height_));
  if (!box) return;
  const int s = strip_;
  const base::Rect parts[4] = {{0, s, width_, height_}, {0, 0, width_, height_ - s},
                               {0, 0, width_ - s, height_}, {s, 0, width_, height_}};
  const base::Rect part = parts[edge_];
  imaging::alphaBlockSet(box.get(), part.left, part.top, part.width(), part.height(), PixelWord(colour), 1);
  DrawEdges(box.get(), part.Grown(-2), kWhiteWord, kBlackWord);
  if (s > 0) {
    const base::Rect strip = StripRect().Offset(-body_.x, -body_.y);
    const bool vertical = edge_ >= kStripRight;
    imaging::RasterPtr bar(MakeBarImage(vertical ? Skins().VerticalBar() : Skins().HorizontalBar(),
                               strip.width(), strip.height(), vertical));
    if (bar) {
      DrawSkin(box.get(), strip.left, strip.top, bar.get(), {0, 0, width_, height_});
    } else {
      imaging::alphaBlockSet(box.get(), strip.left, strip.top, strip.width(), strip.height(),
                    PixelWord(colour), 1);
      DrawEdges(box.get(), strip, kWhiteWord, kBlackWord);
    }
  }
  imaging::Raster* shadowed = SurroundWithSoftShadow(box.get(), kSlideShadow, kShadowColour);
  if (shadowed) bodyImage_.reset(shadowed);
}

void SlidePanel::ComputeBounds() {
  base::Rect r;
  if (state == kSlideOpen || state == kSliding) r = BodyImageRect();
  else if (bodyImage_) r = StripRect();
  if (tab_) r = r.Union(base::Rect::Sized(tabAt_, {tab_->width, tab_->height}));
  bounds = r;
}

void SlidePanel::SetTab(const SkinImage* tab, base::Point position) {
  tab_ = tab;
  tabAt_ = position;
  ComputeBounds();
}

void SlidePanel::SetChildren(Control* const* children, int count) {
  for (Control* c : children_) delete c;
  children_.clear();
  for (int i = 0; i < count && children; ++i) {
    if (!children[i]) continue;
    children_.push_back(children[i]);
    children[i]->parent = this;
  }
}

Control* const* SlidePanel::GetChildren(int* count) const {
  if (count) *count = static_cast<int>(children_.size());
  return children_.empty() ? nullptr : children_.data();
}

base::Point SlidePanel::ChildOrigin() const {
  const base::Point outer = parent ? parent->ChildOrigin() : base::Point{};
  return outer.Offset(body_.x, body_.y);
}

void SlidePanel::MoveTo(const base::Rect& r) {
  const int dx = r.left - bounds.left, dy = r.top - bounds.top;
  body_ = body_.Offset(dx, dy);
  tabAt_ = tabAt_.Offset(dx, dy);
  bounds = bounds.Offset(dx, dy);
}

void SlidePanel::GetCoveredRect(base::Rect* out) const {
  const base::Rect r = state == kSlideClosed ? StripRect() : BodyImageRect();
  const base::Point outer = parent ? parent->ChildOrigin() : base::Point{};
  *out = r.Offset(outer.x, outer.y);
}

bool SlidePanel::OnTab(base::Point p) const {
  return tab_ && AlphaAt(tab_, p.x - tabAt_.x, p.y - tabAt_.y) > kTabAlpha;
}

bool SlidePanel::HitTest(base::Point p) const {
  if (OnTab(p)) return true;
  const base::Rect image = BodyImageRect();
  return state == kSlideOpen &&
         AlphaAt(bodyImage_.get(), p.x - image.left, p.y - image.top) > kBodyAlpha;
}

void SlidePanel::RecomposeBody() {
  base::Rect r = BodyImageRect().Union(StripRect());
  const base::Point outer = parent ? parent->ChildOrigin() : base::Point{};
  RecomposeVisible(r.Offset(outer.x, outer.y));
}

// ---- Sliding --------------------------------------------------------------------

void SlidePanel::BeginSlide() {
  if (snapshot_ || !bodyImage_ || (state != kSlideOpen && state != kSlideClosed)) return;
  if (Settings().SoundOn()) Sound().Play(kSlideSound, ChildOrigin().x);
  snapshot_.reset(imaging::BackupDIB(bodyImage_.get()));
  if (!snapshot_) return;
  const base::Rect all{0, 0, snapshot_->width, snapshot_->height};
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    (*it)->Paint(snapshot_.get(),
                 {kSlideShadow + (*it)->bounds.left, kSlideShadow + (*it)->bounds.top}, all);
  for (int y = 0; y < snapshot_->height; ++y)
    for (int x = 0; x < snapshot_->width; ++x)
      snapshot_->pixel(x, y)[3] = bodyImage_->pixel(x, y)[3];
  direction_ = state == kSlideClosed ? 1 : 0;
  progress_ = direction_ ? 0 : kSlideFull;
  state = kSliding;
  ComputeBounds();
  lastStep_ = NowMs();
  Timers().SetTimer(kSlideTimer, kSlideStepMs);
}

bool SlidePanel::Step() {
  progress_ = direction_ ? std::min(kSlideFull, progress_ + kSlideStep)
                         : std::max(0, progress_ - kSlideStep);
  if (progress_ == kSlideFull || progress_ == 0) {
    state = progress_ ? kSlideOpen : kSlideClosed;
    ComputeBounds();
  }
  RecomposeBody();
  return state == kSliding;
}

void SlidePanel::EndSlide() {
  Timers().KillTimer(kSlideTimer);
  snapshot_.reset();
}

int SlidePanel::OnTimer(WindowHandle, int timerId, uint32_t) {
  if (timerId != kSlideTimer || state != kSliding) return 0;
  if (synchronous_) return 1;  // the wait loop steps; the tick only wakes it
  lastStep_ = NowMs();
  if (!Step()) EndSlide();
  return 1;
}

void SlidePanel::Expand() {
  if (state == kSlideClosed) SlideNow();
}

void SlidePanel::Collapse() {
  if (state == kSlideOpen) SlideNow();
}

void SlidePanel::SlideNow() {
  if (snapshot_ || !bodyImage_) return;
  synchronous_ = busy = true;
  BeginSlide();
  const bool looped = HasModalLoop() && RunModalLoop([this] {
    if (state == kSliding && NowMs() - lastStep_ >= kSlideStepMs) {
      lastStep_ = NowMs();
      Step();
    }
    return state == kSliding;
  });
  if (!looped)  // no loop to pump, or the program is quitting: finish at once
    while (state == kSliding && Step()) {
    }
  EndSlide();
  synchronous_ = busy = false;
  ComputeBounds();
}

// ---- Mouse ----------------------------------------------------------------------

int SlidePanel::OfferChildren(const PointerEvent& e) {
  PointerEvent local = e;
  local.at = e.at.Offset(-body_.x, -body_.y);
  int taken = 0;
  for (Control* c : children_) {
    if (!c->OnPointer(local)) continue;
    taken = 1;
    if (e.kind != PointerKind::kMove) break;
  }
  return taken;
}

void SlidePanel::DragTo(base::Point p) {
  base::Rect before;
  GetWindowBounds(&before);
  MoveTo(bounds.Offset(p.x - anchor_.x, p.y - anchor_.y));
  anchor_ = p;
  RecomposeMoved(before);
}

int SlidePanel::OnPointer(const PointerEvent& e) {
  const base::Point p = e.at;
  const bool open = state == kSlideOpen, closed = state == kSlideClosed;
  switch (e.kind) {
    case PointerKind::kLButtonDown:
      if (OnTab(p)) {
        if (!AcceptsMouse()) return 0;
        dragging_ = true;
        anchor_ = p;
        TakeCapture();
        Pointer().SetPointer(kMovePointer);
        return 1;
      }
      if (open && OfferChildren(e)) return 1;
      if (!AcceptsMouse() || state == kSliding) return 0;
      if (open && !HitTest(p)) return 0;
      if (closed && !StripRect().Contains(p)) return 0;
      if (StripRect().Contains(p)) BeginSlide();
      return 1;
    case PointerKind::kMove: {
      if (dragging_) {
        DragTo(p);
        return 1;
      }
      if (OnTab(p) && !CaptureService::Instance().Held()) {
        Pointer().SetPointer(kMovePointer);
        return 1;
      }
      if (state == kSliding) return 0;
      if (open && OfferChildren(e)) return 1;
      const bool over = StripRect().Contains(p) && AcceptsMouse() && bodyImage_;
      if (over != overStrip_) {
        overStrip_ = over;
        RecomposeBody();
      }
      if (over) {
        Pointer().SetPointer(open ? kClosePointer[edge_] : kOpenPointer[edge_]);
        return 1;
      }
      if (open && AcceptsMouse() && HitTest(p)) {
        Pointer().SetPointer(kNormalPointer);
        return 1;
      }
      return 0;
    }
    case PointerKind::kLButtonUp: {
      const bool wasDragging = dragging_;
      if (dragging_) {
        DragTo(p);
        dragging_ = false;
        DropCapture();
        Pointer().SetPointer(kNormalPointer);
      }
      if (open && OfferChildren(e)) return 1;
      return wasDragging || (AcceptsMouse() && HitTest(p)) ? 1 : 0;
    }
    default:
      if (open && OfferChildren(e)) return 1;
      return HitTest(p) ? 1 : 0;
  }
}

int SlidePanel::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

// ---- Painting -------------------------------------------------------------------

void SlidePanel::PaintSliding(imaging::Raster* target, base::Point shift, const base::Rect& clip) {
  const imaging::Raster* shot = snapshot_.get();
  if (!shot) return;
  const bool across = edge_ <= kStripBottom;  // slides up or down
  const int length = across ? height_ : width_;
  const int tab = tab_ ? (across ? tab_->height : tab_->width) : 0;
  const int out = std::clamp(progress_ * (length - strip_ - tab) / kSlideFull + strip_, 0, length);
  const int shown = out + kSlideShadow, W = shot->width, H = shot->height;
  const base::Rect parts[4] = {{0, 0, W, shown}, {0, H - shown, W, H}, {W - shown, 0, W, H},
                               {0, 0, shown, H}};
  const base::Rect part = parts[edge_];
  const base::Rect image = BodyImageRect().Offset(shift.x, shift.y);
  DrawSkinPart(target, image.left + part.left, image.top + part.top, shot, part.left, part.top,
               part.width(), part.height(), clip);
}

void SlidePanel::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!enabled || !visible) return;
  const base::Point shift{origin.x - bounds.left, origin.y - bounds.top};
  if (state == kSliding) {
    PaintSliding(target, shift, clip);
  } else if (state == kSlideClosed && bodyImage_) {
    const base::Rect strip = StripRect();
    const base::Rect image = BodyImageRect();
    DrawSkinPart(target, strip.left + shift.x, strip.top + shift.y, bodyImage_.get(),
                 strip.left - image.left, strip.top - image.top, strip.width(), strip.height(),
                 clip);
  } else if (bodyImage_) {
    const base::Rect image = BodyImageRect().Offset(shift.x, shift.y);
    DrawSkin(target, image.left, image.top, bodyImage_.get(), clip);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      (*it)->Paint(target,
                   {body_.x + shift.x + (*it)->bounds.left, body_.y + shift.y + (*it)->bounds.top},
                   clip);
  }
  if (tab_) DrawSkin(target, tabAt_.x + shift.x, tabAt_.y + shift.y, tab_, clip);
}

}  // namespace ui
