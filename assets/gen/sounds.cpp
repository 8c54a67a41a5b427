// The interface sounds in wave/: short effects synthesised from tones,
// filtered noise and envelopes, each suited to where it plays.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/gen/jobs.h"
#include "assets/gen/voc.h"
#include "base/paths.h"

namespace assets {

namespace {

using Wave = std::vector<float>;

// A deterministic noise source.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1103515245u + 12345u;
    return ((state_ >> 9) & 0xFFFF) / 32768.0f - 1.0f;
  }

 private:
  uint32_t state_ = 20240601u;
};

Wave Silence(double seconds) { return Wave(static_cast<size_t>(seconds * kVocRate), 0.0f); }

double Env(double t, double attack, double decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Adds a tone gliding from f0 to f1 with an attack/decay envelope at offset.
void Tone(Wave* w, double at, double length, double f0, double f1, double gain, double attack,
          double decay) {
  const size_t start = static_cast<size_t>(at * kVocRate);
  const size_t n = static_cast<size_t>(length * kVocRate);
  if (w->size() < start + n) w->resize(start + n, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kVocRate;
    const double f = f0 + (f1 - f0) * (t / length);
    phase += 2 * M_PI * f / kVocRate;
    (*w)[start + i] += static_cast<float>(gain * Env(t, attack, decay) * std::sin(phase));
  }
}

// Adds noise through a one-pole low-pass (smooth = 0 bright, near 1 dull).
void Hiss(Wave* w, double at, double length, double gain, double smooth, double attack,
          double decay, std::function<double(double)> shape = nullptr) {
  Noise noise;
  const size_t start = static_cast<size_t>(at * kVocRate);
  const size_t n = static_cast<size_t>(length * kVocRate);
  if (w->size() < start + n) w->resize(start + n, 0.0f);
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kVocRate;
    y = smooth * y + (1 - smooth) * noise.Next();
    const double s = shape ? shape(t) : 1.0;
    (*w)[start + i] += static_cast<float>(gain * s * Env(t, attack, decay) * y);
  }
}

Wave Click() {
  Wave w;
  Tone(&w, 0, 0.05, 2400, 1800, 0.6, 0.001, 0.008);
  Hiss(&w, 0, 0.03, 0.5, 0.2, 0.0005, 0.004);
  return w;
}

Wave Absorb() {  // a soft suck-in for the colour dropper
  Wave w;
  Tone(&w, 0, 0.35, 900, 260, 0.45, 0.03, 0.12);
  Hiss(&w, 0, 0.35, 0.25, 0.85, 0.05, 0.1);
  return w;
}

Wave Drawer() {  // a wooden drawer sliding and settling
  Wave w;
  Hiss(&w, 0, 0.32, 0.9, 0.93, 0.04, 0.16,
       [](double t) { return 0.6 + 0.4 * std::sin(t * 2 * M_PI * 28); });
  Tone(&w, 0.28, 0.12, 180, 140, 0.5, 0.002, 0.03);
  return w;
}

Wave Aha() {  // a friendly two-note chime
  Wave w;
  Tone(&w, 0, 0.4, 660, 660, 0.35, 0.005, 0.12);
  Tone(&w, 0.11, 0.5, 880, 880, 0.35, 0.005, 0.16);
  Tone(&w, 0.11, 0.5, 1760, 1760, 0.08, 0.005, 0.08);
  return w;
}

Wave Ambience() {  // a calm pad
  Wave w;
  const double notes[] = {220, 277.2, 329.6};
  for (double f : notes) Tone(&w, 0, 1.4, f, f, 0.18, 0.35, 0.6);
  return w;
}

Wave Typer() {  // a typewriter key
  Wave w;
  Hiss(&w, 0, 0.06, 0.8, 0.3, 0.0005, 0.01);
  Tone(&w, 0, 0.06, 1300, 900, 0.3, 0.0005, 0.012);
  return w;
}

Wave Jet() {  // an airbrush spray, loops while dragging
  Wave w;
  Hiss(&w, 0, 0.8, 0.55, 0.35, 0.02, 100.0);
  return w;
}

Wave Rubber() {  // an eraser rubbing
  Wave w;
  Hiss(&w, 0, 0.6, 0.8, 0.9, 0.01, 100.0,
       [](double t) { return 0.55 + 0.45 * std::sin(t * 2 * M_PI * 9); });
  return w;
}

Wave Brush() {  // bristles on paper
  Wave w;
  Hiss(&w, 0, 0.7, 0.6, 0.75, 0.02, 100.0,
       [](double t) { return 0.7 + 0.3 * std::sin(t * 2 * M_PI * 3.5); });
  return w;
}

Wave Legend() {  // a pencil scratching
  Wave w;
  Hiss(&w, 0, 0.6, 0.5, 0.15, 0.005, 100.0,
       [](double t) { return 0.5 + 0.5 * std::fabs(std::sin(t * 2 * M_PI * 6)); });
  return w;
}

}  // namespace

void AddSoundJobs(JobList* jobs) {
  const struct { const char* file; Wave (*make)(); } sounds[] = {
      {"click.voc", Click}, {"absorb.voc", Absorb}, {"drawer.voc", Drawer},
      {"aha.voc", Aha},     {"ambu.voc", Ambience}, {"typer.voc", Typer},
      {"jet.voc", Jet},     {"rubber.voc", Rubber}, {"brush.voc", Brush},
      {"legend.voc", Legend},
  };
  for (const auto& s : sounds) {
    const std::string rel = std::string("wave/") + s.file;
    Wave (*make)() = s.make;
    jobs->push_back({rel, [rel, make](const std::string& share) {
                       Wave w = make();
                       const Wave tail = Silence(0.01);
                       w.insert(w.end(), tail.begin(), tail.end());
                       return WriteVoc(base::JoinPath(share, rel), w);
                     }});
  }
}

}  // namespace assets
