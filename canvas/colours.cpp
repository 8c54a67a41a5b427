/*
 * Keeps the two program colours and the custom colour row in memory and moves them to and from
 * disk. Foreground and background travel through the settings file as one integer per channel,
 * while the custom row is a plain run of little-endian words. Until a load runs, the values set
 * here at start-up apply.
 */
#include "canvas/colours.h"

#include <vector>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/text_font.h"

namespace canvas {

namespace {

uint32_t foreground = ColourWord(0, 0, 0);
uint32_t background = ColourWord(255, 255, 255);

// Each channel falls back by itself: with fallback 0, a file holding just a red of 200 gives 200,
// 0, 0.
uint32_t loadColour(const base::SettingsFile& f, const char* r, const char* g, const char* b,
                    int fallback) {
  return ColourWord(f.GetInt(base::keys::kOptionsSection, r, fallback),
                    f.GetInt(base::keys::kOptionsSection, g, fallback),
                    f.GetInt(base::keys::kOptionsSection, b, fallback));
}

void saveColour(base::ProfileBatch* batch, const char* r, const char* g, const char* b,
                uint32_t c) {
  batch->PutInt(base::keys::kOptionsSection, r, int(c & 255));
  batch->PutInt(base::keys::kOptionsSection, g, int((c >> 8) & 255));
  batch->PutInt(base::keys::kOptionsSection, b, int((c >> 16) & 255));
}

}  // namespace

uint32_t GetForeground() { return foreground; }
void SetForeground(uint32_t colour) {
  foreground = colour;
  base::NotifyTextDisplay();
}
uint32_t GetBackground() { return background; }
void SetBackground(uint32_t colour) { background = colour; }

void LoadColours() {
  const base::SettingsFile f = base::OptionsFile();
  // Assigned directly, so loading does not notify the text display as SetForeground does.
  foreground = loadColour(f, "FColor_R", "FColor_G", "FColor_B", 0);
  background = loadColour(f, "BColor_R", "BColor_G", "BColor_B", 255);
}

bool SaveColours() {
  base::ProfileBatch batch(base::OptionsFile().path());
  saveColour(&batch, "BColor_R", "BColor_G", "BColor_B", background);
  saveColour(&batch, "FColor_R", "FColor_G", "FColor_B", foreground);
  return batch.Commit();
}

// The static starts as sixteen zero words, and callers edit it in place through the reference.
CustomColours& CurrentCustomColours() {
  static CustomColours colours{};
  return colours;
}

std::string CustomColoursPath() { return base::ConfigFolder() + "/color04.pal"; }

void LoadCustomColours() {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(CustomColoursPath(), &bytes, 1 << 16)) return;
  CustomColours& c = CurrentCustomColours();
  // A file of 10 bytes fills words 0 and 1; its last two bytes are ignored.
  for (size_t i = 0; i < c.size() && 4 * i + 4 <= bytes.size(); ++i)
    c[i] = base::GetLe32(bytes.data() + 4 * i);
}

bool SaveCustomColours() {
  std::vector<uint8_t> bytes;
  for (uint32_t w : CurrentCustomColours()) base::PutLe32(&bytes, w);
  return base::WriteFileAtomic(CustomColoursPath(), bytes);
}

}  // namespace canvas
