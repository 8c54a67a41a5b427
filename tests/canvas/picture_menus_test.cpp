// The Image and Layer menus: every dialog, effect and transform reachable,
// and their commands on the current picture.
#include <gtest/gtest.h>

#include <set>

#include "canvas/adjustment_dialog.h"
#include "canvas/picture_menus.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/layer_ops.h"
#include "ui/control.h"

namespace {

// Entries without text are left out, so their command values can't satisfy a check by chance.
// Repeated commands collapse into one.
std::set<int> Commands(const std::vector<ui::MenuEntry>& entries) {
  std::set<int> s;
  for (const ui::MenuEntry& e : entries)
    if (!e.text.empty()) s.insert(e.command);
  return s;
}

TEST(PictureMenus, EveryAdjustmentEffectAndTransformHasAnEntry) {
  const std::set<int> image = Commands(canvas::ImageMenuEntries());
  const std::set<int> filter = Commands(canvas::FilterMenuEntries());
  // Colour adjustments must be in the Image menu and the others in the Filter menu; being in the
  // wrong one fails.
  for (const canvas::AdjustmentDialogSpec& d : canvas::AdjustmentDialogs())
    EXPECT_TRUE((d.colour ? image : filter).count(d.command)) << d.command;
  for (const canvas::PlainEffect& e : canvas::PlainEffects()) EXPECT_TRUE(filter.count(e.command));
  for (int c : {2049, 2050, 2051, 2052}) EXPECT_TRUE(image.count(c)) << c;
  // Compared as a whole set, so an extra command fails here as well as a missing one.
  EXPECT_EQ(Commands(canvas::LayerMenuEntries()), (std::set<int>{137, 138, 139, 140}));
}

TEST(PictureMenus, CommandsWorkOnTheCurrentPicture) {
  picture::Picture* p = picture::NewEmptyPicture();
  p->width = 40;
  p->height = 30;
  picture::Layer* l = p->current;
  l->displayed.reset(imaging::NewRGBAPic(40, 30));
  // One marked pixel in the top left corner shows the flip: column 0 moves to 40 - 1 - 0 = 39.
  imaging::BlockSet(l->displayed.get(), 0, 0, 1, 1, 0xFF112233u);
  EXPECT_TRUE(canvas::PictureCommand(ui::MakeEvent(0, canvas::kCommandFlipHorizontal), 0));
  EXPECT_EQ(imaging::GetMyPixel(l->displayed.get(), 39, 0), 0xFF112233u);
  EXPECT_TRUE(canvas::PictureCommand(ui::MakeEvent(0, canvas::kCommandRotate90), 0));
  EXPECT_EQ(p->width, 30);
  EXPECT_TRUE(canvas::PictureCommand(ui::MakeEvent(0, canvas::kCommandNewLayer), 0));
  EXPECT_EQ(picture::CountLayers(p), 2);
  // With nothing beneath it the command is still handled and returns true, but the layer count
  // stays 2.
  EXPECT_TRUE(canvas::PictureCommand(ui::MakeEvent(0, canvas::kCommandMergeDown), 0));  // new layer is the bottom
  EXPECT_EQ(picture::CountLayers(p), 2);
  // A command that isn't handled here returns false.
  EXPECT_FALSE(canvas::PictureCommand(ui::MakeEvent(0, 2048), 0));
  // The current picture is cleared before the delete, so it never points to freed memory.
  picture::SetCurrentPicture(nullptr);
  delete p;
}

}  // namespace
