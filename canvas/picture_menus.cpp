/*
 * Builds the entries of the image, layer and filter menus and carries out the layer and transform
 * commands. A click on a menu bar command first passes through PreparePictureMenus, which rebuilds
 * the three menus and lets the event travel on. A chosen entry later arrives at PictureCommand,
 * which sorts it by id range, runs the operation on the current picture and recomposes it on
 * success. The menus are owned by a static array here, while the menu host is given plain
 * pointers.
 */
#include "canvas/picture_menus.h"

#include <memory>

#include "base/strings.h"
#include "canvas/adjustment_dialog.h"
#include "picture/layer_ops.h"
#include "picture/picture.h"
#include "ui/command_ids.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"

namespace canvas {

namespace {

constexpr int kStringWarning = 2;
constexpr int kStringDeleteLayer = 370;

struct Named {
  int command;
  const char* text;
};
constexpr Named kColourNames[] = {{ui::kCommandBrightness, "亮度和对比度..."},
                                  {ui::kCommandRgbBalance, "RGB 色彩..."},
                                  {ui::kCommandHls, "HLS 色彩..."}};
constexpr Named kPlainNames[] = {{2022, "灰度"},         {2025, "反相"},        {2042, "轮廓"},
                                 {60006, "拉普拉斯浮雕"}, {50095, "画布纹理"}};
constexpr Named kTransforms[] = {{kCommandFlipHorizontal, "水平翻转"},
                                 {kCommandFlipVertical, "垂直翻转"},
                                 {kCommandRotate90, "顺时针旋转 90°"},
                                 {kCommandRotate180, "旋转 180°"}};
constexpr Named kLayerNames[] = {{kCommandNewLayer, "新建分层"},
                                 {kCommandDuplicateLayer, "复制分层"},
                                 {kCommandMergeDown, "向下合并"},
                                 {kCommandDeleteLayer, "删除分层"}};

bool Transform(int id, picture::Picture* p) {
  switch (id) {
    case kCommandFlipHorizontal: return picture::FlipHorizontal(p);
    case kCommandFlipVertical: return picture::FlipVertical(p);
    case kCommandRotate90: return picture::Rotate90(p);
    case kCommandRotate180: return picture::Rotate180(p);
    default: return false;
  }
}

// Operations that return a layer count as done when the pointer is not null, which gives the same
// yes or no as Transform.
bool LayerOperation(int id, picture::Picture* p) {
  switch (id) {
    case kCommandNewLayer: return picture::NewLayer(p) != nullptr;
    case kCommandDuplicateLayer: return picture::DuplicateLayer(p) != nullptr;
    case kCommandMergeDown: return picture::MergeDown(p) != nullptr;
    case kCommandDeleteLayer:
      // The question comes first and && stops at any answer but Yes, so DeleteLayer is not reached
      // without consent.
      return ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(kStringDeleteLayer),
                                ui::kBoxYesNo) == ui::kBoxYes &&
             picture::DeleteLayer(p);
    default: return false;
  }
}

}  // namespace

std::vector<ui::MenuEntry> ImageMenuEntries() {
  std::vector<ui::MenuEntry> e;
  for (const Named& n : kColourNames) e.push_back({n.text, n.command});
  // An entry without text or command stands between the two groups.
  e.push_back({});
  for (const Named& n : kTransforms) e.push_back({n.text, n.command});
  return e;
}

std::vector<ui::MenuEntry> FilterMenuEntries() {
  std::vector<ui::MenuEntry> e;
  for (const AdjustmentDialogSpec& d : AdjustmentDialogs())
    if (!d.colour) e.push_back({base::LoadString(d.title) + "...", d.command});
  e.push_back({});
  for (const Named& n : kPlainNames) e.push_back({n.text, n.command});
  return e;
}

std::vector<ui::MenuEntry> LayerMenuEntries() {
  std::vector<ui::MenuEntry> e;
  for (const Named& n : kLayerNames) e.push_back({n.text, n.command});
  return e;
}

void InstallPictureMenus() {
  static std::unique_ptr<ui::Menu> menus[3];
  // The order must match the entries array below, as both are read with the same index.
  const int numbers[3] = {ui::kImageMenu, ui::kLayerMenu, ui::kFilterMenu};
  const std::vector<ui::MenuEntry> entries[3] = {ImageMenuEntries(), LayerMenuEntries(), FilterMenuEntries()};
  for (int i = 0; i < 3; ++i) {
    // Keeps the previous menu alive until the host has been given the new pointer; it is destroyed
    // at the end of the loop pass. Assigning over it directly would leave the host with a dangling
    // pointer in between.
    std::unique_ptr<ui::Menu> old = std::move(menus[i]);
    menus[i] = std::make_unique<ui::Menu>(base::Point{0, 0}, entries[i]);
    ui::SetPreparedMenu(numbers[i], menus[i].get());
  }
}

bool PreparePictureMenus(uint32_t event, int32_t) {
  const int id = ui::EventId(event);
  const int open = ui::MenuOpen() ? ui::OpenMenuNumber() : -1;
  // While one of the three menus is open, nothing is rebuilt, since that would destroy the menu on
  // screen. With no menu open, open is -1 and matches none of them.
  if (ui::EventCode(event) == ui::kEventClick && id >= ui::kCommandImageMenu && id <= ui::kCommandFilterMenu &&
      open != ui::kImageMenu && open != ui::kLayerMenu && open != ui::kFilterMenu)
    InstallPictureMenus();
  return false;
}

bool PictureCommand(uint32_t event, int32_t) {
  if (ui::EventCode(event) != 0) return false;
  const int id = ui::EventId(event);
  // Both tests rely on the ids being consecutive (2049 to 2052 and 137 to 140). A new command
  // outside these ranges would not be handled here.
  const bool transform = id >= kCommandFlipHorizontal && id <= kCommandRotate180;
  const bool layer = id >= kCommandNewLayer && id <= kCommandMergeDown;
  if (!transform && !layer) return false;
  picture::Picture* p = picture::CurrentPicture();
  // Recomposes only after a change. The command still counts as taken when there is no picture,
  // the operation fails or the user answers No.
  if (p && (transform ? Transform(id, p) : LayerOperation(id, p))) RecomposePicture(p);
  return true;
}

}  // namespace canvas
