/*
 * Plays short effects and one looping "current" sound through a SoundLibrary. Handles are opened
 * on first use and cached by id, and the cache owns them while current_ merely points at one. Init
 * must succeed before anything plays, and most operations also check the sound option at each
 * call. The timer drives the library and ends the loop once the mouse rests.
 */
#include "shell/sound.h"

#include "base/paths.h"
#include "base/options.h"
#include "ui/services.h"

namespace shell {

const char* SoundFile(int id) {
  switch (id) {
    case 100: return "click.voc";
    case 101: return "absorb.voc";
    case 102: return "drawer.voc";
    case 104: return "absorb.voc";
    case 105: return "aha.voc";
    case 106: return "ambu.voc";
    case 107: return "typer.voc";
    case 108: return "absorb.voc";
    case 109: return "jet.voc";
    case 110: return "rubber.voc";
    case 111: return "brush.voc";
    case 112: return "legend.voc";
    default: return nullptr;
  }
}

// Maps a cursor id to a sound id for SoundFile; 0 means the cursor has no sound.
int ToolSoundForCursor(int cursor) {
  switch (cursor) {
    case 107: return 108;
    case 108: case 111: case 112: case 113: case 114: case 115:
    case 123: case 125: case 126: case 127: return 111;
    case 109: case 124: return 109;
    case 117: return 112;
    case 118: return 110;
    case 119: return 107;
    default: return 0;
  }
}

int PanForPosition(int x, int width) {
  if (width <= 0) return 0;
  // The left edge gives -2000, the middle 0 and the right edge 2000; x = 200 in a width of 800
  // gives 1000 - 2000 = -1000. The 64-bit product cannot overflow, and positions outside the width
  // are not clamped.
  return static_cast<int>(static_cast<int64_t>(x) * 4000 / width) - 2000;
}

// Level 0 gives -2000, 128 gives -1000 and 256 gives 0.
int VolumeForLevel(int level) { return ((level * 2000) >> 8) - 2000; }

SoundEffects::SoundEffects(std::unique_ptr<SoundLibrary> library)
    : library_(std::move(library)) {}

SoundEffects::~SoundEffects() { Shutdown(); }

bool SoundEffects::Enabled() const { return ready_ && base::CurrentOptions().soundOn != 0; }

bool SoundEffects::Init() {
  if (ready_) return true;
  if (!library_ || !library_->Init()) return false;
  ready_ = true;
  ui::Timers().SetTimer(kSoundTimer, kSoundTimerMs);
  return true;
}

void SoundEffects::Shutdown() {
  if (!ready_) return;
  // The current sound points into the cache, so it is cleared before the handles are released.
  // Each handle is stopped before it goes.
  current_ = nullptr;
  for (auto& h : cache_) {
    if (h) library_->Stop(h.get());
    h.reset();
  }
  library_->Clear();
  ui::Timers().KillTimer(kSoundTimer);
  ready_ = false;
}

SoundHandle* SoundEffects::GetSound(int id) {
  if (!Enabled()) return nullptr;
  const char* file = SoundFile(id);
  if (!file) return nullptr;
  // SoundFile has already refused ids without a file, which keeps the index in range. If opening
  // yields null the slot stays empty and the next request tries again.
  auto& slot = cache_[id - kFirstSoundId];
  if (!slot) slot = library_->Open(base::ResourcePath(std::string("wave/") + file));
  return slot.get();
}

void SoundEffects::PlayOnce(SoundHandle* h) {
  if (!h || !Enabled()) return;
  h->loop = 0;
  library_->Start(h);
}

void SoundEffects::SetPan(SoundHandle* h, int x) {
  if (!h || !Enabled()) return;
  h->pan = PanForPosition(x, ui::Screen().ScreenRect().width());
  library_->ChangePan(h);
}

void SoundEffects::SetCurrentPan(int x) { SetPan(current_, x); }

void SoundEffects::SetCurrent(SoundHandle* h) {
  if (Enabled()) current_ = h;
}

void SoundEffects::StartCurrent() {
  if (!current_ || !Enabled()) return;
  current_->loop = 1;
  library_->Start(current_);
}

void SoundEffects::StopCurrent() {
  if (current_ && Enabled()) library_->Stop(current_);
}

void SoundEffects::SetCurrentVolume(int level) {
  if (!current_ || !Enabled()) return;
  current_->volume = VolumeForLevel(level);
  library_->ChangeVolume(current_);
}

void SoundEffects::Play(int id, int windowX) {
  // A null handle needs no test here, since both calls below ignore it.
  SoundHandle* h = GetSound(id);
  SetPan(h, windowX);
  PlayOnce(h);
}

void SoundEffects::OnTimer(uint64_t now, uint64_t lastMouseMove) {
  if (!ready_) return;
  library_->Tick();
  // The difference is unsigned, so now must not lie before lastMouseMove.
  if (now - lastMouseMove > 100) StopCurrent();
}

}  // namespace shell
