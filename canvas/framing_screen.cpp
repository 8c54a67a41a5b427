/*
 * Turns control events into calls on the framing session and picture changes into screen areas to
 * recompose. Command splits an event into id and code and sends it to Knob, EffectControl or a
 * file command; the session answers through the panel, which is its view, and picture changes
 * arrive at RefreshCanvas. Painting and commands use picture::CurrentPicture rather than picture_,
 * since ReleasePicture may have given the latter away. The constructor registers the panel and
 * this screen, and the destructor takes both registrations back.
 */
#include "canvas/framing_screen.h"

#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "canvas/effect_dialog.h"
#include "canvas/mail_photo.h"
#include "canvas/photo_files.h"
#include "frames/apply_frame.h"
#include "imaging/blit.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "ui/control.h"
#include "ui/services.h"

namespace canvas {

namespace {

using picture::FrameTarget;

constexpr int kEventKnobTurn = 102;

}  // namespace

// The session is held by reference and is used again in the destructor, so it must outlive this
// screen. The panel's first place fits a client height of 768 until Relayout moves it.
FramingScreen::FramingScreen(picture::FramingSession& session, picture::FramingView* next)
    : session_(session),
      ownedPanel_(std::make_unique<FramingPanel>(base::Point{4, 598}, next)),
      panel_(ownedPanel_.get()) {
  session_.SetView(panel_);
  picture::SetPictureObserver(this);
}

FramingScreen::~FramingScreen() {
  // The panel closes: its rectangle, that it was open, and the switches.
  const base::SettingsFile options = base::OptionsFile();
  // The bounds are read through panel_, so a panel handed out by TakePanel must still exist here.
  options.PutRect(base::keys::kOptionsSection, base::keys::kLayerTransOrg, panel_->bounds);
  options.PutFlag(base::keys::kOptionsSection, base::keys::kLayerTransOpen, true);
  picture::StoreEffectSwitches();
  // Stopped while the picture still exists: picture_ is freed after this body has run.
  session_.Rebuilds().StopAll();
  // A picture still owned here is about to be freed, so it may not stay current. One that
  // ReleasePicture handed on stays current.
  if (picture::CurrentPicture() == picture_.get()) picture::SetCurrentPicture(nullptr);
  picture::SetPictureObserver(nullptr);
  session_.SetView(nullptr);
}

bool FramingScreen::Build(const std::string& frame, const std::string& previous, base::Size client) {
  // Comes first so that the session knows the client size before the picture is made.
  Relayout(client);
  session_.Rebuilds().StopAll();
  picture::Picture* p = frames::NewFramedPicture(session_, frame, previous);
  // On failure the earlier picture stays as it was, but the panel has already moved and the
  // rebuilds have been stopped.
  if (!p) return false;
  picture_.reset(p);
  picture::SetCurrentPicture(p);
  // The stored switches are loaded and applied before ShowSwitches, because the check boxes copy
  // whatever SwitchState reports at that moment.
  picture::LoadEffectSwitches();
  picture::ApplyEffectSwitches();
  panel_->ShowSwitches();
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  return true;
}

void FramingScreen::Relayout(base::Size client) {
  session_.SetClientSize(client.width, client.height);
  // Kept from before the move so that the recomposed area covers the place left as well as the new
  // one. When the height grows from 768 to 900, the top goes from 598 to 730 and the area spans
  // 598 to 896.
  const base::Rect old = panel_->bounds;
  panel_->MoveTopLeft(FramingPanelOrigin(client));
  ui::Screen().Recompose(old.Union(panel_->bounds));
}

void FramingScreen::PaintPicture(imaging::Raster* target, const base::Rect& dirty) const {
  const picture::Picture* p = picture::CurrentPicture();
  if (!p || !p->composite) return;
  // The composite lies at the client origin, so one clipped rectangle serves as both source and
  // target position.
  const base::Rect r =
      dirty.Intersect(base::Rect::Sized(0, 0, p->composite->width, p->composite->height));
  if (r.empty()) return;
  imaging::BlockCopy(target, r.left, r.top, r.width(), r.height(), p->composite.get(), r.left,
                     r.top, 255);
}

void FramingScreen::RefreshCanvas(picture::Picture& p, const base::Rect& rect) {
  // Changes to a picture that is not on show need no repaint.
  if (&p != picture::CurrentPicture()) return;
  ui::Screen().Recompose(rect);
}

// A drag runs as Begin, any number of Change calls, then a last Change and End. Codes not listed,
// and events without a current picture, still count as taken.
bool FramingScreen::Knob(FrameTarget target, int mode, int code, int32_t value) {
  picture::Picture* p = picture::CurrentPicture();
  if (!p) return true;
  switch (code) {
    case ui::kEventDragStarted:
      session_.Begin(p, target, mode);
      return true;
    case kEventKnobTurn:
      session_.Change(p, target, value);
      return true;
    case ui::kEventDragEnded:
      // The end event carries a value of its own, which has to be applied before the step is
      // closed.
      session_.Change(p, target, value);
      session_.End(p, target);
      return true;
    case ui::kEventValueSet:  // a click on the track: one whole step
      session_.Begin(p, target, mode);
      session_.Change(p, target, value);
      session_.End(p, target);
      return true;
    default:
      return true;
  }
}

bool FramingScreen::EffectControl(int id, int code, int32_t value) {
  picture::EffectKind kind;
  // An id outside the effect table is reported as not taken, and Command returns that to its
  // caller.
  if (!EffectOfControl(id, &kind)) return false;
  if (id == SwitchOf(kind)) {
    if (code == ui::kEventValueSet) {
      picture::Switch(kind, value != 0);
      // Read back from the switches, so the boxes show the state that resulted rather than the one
      // asked for.
      panel_->ShowSwitches();
    }
    return true;
  }
  if (code == ui::kEventClick) OpenEffectDialog(kind);
  return true;
}

bool FramingScreen::Command(uint32_t event, int32_t value) {
  const int id = ui::EventId(event), code = ui::EventCode(event);
  switch (id) {
    case kPhotoKnob: return Knob(FrameTarget::Photo, picture::kRotationMode, code, value);
    case kPhotoSizeSlider: return Knob(FrameTarget::Photo, picture::kSizeMode, code, value);
    case kFrameKnob: return Knob(FrameTarget::Frame, picture::kRotationMode, code, value);
    case kFrameSizeSlider: return Knob(FrameTarget::Frame, picture::kSizeMode, code, value);
    case kCommandOpenPhoto:
      if (code == ui::kEventClick) OpenPhoto(session_, window_);
      return code == ui::kEventClick;
    case kCommandSaveImage:
      if (code != ui::kEventClick) return false;
      // Without a picture the click does nothing but is still taken.
      if (picture::CurrentPicture()) SaveFramedPhotoAs(picture::CurrentPicture(), window_);
      return true;
    case kCommandMail:
      if (code != ui::kEventClick) return false;
      if (picture::CurrentPicture()) MailFramedPhotoToProgram(picture::CurrentPicture());
      return true;
    default:
      return EffectControl(id, code, value);
  }
}

bool FramingScreen::OpenDropped(const std::string& path) { return OpenPhotoFile(session_, path); }

}  // namespace canvas
