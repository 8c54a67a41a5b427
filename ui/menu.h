// Menus the program draws itself: a drop-down Menu of MenuItem text buttons
// one below the other, and the MenuBar of titles side by side. A chosen
// item's command goes to the command router (never to a parent).
#pragma once

#include <string>
#include <vector>

#include "imaging/raster.h"
#include "ui/buttons.h"

namespace ui {

constexpr int kMenuFontSize = 14;
constexpr uint32_t kMenuTextColour = 20u | (20u << 8) | (128u << 16);
constexpr uint32_t kMenuBoxColour = 95u | (100u << 8) | (128u << 16);
constexpr int kMenuShadow = 3;
constexpr int kSeparatorHeight = 4;
constexpr int kMenuTextIndent = 5;

// One entry: its text (empty: a separator) and command.
struct MenuEntry {
  std::string text;
  int32_t command = -1;
};
// {string id, command} pairs; a string id <= 0 makes a separator.
struct StringCommand {
  int stringId;
  int32_t command;
};
std::vector<MenuEntry> EntriesFromStrings(const StringCommand* pairs, int count);

class MenuItem : public TextButton {
 public:
  MenuItem(int32_t commandId, const base::Rect& bounds, const std::string& text, int fontSize,
           uint32_t colour, int flags, const std::string& hint);
  bool separator() const { return text_.empty(); }
  // The hover look without the pointer (keyboard navigation).
  void SetHighlighted(bool on);
  bool highlighted() const { return look() == kLookHover; }
  int OnLeftPress(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
};

class Menu : public virtual Control {
 public:
  // The items' bounds are laid out from the entries; the menu's bounds are
  // topLeft and the size of its background (with its shadow).
  Menu(base::Point topLeft, const std::vector<MenuEntry>& entries);
  ~Menu() override;

  int count() const { return static_cast<int>(items_.size()); }
  MenuItem* item(int i) const { return items_[static_cast<size_t>(i)]; }
  const imaging::Raster* background() const { return background_.get(); }
  // The command chosen with a click or Enter since the last Take, or -1.
  int32_t TakeChosen();
  // Keyboard: moves the highlight to the next (+1) or previous (-1) item
  // that is not a separator; chooses the highlighted item.
  void MoveHighlight(int step);
  bool ChooseHighlighted();
  int highlighted() const;

  bool AcceptsMouse() const override;
  void MoveTo(const base::Rect& r) override;
  int OnPointer(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

  int32_t lastHit = -1;

 protected:
  // The bar's form: items side by side.
  Menu(base::Point topLeft, const std::vector<MenuEntry>& entries, bool horizontal);
  bool ItemHoldsCapture() const;
  void BuildVertical(const std::vector<MenuEntry>& entries);
  void BuildHorizontal(const std::vector<MenuEntry>& entries);
  void Finish(imaging::Raster* box);

  std::vector<MenuItem*> items_;
  imaging::RasterPtr background_;
  bool horizontal_ = false;
  int32_t chosen_ = -1;
};

class MenuBar : public Menu {
 public:
  MenuBar(base::Point topLeft, const std::vector<MenuEntry>& titles);
  // Titles report straight to the command router (they open the drop-downs).
  int Notify(ControlEvent event, int32_t value) override;
  int OnPointer(const PointerEvent& event) override;

 private:
  int lastTitle_ = -1;
};

}  // namespace ui
