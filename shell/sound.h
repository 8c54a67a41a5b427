// Sound effects: twelve ids over the sound files in "wave/", a cache of
// handles opened on first use, pan and volume set on the handle before the
// library plays it, one looping drag sound, all switched by "SOUND ON".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace shell {

// The record the library plays: the program sets pan (-2000 left ...
// 2000 right), volume (-2000 ... 0) and the loop flag before each call.
struct SoundHandle {
  int pan = 0;
  int volume = 0;
  int loop = 0;
  std::string path;
  virtual ~SoundHandle() = default;
};

// The playing library (SDL2_mixer in the program, a fake in tests).
class SoundLibrary {
 public:
  virtual ~SoundLibrary() = default;
  virtual bool Init() = 0;
  virtual void Clear() = 0;
  // Never null: a file that cannot be read gives a handle that plays nothing.
  virtual std::unique_ptr<SoundHandle> Open(const std::string& path) = 0;
  virtual void Start(SoundHandle* handle) = 0;
  virtual void Stop(SoundHandle* handle) = 0;
  virtual void ChangePan(SoundHandle* handle) = 0;
  virtual void ChangeVolume(SoundHandle* handle) = 0;
  virtual void Tick() {}
};
std::unique_ptr<SoundLibrary> CreateMixerLibrary();

constexpr int kSoundTimer = 23;
constexpr int kSoundTimerMs = 100;
constexpr int kFirstSoundId = 100;
constexpr int kSoundCount = 13;  // ids 100..112; 103 has no sound

// The file of a sound id ("click.voc" ...), null for ids without one.
const char* SoundFile(int id);
// The drag sound of a canvas cursor id; 0 for none.
int ToolSoundForCursor(int cursorId);
// x x 4000 / width - 2000 (integer).
int PanForPosition(int x, int screenWidth);
// (v x 2000 >> 8) - 2000.
int VolumeForLevel(int level);

class SoundEffects {
 public:
  explicit SoundEffects(std::unique_ptr<SoundLibrary> library);
  ~SoundEffects();

  // Starts timer 23 through ui::Timers() on success.
  bool Init();
  void Shutdown();
  bool ready() const { return ready_; }

  SoundHandle* GetSound(int id);
  void PlayOnce(SoundHandle* handle);
  void SetPan(SoundHandle* handle, int x);
  void SetCurrentPan(int x);
  void SetCurrent(SoundHandle* handle);
  void StartCurrent();
  void StopCurrent();
  void SetCurrentVolume(int level);
  SoundHandle* current() const { return current_; }

  // GetSound, SetPan to the window position, PlayOnce.
  void Play(int id, int windowX);
  // Timer 23: the library's tick, then the drag sound stops when the last
  // mouse move is more than 100 ms old.
  void OnTimer(uint64_t now, uint64_t lastMouseMove);

  SoundLibrary* library() { return library_.get(); }

 private:
  bool Enabled() const;

  std::unique_ptr<SoundLibrary> library_;
  bool ready_ = false;
  std::unique_ptr<SoundHandle> cache_[kSoundCount];
  SoundHandle* current_ = nullptr;
};

}  // namespace shell
