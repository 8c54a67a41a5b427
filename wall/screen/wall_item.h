// One framed photo on the photo wall: its ".dcx" image at its place, hit
// only where the image is more than faintly opaque, dragged with the left
// button, its menu on a right click, edited again on a double click.
#pragma once

#include <string>

#include "imaging/raster.h"
#include "ui/control.h"

namespace wall {

class WallItem;

// What a wall item asks of the wall it lies on.
class WallItemOwner {
 public:
  virtual ~WallItemOwner() = default;
  // A right click released on item at p (window coordinates).
  virtual void ItemMenu(WallItem* item, base::Point p) = 0;
  // A double click on item.
  virtual void EditItem(WallItem* item) = 0;
};

class WallItem : public ui::Control {
 public:
  // Loads the image from imagePath (a missing or damaged file gives an item
  // that draws nothing and is never hit) with its top-left at at.
  WallItem(base::Point at, const std::string& imagePath, const std::string& name, WallItemOwner* owner);

  bool HitTest(base::Point p) const override;
  void GetText(std::string* out) const override { *out = name_; }
  const imaging::Raster* image() const { return image_.get(); }
  const std::string& name() const { return name_; }
  const std::string& imagePath() const { return imagePath_; }
  bool dragging() const { return dragging_; }

  int OnLeftPress(const ui::PointerEvent& e) override;
  int OnPointerMove(const ui::PointerEvent& e) override;
  int OnLeftRelease(const ui::PointerEvent& e) override;
  int OnRightPress(const ui::PointerEvent& e) override;
  int OnRightRelease(const ui::PointerEvent& e) override;
  int OnLeftDoubleClick(const ui::PointerEvent& e) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  imaging::RasterPtr image_;
  std::string imagePath_;
  std::string name_;
  WallItemOwner* owner_;
  base::Point dragOffset_;
  bool dragging_ = false;
  bool rightPressed_ = false;
};

}  // namespace wall
