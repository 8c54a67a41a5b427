/*
 * Drives the clickable controls and the text label with packed mouse messages and checks what they
 * return, which look they take, what they paint and which events reach the router. The fixture's
 * base supplies fake services (router, screen, sound, pointer, settings) that record calls, so a
 * test reads their lists after each step. A return of 1 means the control took the message and 0
 * means it passed it on. For the buttons and check boxes a click needs a press and then a release
 * on the control, and is reported at the release.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/colour_swatch.h"
#include "ui/text_label.h"

using namespace ui;
using base::Point;
using base::Rect;
using base::Size;
using uitest::At;
using uitest::Event;
using uitest::Rgb;
using uitest::RoundedButton;
using uitest::Solid;

namespace {

// Holds one plain-coloured image for each look: red for normal, green for pressed, blue for hover.
// The colour found at a control's centre therefore tells which image was painted. The fixture
// keeps the images, and the buttons get bare pointers to them.
class ButtonTest : public uitest::UiTest {
 protected:
  imaging::RasterPtr normal{RoundedButton(20, 10, 0xFFFF0000)};
  imaging::RasterPtr pressed{RoundedButton(20, 10, 0xFF00FF00)};
  imaging::RasterPtr hover{RoundedButton(20, 10, 0xFF0000FF)};

  // The bounds are exactly the size of the images, 20 x 10. A null hoverImage falls back to the
  // blue one, so a button with no hover image has to be built directly, as a later test does.
  ImageButton Button(bool rectangular = false, const SkinImage* hoverImage = nullptr) {
    return ImageButton(42, {100, 100, 120, 110}, normal.get(), pressed.get(),
                       hoverImage ? hoverImage : hover.get(), "tip", rectangular);
  }
  // The colour the control paints at its centre on a black target.
  static uint32_t Painted(Control& c) {
    imaging::RasterPtr target(imaging::NewRGBPic(c.bounds.width(), c.bounds.height()));
    // The control is painted at the target's origin whatever its bounds' position is, so a button
    // at (100, 100) fits a 20 x 10 target and its centre is (10, 5). A result of 0 means that
    // nothing was painted there.
    c.Paint(target.get(), {0, 0}, {0, 0, target->width, target->height});
    return Rgb(target.get(), c.bounds.width() / 2, c.bounds.height() / 2);
  }
};

TEST_F(ButtonTest, ClickRaisesOneEventWithSoundAtThePress) {
  ImageButton b = Button();
  EXPECT_EQ(b.OnLButtonDown(nullptr, 0, At(110, 105)), 1);
  EXPECT_EQ(b.look(), kLookPressed);
  EXPECT_EQ(Painted(b), 0x00FF00u);
  EXPECT_EQ(sound.played, (std::vector<std::pair<int, int>>{{100, 110}}));
  // The press alone only changes the look and plays the sound; the event waits for the release.
  EXPECT_TRUE(router.events.empty());
  EXPECT_EQ(b.OnLButtonUp(nullptr, 0, At(111, 106)), 1);
  EXPECT_EQ(router.events, (std::vector<Event>{{42, 0}}));
  EXPECT_EQ(b.look(), kLookNormal);
  EXPECT_FALSE(screen.recomposed.empty());

  settings.sound = false;
  // With sound switched off the press still works as before, but the list keeps its one entry.
  b.OnLButtonDown(nullptr, 0, At(110, 105));
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(ButtonTest, PressLeaveReleaseGivesNoClick) {
  ImageButton b = Button();
  b.OnLButtonDown(nullptr, 0, At(110, 105));
  // The move is not taken, yet the press stays pending; only the release decides whether it was a
  // click.
  EXPECT_EQ(b.OnMouseMove(nullptr, 0, At(300, 300)), 0);
  EXPECT_EQ(b.look(), kLookPressed);  // stays pressed while outside
  EXPECT_EQ(b.OnLButtonUp(nullptr, 0, At(300, 300)), 0);
  EXPECT_EQ(b.look(), kLookNormal);
  EXPECT_TRUE(router.events.empty());
  // The release outside already ended the press, so a later release over the button must not turn
  // into a click.
  EXPECT_EQ(b.OnLButtonUp(nullptr, 0, At(110, 105)), 0);  // no press pending
  EXPECT_TRUE(router.events.empty());
}

TEST_F(ButtonTest, ReleaseOutsideItsContainerEndsThePress) {
  struct Box : Container {
    // Control is a virtual base of Container, so the most derived class has to initialise it
    // itself; the rectangle is therefore given twice.
    Box() : Control({50, 50, 200, 200}), Container({50, 50, 200, 200}) {}
  } box;
  // The button is created with new because the container deletes its children. Its bounds are
  // relative to the box: with the box at (50, 50) it covers (100, 100) to (120, 110) in the
  // window, so the press at (110, 105) hits its centre.
  auto* b = new ImageButton(42, {50, 50, 70, 60}, normal.get(), pressed.get(), hover.get(), "", false);
  Control* kids[] = {b};
  box.SetChildren(kids, 1);
  EXPECT_EQ(box.OnLButtonDown(nullptr, 0, At(110, 105)), 1);
  EXPECT_EQ(b->look(), kLookPressed);
  box.OnMouseMove(nullptr, 0, At(400, 400));
  // The point is outside the box as well as the button. The box still has to pass the release on,
  // or the button would stay pressed.
  box.OnLButtonUp(nullptr, 0, At(400, 400));
  EXPECT_EQ(b->look(), kLookNormal);
  EXPECT_TRUE(router.events.empty());
  EXPECT_EQ(box.OnLButtonDown(nullptr, 0, At(20, 20)), 0);
}

TEST_F(ButtonTest, HitTestFollowsTheImageAlpha) {
  struct Case {
    bool rectangular;
    int x, y;
    bool hit;
  } cases[] = {
      {false, 100, 100, false},  // transparent corner
      {false, 119, 109, false},
      {false, 110, 105, true},
      {true, 100, 100, true},    // rectangular: the whole image
      {true, 120, 105, false},   // outside the bounds
  };
  for (const Case& c : cases) {
    // Each case gets a new button, so no press carries over from the case before.
    ImageButton b = Button(c.rectangular);
    EXPECT_EQ(b.HitTest({c.x, c.y}), c.hit) << c.x << "," << c.y;
    // A press is taken exactly where the hit test succeeds, so a click on a transparent corner can
    // reach whatever lies below.
    EXPECT_EQ(b.OnLButtonDown(nullptr, 0, At(c.x, c.y)), c.hit ? 1 : 0);
  }
  // Bounds larger than the image: only the image hits.
  ImageButton wide(1, {0, 0, 50, 50}, normal.get(), nullptr, nullptr, "", true);
  EXPECT_TRUE(wide.HitTest({19, 9}));
  EXPECT_FALSE(wide.HitTest({25, 9}));
  // Without an image there is nothing to hit or to paint, even for a rectangular button.
  ImageButton none(1, {0, 0, 50, 50}, nullptr, nullptr, nullptr, "", true);
  EXPECT_FALSE(none.HitTest({1, 1}));
  EXPECT_EQ(Painted(none), 0u);
}

TEST_F(ButtonTest, RightClicksAreSwallowedOnlyOverTheButton) {
  ImageButton b = Button();
  // Both right-button messages are taken but cause no event and no change of look.
  EXPECT_EQ(b.OnRButtonDown(nullptr, 0, At(110, 105)), 1);
  EXPECT_EQ(b.OnRButtonUp(nullptr, 0, At(110, 105)), 1);
  EXPECT_EQ(b.OnRButtonDown(nullptr, 0, At(100, 100)), 0);  // transparent corner falls through
  EXPECT_TRUE(router.events.empty());
  EXPECT_EQ(b.look(), kLookNormal);
  // A disabled button lets right clicks through even where its image is opaque.
  b.enabled = 0;
  EXPECT_EQ(b.OnRButtonDown(nullptr, 0, At(110, 105)), 0);
}

TEST_F(ButtonTest, HoverLookAndEmptyHoverImage) {
  ImageButton b = Button();
  EXPECT_EQ(b.OnMouseMove(nullptr, 0, At(110, 105)), 1);
  EXPECT_EQ(b.look(), kLookHover);
  EXPECT_EQ(Painted(b), 0x0000FFu);
  EXPECT_EQ(pointer.set.back(), 100);
  // Leaving returns 0 because the point is outside, but the move still has to reach the button so
  // that it can drop its hover look.
  EXPECT_EQ(b.OnMouseMove(nullptr, 0, At(0, 0)), 0);
  EXPECT_EQ(b.look(), kLookNormal);
  EXPECT_EQ(Painted(b), 0xFF0000u);

  ImageButton plain(7, {100, 100, 120, 110}, normal.get(), pressed.get(), nullptr, "", false);
  // With no hover image the move changes nothing visible, so it must not cause a redraw; the count
  // taken here is compared after the move.
  size_t redraws = screen.recomposed.size();
  plain.OnMouseMove(nullptr, 0, At(110, 105));
  EXPECT_EQ(Painted(plain), 0xFF0000u);  // keeps the normal look
  EXPECT_EQ(screen.recomposed.size(), redraws);
}

TEST_F(ButtonTest, DisabledAndLabelButtonsIgnoreTheLeftButton) {
  ImageButton b = Button();
  b.enabled = 0;
  EXPECT_EQ(b.OnLButtonDown(nullptr, 0, At(110, 105)), 0);
  uint32_t grey = Painted(b);
  // In a grey the lowest byte, blue, equals the highest, red: 0x4C4C4C gives 0x4C on both sides,
  // while the normal look 0xFF0000 would give 0 and 255.
  EXPECT_EQ(grey & 255, grey >> 16);
  EXPECT_NE(grey, 0xFF0000u);

  // The command id -1 makes the button a mere label: it is enabled and has an image, but takes
  // neither presses nor moves.
  ImageButton label(-1, {100, 100, 120, 110}, normal.get(), nullptr, nullptr, "", true);
  EXPECT_EQ(label.OnLButtonDown(nullptr, 0, At(110, 105)), 0);
  EXPECT_EQ(label.OnMouseMove(nullptr, 0, At(110, 105)), 0);
}

TEST_F(ButtonTest, AnotherControlsCaptureBlocksThePress) {
  ImageButton b = Button();
  int other = 0;
  // The address of a local variable is enough to stand for another owner. While it holds the
  // capture, the button refuses the press and doesn't even take its hover look.
  ASSERT_TRUE(CaptureService::Instance().Take(&other));
  EXPECT_EQ(b.OnLButtonDown(nullptr, 0, At(110, 105)), 0);
  EXPECT_EQ(b.OnMouseMove(nullptr, 0, At(110, 105)), 0);
  EXPECT_EQ(b.look(), kLookNormal);
}

TEST_F(ButtonTest, ButtonsLoadTheirOwnImagesFromSkinPaths) {
  // Only the normal and pressed files are written. The hover path passed below has no file, which
  // has to act like a button without a hover image.
  WriteSkin("res\\tools\\msgyes.img", normal.get());
  WriteSkin("res\\tools\\msgyesd.img", pressed.get());
  ImageButton loaded(3, {0, 0, 20, 10}, "res\\tools\\msgyes.img", "res\\tools\\msgyesd.img",
                     "res\\tools\\msgyess.img", "", false);
  EXPECT_EQ(Painted(loaded), 0xFF0000u);
  loaded.OnMouseMove(nullptr, 0, At(10, 5));
  EXPECT_EQ(Painted(loaded), 0xFF0000u);  // missing hover file: normal look kept
  loaded.OnLButtonDown(nullptr, 0, At(10, 5));
  EXPECT_EQ(Painted(loaded), 0x00FF00u);

  ImageButton missing(3, {0, 0, 10, 10}, "res\\tools\\no-such.img", "", "", "", false);
  // A normal image that cannot be loaded leaves the button without a picture, and so without any
  // place to press.
  EXPECT_EQ(missing.CurrentImage(), nullptr);
  EXPECT_EQ(missing.OnLButtonDown(nullptr, 0, At(1, 1)), 0);
}

// ---- TextButton -------------------------------------------------------------

TEST_F(ButtonTest, TextButtonClickSetsTheMenuAnchor) {
  TextButton t(77, {10, 20, 30, 30}, normal.get(), pressed.get(), hover.get(), "", "File");
  EXPECT_EQ(t.OnRButtonDown(nullptr, 0, At(20, 25)), 0);  // not taken
  EXPECT_EQ(t.OnLButtonDown(nullptr, 0, At(20, 25)), 1);
  EXPECT_EQ(t.look(), kLookPressed);
  EXPECT_EQ(t.OnLButtonUp(nullptr, 0, At(20, 25)), 1);
  // The pointer is still over the button after the click, and this control goes to its hover look,
  // where ImageButton returns to normal.
  EXPECT_EQ(t.look(), kLookHover);
  EXPECT_EQ(router.events, (std::vector<Event>{{77, 0}}));
  // The anchor is the left end of the button's bottom edge, (10, 30) for the bounds {10, 20, 30,
  // 30}.
  EXPECT_EQ(MenuAnchor().x, 10);
  EXPECT_EQ(MenuAnchor().y, 30);
  // A release without a press is taken but reports nothing.
  EXPECT_EQ(t.OnLButtonUp(nullptr, 0, At(20, 25)), 1);
  EXPECT_EQ(router.events.size(), 1u);
  t.enabled = 0;
  // The blue hover look left by the click is painted unchanged although the button is disabled.
  EXPECT_EQ(Painted(t), 0x0000FFu);  // never grey
}

TEST_F(ButtonTest, TextButtonWithoutImagesMakesPinkAndWhiteHalos) {
  TextButton t(5, {0, 0, 30, 12}, nullptr, nullptr, nullptr, "", "");
  EXPECT_EQ(Painted(t), 0u);  // no normal look: nothing painted
  struct Case {
    uint32_t move, press;
    uint32_t rgb;
  } cases[] = {{At(5, 5), 0, 0xFFFFFFu}, {0, At(5, 5), 0xFF80FFu}};
  // Both cases use the same button in turn, and a zero word means that message isn't sent. The
  // move gives the white hover halo first, then the press replaces it with the pink one.
  for (const Case& c : cases) {
    if (c.move) t.OnMouseMove(nullptr, 0, c.move);
    if (c.press) t.OnLButtonDown(nullptr, 0, c.press);
    const SkinImage* halo = t.CurrentImage();
    ASSERT_NE(halo, nullptr);
    // The margin counts on both sides: 30 + 2 * 10 = 50 wide and 12 + 2 * 10 = 32 high, which puts
    // the centre at (25, 16).
    EXPECT_EQ(halo->width, 50);  // 10 pixels around the bounds' size
    EXPECT_EQ(halo->height, 32);
    EXPECT_EQ(Rgb(halo, 25, 16), c.rgb);
    EXPECT_EQ(halo->pixel(25, 16)[3], 128);
  }
}

// ---- CheckBox and RadioGroup -------------------------------------------------

TEST_F(ButtonTest, CheckBoxClickReportsClickThenState) {
  // The second argument is the starting state, here off. The first image shows the off state and
  // the second the on state.
  CheckBox box(9, 0, {0, 0, 20, 10}, normal.get(), pressed.get(), "");
  EXPECT_EQ(Painted(box), 0xFF0000u);
  box.OnLButtonDown(nullptr, 0, At(10, 5));
  box.OnLButtonUp(nullptr, 0, At(10, 5));
  // One click gives two events in this order: the plain click with the bare id 9, then code 100 in
  // the upper half of the word with the new state as its value.
  EXPECT_EQ(router.events, (std::vector<Event>{{9, 0}, {(100u << 16) | 9, 1}}));
  EXPECT_EQ(box.GetValue(), 1);
  EXPECT_EQ(Painted(box), 0x00FF00u);
  box.OnLButtonDown(nullptr, 0, At(10, 5));
  box.OnLButtonUp(nullptr, 0, At(10, 5));
  EXPECT_EQ(router.events.back(), (Event{(100u << 16) | 9, 0}));

  router.events.clear();
  box.OnLButtonDown(nullptr, 0, At(10, 5));
  // The release falls outside the 20 x 10 box, so the state doesn't flip and neither event is
  // sent.
  box.OnLButtonUp(nullptr, 0, At(90, 5));  // released outside
  EXPECT_TRUE(router.events.empty());
  EXPECT_EQ(box.GetValue(), 0);

  box.SetState(1);
  EXPECT_TRUE(router.events.empty());  // set state does not report
}

TEST_F(ButtonTest, DisabledCheckBoxPaintsGreyAndIgnoresClicks) {
  CheckBox box(9, 1, {0, 0, 20, 10}, normal.get(), pressed.get(), "");
  // Disabling the box keeps its state: neither message is taken, and the value stays at the 1 it
  // was built with.
  box.enabled = 0;
  EXPECT_EQ(box.OnLButtonDown(nullptr, 0, At(10, 5)), 0);
  EXPECT_EQ(box.OnLButtonUp(nullptr, 0, At(10, 5)), 0);
  EXPECT_TRUE(router.events.empty());
  EXPECT_EQ(box.GetValue(), 1);
  uint32_t grey = Painted(box);
  EXPECT_EQ(grey & 255, grey >> 16);
  EXPECT_NE(grey, 0u);
}

TEST_F(ButtonTest, RadioGroupKeepsExactlyOneItemOn) {
  const RadioItem items[] = {
      {"one", 301, {50, 40, 70, 50}}, {"two", 302, {50, 60, 70, 70}}, {"three", 303, {80, 60, 100, 70}}};
  WriteSkin("res\\tools\\radio.img", normal.get());
  WriteSkin("res\\tools\\radioc.img", pressed.get());
  RadioGroup group({0, 0, 1, 1}, 1, "res\\tools\\radio.img", "res\\tools\\radioc.img", items, 3);
  // The bounds passed in are replaced by the rectangle around all the items: the smallest left and
  // top are 50 and 40, the largest right and bottom 100 and 70.
  EXPECT_EQ(group.bounds, (Rect{50, 40, 100, 70}));
  // Items are moved into the group's coordinates: {80, 60, 100, 70} less (50, 40) is {30, 20, 50,
  // 30}. Clicks still come in the group's outer coordinates, so (90, 65) finds this item at (40,
  // 25).
  EXPECT_EQ(group.Item(2)->bounds, (Rect{30, 20, 50, 30}));
  EXPECT_EQ(group.Item(0)->parent, &group);
  EXPECT_EQ(group.Item(1)->GetValue(), 1);
  EXPECT_EQ(group.Item(0)->hint(), "one");

  auto click = [&](int x, int y) {
    group.OnLButtonDown(nullptr, 0, At(x, y));
    group.OnLButtonUp(nullptr, 0, At(x, y));
  };
  click(90, 65);  // third item
  EXPECT_EQ(group.GetValue(), 2);
  EXPECT_EQ(group.Item(1)->GetValue(), 0);
  EXPECT_EQ(group.Item(2)->GetValue(), 1);
  router.events.clear();
  // A lone check box would switch off at a second click. In a group that would leave no item on,
  // so the item stays on and still sends its click and its state event.
  click(90, 65);  // the selected item again: stays on, still reports
  EXPECT_EQ(group.GetValue(), 2);
  EXPECT_EQ(group.Item(2)->GetValue(), 1);
  ASSERT_EQ(router.events.size(), 2u);
  EXPECT_EQ(router.events[0], (Event{303, 0}));
  EXPECT_EQ(EventCode(router.events[1].word), 100);
}

// ---- TextLabel and ColourSwatch -------------------------------------------------

TEST_F(ButtonTest, LabelRendersItsTextAndIgnoresTheLeftButton) {
  TextLabel label(-1, {0, 0, 120, 20}, "Label 标签", 12, 0x0000FF, 36);
  const SkinImage* image = label.CurrentImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 120);
  EXPECT_EQ(image->height, 20);
  int inked = 0, inkX = -1, inkY = -1;
  // Looks for nearly opaque pixels and remembers the last one, which serves below as a point known
  // to lie on a letter.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x)
      if (image->pixel(x, y)[3] > 200) ++inked, inkX = x, inkY = y;
  // Stops the test if too little was drawn, since inkX and inkY would still be -1 with no ink at
  // all.
  ASSERT_GT(inked, 20);
  EXPECT_EQ(image->pixel(inkX, inkY)[2], 0xFF);  // red channel of colour word 0x0000FF
  EXPECT_EQ(label.OnLButtonDown(nullptr, 0, At(inkX, inkY)), 0);
  // Right clicks follow the drawn letters, not the bounds: ink takes them and the background lets
  // them through.
  EXPECT_EQ(label.OnRButtonDown(nullptr, 0, At(inkX, inkY)), 1);
  EXPECT_EQ(label.OnRButtonDown(nullptr, 0, At(119, 0)), 0);  // transparent background

  label.SetText("");
  // Starts with other text so that GetText has to overwrite it with the empty string. With no
  // letters left, the point that was ink no longer takes the right click.
  std::string text = "x";
  label.GetText(&text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(label.OnRButtonDown(nullptr, 0, At(inkX, inkY)), 0);
}

TEST_F(ButtonTest, SwatchPaintsEdgesAndOnlyBeeps) {
  // The colour word has red in its lowest byte, so 0x00FF10 reads back from the target as RGB
  // 0x10FF00.
  ColourSwatch swatch(60, {10, 10, 20, 18}, 0x00FF00 | 0x10);  // R 0x10, G 0xFF
  imaging::RasterPtr target(imaging::NewRGBPic(30, 30));
  // The swatch is 10 x 8 at (10, 10), so its last column is 19 and its last row 17.
  swatch.Paint(target.get(), {10, 10}, {0, 0, 30, 30});
  EXPECT_EQ(Rgb(target.get(), 15, 14), 0x10FF00u);
  EXPECT_EQ(Rgb(target.get(), 15, 10), 0xFFFFFFu);  // top row
  EXPECT_EQ(Rgb(target.get(), 10, 14), 0xFFFFFFu);  // left column
  EXPECT_EQ(Rgb(target.get(), 19, 14), 0u);         // right column
  EXPECT_EQ(Rgb(target.get(), 15, 17), 0u);         // bottom row
  EXPECT_EQ(Rgb(target.get(), 15, 18), 0u);         // outside

  imaging::RasterPtr clipped(imaging::NewRGBPic(30, 30));
  // The clip ends before column 15, so column 16 stays black although it belongs to the swatch.
  swatch.Paint(clipped.get(), {10, 10}, {0, 0, 15, 30});
  EXPECT_EQ(Rgb(clipped.get(), 16, 14), 0u);

  EXPECT_EQ(swatch.OnLButtonDown(nullptr, 0, At(15, 15)), 1);
  // While pressed, the swatch takes moves from far outside its bounds as well.
  EXPECT_EQ(swatch.OnMouseMove(nullptr, 0, At(50, 50)), 1);
  EXPECT_EQ(swatch.OnLButtonUp(nullptr, 0, At(15, 15)), 1);
  // The release after a press beeps, and the router gets no event from it.
  EXPECT_EQ(sound.beeps, 1);
  EXPECT_EQ(swatch.OnLButtonUp(nullptr, 0, At(15, 15)), 1);  // not pressed: no beep
  EXPECT_EQ(sound.beeps, 1);
  EXPECT_TRUE(router.events.empty());
}

}  // namespace
