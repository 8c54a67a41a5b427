// The sound library on SDL2_mixer: pan and volume are hundredths of a
// decibel of attenuation (pan attenuates the opposite side); SDL's dummy
// driver stands in when there is no sound device.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "shell/sound.h"

namespace shell {

namespace {

// The chunk belongs to this handle, while the channel is just a note of where it last played: the
// mixer hands channels out again, so the number alone does not prove that this sound is still on
// it.
struct MixerSound : SoundHandle {
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  ~MixerSound() override {
    // Playback ends before the samples it reads are freed.
    if (channel >= 0) Mix_HaltChannel(channel);
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// 0..255 gain for an attenuation in hundredths of a decibel (<= 0).
int Gain(int attenuation) {
  // 2000 hundredths are 20 dB, a factor of ten: -600 gives 10^-0.3 = 0.501, hence a gain of 128.
  // Positive input counts as 0 and gives 255.
  double g = std::pow(10.0, std::min(0, attenuation) / 2000.0);
  return std::clamp(static_cast<int>(std::lround(g * 255)), 0, 255);
}

class MixerLibrary : public SoundLibrary {
 public:
  ~MixerLibrary() override { Clear(); }

  bool Init() override {
    if (open_) return true;
    if (Open()) return true;
    // The second attempt overrides any driver already set in the environment, so a machine without
    // a sound device still gets an open mixer.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return Open();
  }

  void Clear() override {
    if (!open_) return;
    // Channels halt first, then the device closes, then the subsystem quits, the reverse of Open.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  std::unique_ptr<SoundHandle> Open(const std::string& path) override {
    auto h = std::make_unique<MixerSound>();
    h->path = path;
    // The chunk stays null with the device closed or the file unreadable; Start returns early for
    // such a handle.
    if (open_) h->chunk = Mix_LoadWAV(path.c_str());
    return h;
  }

  void Start(SoundHandle* handle) override {
    auto* h = static_cast<MixerSound*>(handle);
    if (!open_ || !h->chunk) return;
    // Restarting a handle cuts off its own earlier play, but not another sound that has since
    // taken the channel.
    if (h->channel >= 0 && Mix_GetChunk(h->channel) == h->chunk) Mix_HaltChannel(h->channel);
    // Loops of -1 repeat without end, 0 plays once. With all 16 channels busy the result is -1,
    // and the two calls below do nothing.
    h->channel = Mix_PlayChannel(-1, h->chunk, h->loop ? -1 : 0);
    ChangePan(h);
    ChangeVolume(h);
  }

  void Stop(SoundHandle* handle) override {
    auto* h = static_cast<MixerSound*>(handle);
    if (!open_ || h->channel < 0) return;
    if (Mix_GetChunk(h->channel) == h->chunk) Mix_HaltChannel(h->channel);
    h->channel = -1;
  }

  void ChangePan(SoundHandle* handle) override {
    auto* h = static_cast<MixerSound*>(handle);
    if (!Playing(h)) return;
    int left = Gain(h->pan > 0 ? -h->pan : 0), right = Gain(h->pan < 0 ? h->pan : 0);
    Mix_SetPanning(h->channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
  }

  void ChangeVolume(SoundHandle* handle) override {
    auto* h = static_cast<MixerSound*>(handle);
    if (!Playing(h)) return;
    // Rescales 0..255 to the mixer's 0..128: -600 gives 128 x 128 / 255 = 64.
    Mix_Volume(h->channel, Gain(h->volume) * MIX_MAX_VOLUME / 255);
  }

 private:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
      // Undoes the successful subsystem start, so that Init's second attempt starts it afresh and
      // reads the changed driver variable.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
  }
  bool Playing(MixerSound* h) const {
    return open_ && h->channel >= 0 && Mix_GetChunk(h->channel) == h->chunk;
  }

  bool open_ = false;
};

}  // namespace

std::unique_ptr<SoundLibrary> CreateMixerLibrary() { return std::make_unique<MixerLibrary>(); }

}  // namespace shell
