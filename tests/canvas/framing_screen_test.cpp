// The framing screen without a window: the panel's controls reaching the
// framing session, the size texts, the effect dialog's OK and Cancel, the
// save dialog's option rules, the preview's fitting and inserting a photo
// read from a file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "base/paths.h"
#include "canvas/effect_dialog.h"
#include "canvas/framing_screen.h"
#include "canvas/photo_files.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "tests/support/testenv.h"
#include "tests/ui/fakes.h"
#include "ui/control.h"
#include "ui/dialog_host.h"
#include "ui/slider.h"

namespace {

using picture::EffectKind;
using picture::FrameTarget;

imaging::RasterPtr Solid(int w, int h, uint32_t pixel) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, pixel);
  return r;
}

// A frame with an opening, and a photo that covers it.
class FramingScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::Skins().Load(base::ProgramFolder());
    screen.screen = {0, 0, 1024, 768};
    framing = std::make_unique<canvas::FramingScreen>(session, nullptr);
    picture.reset(picture::NewEmptyPicture());
    imaging::RasterPtr frame = Solid(400, 300, 0xFF604020);
    imaging::BlockSet(frame.get(), 40, 40, 320, 220, 0);
    session.SetClientSize(1024, 768);
    ASSERT_TRUE(session.ApplyFrameImage(picture.get(), std::move(frame), "f.sfm"));
    // The photo is larger than the frame but has the same 4:3 shape, so fitting it gives exactly
    // 400 x 300.
    ASSERT_TRUE(session.InsertPhoto(Solid(1200, 900, 0xFF2060A0)));
  }
  void TearDown() override {
    // Order matters here: the dialog goes first, then the rebuilds, then the screen, and the
    // current picture is cleared before the picture itself is freed.
    ui::CloseDialogPanel();
    session.Rebuilds().StopAll();
    framing.reset();
    picture::SetCurrentPicture(nullptr);
    picture.reset();
    UiTest::TearDown();
  }
  // Hands the event straight to the screen as if a control had sent it, so the controls themselves
  // do not move.
  bool Send(int code, int id, int32_t value = 0) {
    return framing->Command(ui::MakeEvent(code, id), value);
  }

  picture::FramingSession session;
  std::unique_ptr<canvas::FramingScreen> framing;
  std::unique_ptr<picture::Picture> picture;
};

TEST_F(FramingScreenTest, KnobsAndSlidersReachTheSessionWithTheirTargetAndMode) {
  canvas::FramingPanel* panel = framing->panel();
  // Inserting reported the photo's fitted size and slider to the panel.
  EXPECT_EQ(panel->sizeText(FrameTarget::Photo), "400x300");
  EXPECT_EQ(panel->sizeText(FrameTarget::Frame), "400x300");
  // The size slider works in pixels of height, hence 300 for a photo shown at 400 x 300.
  EXPECT_EQ(panel->sizeSlider(FrameTarget::Photo)->GetValue(), 300);

  // A photo knob drag: press, turns, release.
  ASSERT_TRUE(Send(ui::kEventDragStarted, canvas::kPhotoKnob));
  // Layer 0 is the frame and layer 1 the photo.
  picture::Layer* photo = picture::LayerAt(picture.get(), 1);
  EXPECT_NE(photo->scaledCache, nullptr);  // Begin in rotation mode
  ASSERT_TRUE(Send(ui::kEventValueChanging, canvas::kPhotoKnob, 30));
  EXPECT_EQ(photo->angle, 30);
  // The value that comes with the release is the one that counts, not the last turn of 30.
  ASSERT_TRUE(Send(ui::kEventDragEnded, canvas::kPhotoKnob, 45));
  EXPECT_EQ(photo->angle, 45);
  // The release starts a rebuild in the background; reading the cache before it has finished would
  // be a race.
  session.Rebuilds().Wait(FrameTarget::Photo);
  EXPECT_EQ(photo->scaledCache, nullptr);  // End released it

  // The frame size slider's drag sizes the frame only.
  picture::Layer* frame = picture::LayerAt(picture.get(), 0);
  ASSERT_TRUE(Send(ui::kEventDragStarted, canvas::kFrameSizeSlider, 300));
  ASSERT_TRUE(Send(ui::kEventValueChanging, canvas::kFrameSizeSlider, 150));
  EXPECT_EQ(frame->size, 150);
  EXPECT_EQ(frame->displayed->height, 150);
  // The photo keeps its angle, so the frame's drag did not reach the other layer.
  EXPECT_EQ(photo->angle, 45);
  ASSERT_TRUE(Send(ui::kEventDragEnded, canvas::kFrameSizeSlider, 150));
  session.Rebuilds().Wait(FrameTarget::Frame);

  // A click on the photo slider's track is one whole step.
  ASSERT_TRUE(Send(ui::kEventValueSet, canvas::kPhotoSizeSlider, 500));
  EXPECT_EQ(photo->size, 500);
  session.Rebuilds().Wait(FrameTarget::Photo);

  // Other ids are not framing's.
  EXPECT_FALSE(Send(ui::kEventClick, 4242));
}

TEST_F(FramingScreenTest, EffectSwitchesFollowTheirBoxes) {
  // One event has to reach three places: the shared switch state, the effects of the current
  // picture and the box on the panel.
  ASSERT_TRUE(Send(ui::kEventValueSet, canvas::kOuterShadowSwitch, 1));
  EXPECT_TRUE(picture::SwitchState(EffectKind::OuterShadow));
  EXPECT_TRUE(picture->groupEffects.on(EffectKind::OuterShadow));
  EXPECT_EQ(framing->panel()->switchBox(EffectKind::OuterShadow)->GetValue(), 1);
  ASSERT_TRUE(Send(ui::kEventValueSet, canvas::kOuterShadowSwitch, 0));
  EXPECT_FALSE(picture->groupEffects.on(EffectKind::OuterShadow));
  // The click itself (code 0) changes nothing.
  ASSERT_TRUE(Send(ui::kEventClick, canvas::kInnerGlowSwitch, 1));
  EXPECT_FALSE(picture->groupEffects.on(EffectKind::InnerGlow));
}

TEST_F(FramingScreenTest, EffectDialogOkChangesThePictureAndCancelOnlyTheDefaults) {
  ASSERT_TRUE(Send(ui::kEventValueSet, canvas::kOuterShadowSwitch, 1));
  // Copies, not references, so they still hold the old values after the dialog has changed the
  // picture.
  const picture::LayerEffect before = picture->groupEffects.slot(EffectKind::OuterShadow).params;
  const picture::LayerEffect innerBefore = picture->groupEffects.slot(EffectKind::InnerShadow).params;

  ASSERT_TRUE(Send(ui::kEventClick, canvas::kOuterShadowParams));
  EffectKind open;
  ASSERT_TRUE(canvas::EffectDialogKind(&open));
  EXPECT_EQ(open, EffectKind::OuterShadow);
  ui::PopupPanel* panel = ui::OpenDialogPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->bounds.width(), canvas::kEffectDialogWidth + 10);  // the soft shadow
  // Moving the distance slider changes only the current settings.
  panel->Notify(ui::MakeEvent(ui::kEventValueChanging, canvas::kEffectDistance), 25);
  // While the dialog is open only the shared current settings move; the picture follows on OK.
  EXPECT_EQ(picture::CurrentEffectSettings(EffectKind::OuterShadow).shadow.distance, 25);
  EXPECT_EQ(picture->groupEffects.slot(EffectKind::OuterShadow).params.shadow.distance,
            before.shadow.distance);
  // Taken before OK, because a new distance shifts the place of the shadow and the old rectangle
  // is needed for comparison.
  const base::Rect maskBefore = picture->groupEffects.slot(EffectKind::OuterShadow).place.rect();
  panel->Notify(ui::MakeEvent(ui::kEventClick, canvas::kEffectOk), 0);
  EXPECT_EQ(ui::OpenDialogPanel(), nullptr);
  const picture::EffectSlot& slot = picture->groupEffects.slot(EffectKind::OuterShadow);
  EXPECT_EQ(slot.params.shadow.distance, 25);
  EXPECT_EQ(slot.params.shadow.size, before.shadow.size);
  EXPECT_NE(slot.mask, nullptr);
  EXPECT_NE(slot.place.rect(), maskBefore);  // placed for the new distance
  // Compared as raw bytes, so OK on one effect must leave the settings of its neighbour untouched.
  EXPECT_EQ(std::memcmp(&picture->groupEffects.slot(EffectKind::InnerShadow).params, &innerBefore,
                        sizeof innerBefore),
            0);

  // Cancel: the picture keeps 25, the defaults for new pictures take 40.
  ASSERT_TRUE(Send(ui::kEventClick, canvas::kOuterShadowParams));
  // The panel is fetched anew, since the earlier pointer belongs to the dialog that OK closed.
  ui::OpenDialogPanel()->Notify(ui::MakeEvent(ui::kEventValueChanging, canvas::kEffectDistance), 40);
  ui::OpenDialogPanel()->Notify(ui::MakeEvent(ui::kEventClick, canvas::kEffectCancel), 0);
  EXPECT_EQ(ui::OpenDialogPanel(), nullptr);
  EXPECT_EQ(picture->groupEffects.slot(EffectKind::OuterShadow).params.shadow.distance, 25);
  EXPECT_EQ(picture::CurrentEffectSettings(EffectKind::OuterShadow).shadow.distance, 40);
  std::unique_ptr<picture::Picture> fresh(picture::NewPicture());
  // A new picture takes its effects from the current settings, so the cancelled 40 turns up here
  // although the open picture still has 25.
  EXPECT_EQ(fresh->groupEffects.slot(EffectKind::OuterShadow).params.shadow.distance, 40);
  // Makes the fixture's picture current again before fresh is destroyed at the end of the test.
  picture::SetCurrentPicture(picture.get());
}

TEST_F(FramingScreenTest, PictureIsPaintedAtTheClientOriginThroughItsAlpha) {
  imaging::RasterPtr target(imaging::NewRGBPic(1024, 768));
  // A desk colour that neither frame nor photo uses, so each pixel read below tells which of the
  // three was painted there.
  imaging::BlockSet(target.get(), 0, 0, 1024, 768, 0xFF112233);
  framing->PaintPicture(target.get(), base::Rect{0, 0, 1024, 768});
  const base::Rect group = picture::GroupBounds(picture.get());
  // The frame's border is opaque; outside the group the desk stays.
  EXPECT_EQ(imaging::GetMyPixel(target.get(), group.left + 5, group.top + 5) & 0xFFFFFF, 0x604020u);
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 2, 2) & 0xFFFFFF, 0x112233u);
  // The point (200, 150) of the group lies in the opening, where the frame is transparent and the
  // photo shows through.
  EXPECT_EQ(imaging::GetMyPixel(target.get(), group.left + 200, group.top + 150) & 0xFFFFFF,
            0x2060A0u);
}

TEST(SaveRules, OptionsShownAndReadPerType) {
  // Each row gives the type and the two ticks, then what is shown, then what is read. A tick whose
  // box is hidden does not count: JPG with alpha set reads back without it. The colour choice
  // disappears only where alpha is both offered and ticked.
  struct Case {
    int type;
    bool alpha, compress;
    bool alphaShown, compressShown, interlaceShown, tiffShown, qualityShown, colourShown;
    bool readAlpha, readCompress;
  } cases[] = {
      {1, true, false, false, false, false, false, true, true, false, false},  // JPG drops alpha
      {2, true, false, true, false, false, false, false, false, true, false},  // BMP with alpha
      {2, false, false, true, false, false, false, false, true, false, false}, // colour without
      {3, true, false, true, false, false, true, false, false, true, false},   // TIFF
      {4, false, true, true, true, false, false, false, true, false, true},    // TGA compressed
      {4, true, true, true, true, false, false, false, false, true, false},    // alpha wins
      {5, true, false, false, false, true, false, false, true, false, false},  // GIF
      {6, true, false, false, false, false, false, false, true, false, false}, // PCX
      {7, false, false, true, false, false, false, false, true, false, false}, // PNG flattened
  };
  for (const Case& c : cases) {
    platform::SaveOptionsState s;
    s.type = c.type;
    s.alpha = c.alpha;
    s.compress = c.compress;
    canvas::ApplySaveRules(s);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(s.alphaShown, c.alphaShown);
    EXPECT_EQ(s.compressShown, c.compressShown);
    EXPECT_EQ(s.interlaceShown, c.interlaceShown);
    EXPECT_EQ(s.tiffShown, c.tiffShown);
    EXPECT_EQ(s.qualityShown, c.qualityShown);
    EXPECT_EQ(s.colourShown, c.colourShown);
    // Alpha and compression exclude each other: ticking alpha greys the compression box, and the
    // TGA row with both ticked reads back as alpha only.
    EXPECT_EQ(s.compressEnabled, !s.alpha);
    const picture::SaveOptions o = canvas::SaveOptionsOf(s);
    EXPECT_EQ(o.alpha, c.readAlpha);
    EXPECT_EQ(o.compress, c.readCompress);
  }
  // Quality is held to the range 1 to 12: 20 becomes 12, 0 and -3 become 1, and 7 passes
  // unchanged.
  for (auto [typed, shown] : {std::pair{20, 12}, {0, 1}, {-3, 1}, {7, 7}}) {
    platform::SaveOptionsState s;
    s.quality = typed;
    canvas::ApplySaveRules(s);
    EXPECT_EQ(s.quality, shown) << typed;
  }
  // The remembered options come back as the dialog's state.
  picture::SaveOptions o;
  o.type = 3;
  o.tiffCompression = 5;
  o.jpegQuality = 9;
  const platform::SaveOptionsState s = canvas::SaveStateOf(o);
  EXPECT_EQ(s.type, 3);
  EXPECT_EQ(s.tiffCompression, 5);
  EXPECT_EQ(s.quality, 9);
  // The state is expected with the display rules already applied, as ApplySaveRules is not called
  // here.
  EXPECT_TRUE(s.tiffShown);
}

TEST(Preview, FitsHeightFirstAndStopsOnRequest) {
  // Scaling 300 down to 180 would give a width of 240, which is over 220, so the width decides
  // instead: 220 * 300 / 400 = 165. The next case fits at once, with 300 * 180 / 600 = 90.
  EXPECT_EQ(canvas::PreviewSize({400, 300}, {220, 180}), (base::Size{220, 165}));
  EXPECT_EQ(canvas::PreviewSize({300, 600}, {220, 180}), (base::Size{90, 180}));
  // A picture without width gives an empty size rather than a scaled one.
  EXPECT_EQ(canvas::PreviewSize({0, 600}, {220, 180}), (base::Size{}));

  const std::string path = testenv::NewTempDir() + "/p.png";
  imaging::RasterPtr image = Solid(400, 300, 0xFFFF0000);
  ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, image.get(), path, {}, {}),
            codecs::CodecStatus::Ok);
  // Both are atomic because they can be shared between threads: one side sets stop and reads
  // progress while the other loads.
  std::atomic<bool> stop{false};
  std::atomic<int> progress{0};
  imaging::RasterPtr shown = canvas::PreviewImage(path, {220, 180}, stop, progress);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 220);
  EXPECT_EQ(shown->height, 165);
  EXPECT_EQ(imaging::GetMyPixel(shown.get(), 100, 80) & 0xFFFFFF, 0xFF0000u);
  stop = true;
  // A stop requested before the call gives null, even though the file is readable.
  EXPECT_EQ(canvas::PreviewImage(path, {220, 180}, stop, progress), nullptr);
  // Cleared again so that the null below can only come from the missing file.
  stop = false;
  EXPECT_EQ(canvas::PreviewImage(path + ".missing.png", {220, 180}, stop, progress), nullptr);
}

}  // namespace
