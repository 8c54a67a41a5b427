#include "ui/message_box.h"

#include "base/options.h"
#include "base/strings.h"
#include "base/tips.h"
#include "imaging/text/text_alpha.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/text_label.h"

namespace ui {

namespace {

constexpr int kTipTitleString = 208;
constexpr int kTipCheckString = 209;
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kRed = 255u;
constexpr uint32_t kDarkBlue = 64u << 16;

struct BoxState {
  PopupPanel* panel = nullptr;
  int result = 0;
  bool running = false;
  bool open = false;
  bool noKey = false;
  MessageBoxObserver observer;
};
BoxState& Box() {
  static BoxState state;
  return state;
}

struct ButtonSpec {
  int command;
  const char* normal;
  const char* pressed;
  base::Rect rect;
};
constexpr const char* kYes = "res\\tools\\msgyes.img";
constexpr const char* kYesD = "res\\tools\\msgyesd.img";

// An empty list marks an unknown type, which ShowMessageBox refuses. The single button of kBoxOk
// reuses the Yes command and images, so its click arrives as command 128, just as in a yes/no box.
std::vector<ButtonSpec> ButtonsOf(int type) {
  switch (type) {
    case kBoxYesNo:
      return {{kBoxCommandYes, kYes, kYesD, {61, 173, 115, 201}},
              {kBoxCommandNo, "res\\tools\\msgno.img", "res\\tools\\msgnod.img", {198, 173, 252, 201}}};
    case kBoxYesNoCancel:
      return {{kBoxCommandYes, kYes, kYesD, {61, 173, 115, 201}},
              {kBoxCommandNo, "res\\tools\\msgno.img", "res\\tools\\msgnod.img", {126, 173, 181, 201}},
              {kBoxCommandCancel, "res\\tools\\msgc.img", "res\\tools\\msgcd.img", {198, 173, 252, 201}}};
    case kBoxOk:
      return {{kBoxCommandYes, kYes, kYesD, {121, 173, 175, 201}}};
    case kBoxTip:
      return {{kBoxCommandYes, kYes, kYesD, {140, 173, 194, 202}},
              {kBoxCommandNext, "res\\tools\\msgnext.img", "res\\tools\\msgnextd.img", {209, 173, 263, 202}}};
    default:
      return {};
  }
}

std::vector<Control*> ChildrenOf(int type, const std::string& title, const std::string& text) {
  std::vector<Control*> children;
  for (const ButtonSpec& b : ButtonsOf(type))
    children.push_back(new ImageButton(b.command, b.rect, b.normal, b.pressed, std::string(),
                                       std::string(), false));
  const bool tip = type == kBoxTip;
  children.push_back(new TextLabel(-1, base::Rect{33, 59, 280, 266}, tip ? base::RandomTip() : text,
                                   14, kWhite, text::kTextWordWrap));
  children.push_back(new TextLabel(-1, base::Rect{85, 23, 224, 43},
                                   tip ? base::LoadString(kTipTitleString) : title, 18,
                                   tip ? kRed : kWhite, text::kTextCentre));
  if (tip) {
    children.push_back(new TextLabel(-1, base::Rect{50, 173, 150, 206},
                                     base::LoadString(kTipCheckString), 12, kDarkBlue,
                                     text::kTextSingleLine | text::kTextVCentre));
    const int ticked = base::CurrentOptions().dailyHintOn == 0 ? 1 : 0;
    children.push_back(new CheckBox(kTipCheckBox, ticked, base::Rect{20, 177, 50, 206},
                                    std::string("res\\tools\\chkbox.img"),
                                    std::string("res\\tools\\chkboxd.img"), std::string()));
  }
  return children;
}


}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer) { Box().observer = std::move(observer); }

int ShowMessageBox(const std::string& title, const std::string& text, int type) {
  BoxState& box = Box();
  if (box.open) return kBoxNone;  // one box at a time
  box.result = kBoxNone;
  if (ButtonsOf(type).empty()) return kBoxNone;
  if (box.observer) box.observer(type, title, text);
  base::Rect screen = Screen().ScreenRect();
  const int left = screen.left + (screen.width() - kBoxWidth) / 2;
  const int top = screen.top + (screen.height() - kBoxHeight) / 2;
  box.open = true;
  box.noKey = type == kBoxYesNo || type == kBoxYesNoCancel;
  box.panel = new PopupPanel(base::Rect{left, top, left + kBoxWidth, top + kBoxHeight},
                             base::Rect{80, 18, 220, 38}, std::string("res\\tools\\msgbox.img"));
  std::vector<Control*> children = ChildrenOf(type, title, text);
  box.panel->SetChildren(children.data(), static_cast<int>(children.size()));
  box.running = true;
  RecomposeVisible(box.panel->bounds);
  RunModalLoop([] { return Box().running; });
  if (box.panel) CloseMessageBox();  // no loop, or the program is quitting
  box.open = false;
  box.noKey = false;
  return box.result;
}

void CloseMessageBox() {
  BoxState& box = Box();
  if (box.panel) {
    box.panel->SetChildren(nullptr, 0);
    base::Rect r = box.panel->bounds;
    delete box.panel;
    box.panel = nullptr;
    RecomposeVisible(r);
  }
  box.running = false;
}

void SetMessageBoxResult(int result) { Box().result = result; }
bool MessageBoxOpen() { return Box().open; }
PopupPanel* OpenMessageBox() { return Box().panel; }

void PaintMessageBox(imaging::Raster* target, const base::Rect& dirty) {
  PopupPanel* panel = Box().panel;
  if (!panel) return;
  base::Rect clip = dirty.Intersect(panel->bounds);
  if (!clip.empty()) panel->Paint(target, base::Point{panel->bounds.left, panel->bounds.top}, clip);
}

bool MessageBoxInput(const platform::Message& m) {
  BoxState& box = Box();
  if (!box.open) return false;
  PopupPanel* panel = box.panel;
  WindowHandle window = Screen().MainWindow();
  auto answer = [&](int result) {
    box.result = result;
    CloseMessageBox();
    return true;
  };
  const uint32_t wParam = static_cast<uint32_t>(m.wParam);
  switch (m.kind) {
    case platform::kChar:
      if (wParam == '\r' || wParam == '\n') return answer(kBoxYes);
      if (wParam == platform::kKeyEscape) return answer(kBoxCancel);
      if (wParam == 'n' && box.noKey) return answer(kBoxNo);
      if (panel) panel->OnChar(window, wParam, static_cast<uint32_t>(m.lParam));
      return true;
    case platform::kMouseMove:
    case platform::kLButtonDown:
    case platform::kRButtonDown:
    case platform::kLButtonUp:
    case platform::kRButtonUp: {
      PointerEvent e;
      DecodePointerMessage(m, window, &e);
      const int taken = panel ? panel->OnPointer(e) : 0;
      const bool release = m.kind == platform::kLButtonUp || m.kind == platform::kRButtonUp;
      if (release && !taken) Sound().Play(kUnhandledClickSound, e.at.x);
      return true;
    }
    case platform::kCommand:
      Router().Route(window, wParam, static_cast<int32_t>(m.lParam));
      return true;
    case platform::kClose:
      Router().Route(window, kCommandExit, 0);
      return true;
    case platform::kKeyUp:
      return true;
    default:
      return false;
  }
}

// The router's message-box commands: the buttons end the box with their
// result; the tip check box (code 100) switches daily tips off when ticked.
bool MessageBoxCommand(uint32_t event, int32_t value) {
  const int id = EventId(event);
  if (id == kTipCheckBox) {
    if (EventCode(event) != kEventValueSet) return false;
    base::CurrentOptions().dailyHintOn = value ? 0 : 1;
    return true;
  }
  int result;
  switch (id) {
    case kBoxCommandYes: result = kBoxYes; break;
    case kBoxCommandNo: result = kBoxNo; break;
    case kBoxCommandCancel: result = kBoxCancel; break;
    case kBoxCommandNext: result = kBoxNext; break;
    default: return false;
  }
  if (!MessageBoxOpen()) return false;
  SetMessageBoxResult(result);
  CloseMessageBox();
  return true;
}

namespace {

struct BoxMode : ScreenMode {
  bool Active() const override { return MessageBoxOpen(); }
  bool OnMessage(const platform::Message& m) override { return MessageBoxInput(m); }
  bool OnCommand(uint32_t event, int32_t value) override { return MessageBoxCommand(event, value); }
  void Paint(imaging::Raster* target, const base::Rect& dirty) override {
    PaintMessageBox(target, dirty);
  }
};

}  // namespace

ScreenMode& MessageBoxMode() {
  static BoxMode mode;
  return mode;
}

}  // namespace ui
