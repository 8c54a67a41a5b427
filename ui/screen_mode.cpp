/*
 * Keeps one table of screen modes, indexed by slot, and passes life-cycle calls and commands
 * through it in slot order. Modes are borrowed pointers: registering does not transfer ownership,
 * and a mode's destructor takes it out of the table. A parallel table holds the optional command
 * group that ModeCommand matches against.
 */
#include "ui/screen_mode.h"

#include <optional>

namespace ui {

namespace {

constexpr int kSlots = static_cast<int>(ModeSlot::kCount);

struct Registry {
  ScreenMode* modes[kSlots] = {};
  std::optional<CommandGroup> groups[kSlots];
  LoopHook* loopHook = nullptr;
};
// Never destroyed: modes that are static objects leave it on their way out.
Registry& Modes() {
  static Registry* registry = new Registry;
  return *registry;
}

template <typename F>
void EachMode(F&& f) {
  for (ScreenMode* mode : Modes().modes)
    if (mode) f(*mode);
}

}  // namespace

// The group entry may stay behind, because ModeCommand tests the mode pointer first.
ScreenMode::~ScreenMode() {
  for (ScreenMode*& slot : Modes().modes)
    if (slot == this) slot = nullptr;
}

bool ScreenMode::OnMessage(const platform::Message& m) {
  PointerEvent e;
  return DecodePointerMessage(m, Screen().MainWindow(), &e) && objects_.OfferPointer(e);
}

void RegisterMode(ModeSlot slot, ScreenMode* mode) {
  Modes().modes[static_cast<int>(slot)] = mode;
  // Clearing the group stops a new mode from inheriting the commands of the one it replaces.
  Modes().groups[static_cast<int>(slot)].reset();
}

void RegisterMode(ModeSlot slot, ScreenMode* mode, CommandGroup commands) {
  RegisterMode(slot, mode);
  if (mode) Modes().groups[static_cast<int>(slot)] = commands;
}

ScreenMode* ModeAt(ModeSlot slot) { return Modes().modes[static_cast<int>(slot)]; }

ScreenMode* ActiveMode(ModeSlot slot) {
  ScreenMode* mode = ModeAt(slot);
  return mode && mode->Active() ? mode : nullptr;
}

void ClearModes() {
  for (int i = 0; i < kSlots; ++i) RegisterMode(static_cast<ModeSlot>(i), nullptr);
}

void PrepareModes() { EachMode([](ScreenMode& m) { m.Prepare(); }); }
void StartModes(const std::string& startFile) {
  EachMode([&](ScreenMode& m) { m.Start(startFile); });
}
void RelayoutModes() { EachMode([](ScreenMode& m) { m.Relayout(); }); }
void ReleaseModes() { EachMode([](ScreenMode& m) { m.Release(); }); }

bool CloseModes() {
  // Modes after the first refusal are not asked, though earlier ones have already agreed.
  for (ScreenMode* mode : Modes().modes)
    if (mode && !mode->Close()) return false;
  return true;
}

bool ModeCommand(CommandGroup group, uint32_t event, int32_t value) {
  Registry& r = Modes();
  // An empty group equals no value, so modes registered without one are passed over.
  for (int i = 0; i < kSlots; ++i)
    if (r.modes[i] && r.groups[i] == group && r.modes[i]->OnCommand(event, value)) return true;
  return false;
}

void SetLoopHook(LoopHook* hook) { Modes().loopHook = hook; }
LoopHook* CurrentLoopHook() { return Modes().loopHook; }

}  // namespace ui
