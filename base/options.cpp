/*
 * Keeps the general options in one process-wide object and moves them between it and the options
 * file. LoadOptions fills the object, falling back to a default for each absent key, and
 * SaveOptions writes it back in one batch. Loading must come first, since saving an unloaded
 * object would replace the stored settings with the built-in defaults. SaveToolSequences writes
 * fixed values to the same section and does not touch the object.
 */
#include "base/options.h"

#include "base/profile.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"

namespace base {

// Built on the first call; later calls return the same object, so a change made through the
// reference is what SaveOptions writes.
Options& CurrentOptions() {
  static Options options;
  return options;
}

void LoadOptions() {
  using namespace keys;
  const SettingsFile f = OptionsFile();
  Options& o = CurrentOptions();
  o.soundOn = f.GetInt(kOptionsSection, kSoundOn, 1);
  o.paperMethod = f.GetInt(kOptionsSection, kPaperMethod, 2);
  o.hintOn = f.GetInt(kOptionsSection, kHintOn, 1);
  o.cursorOn = f.GetInt(kOptionsSection, kCursorOn, 1);
  o.autoHideOn = f.GetInt(kOptionsSection, kAutoHideOn, 1);
  // The size of 260 limits the folder to 259 bytes.
  o.workingDir = f.GetString(kOptionsSection, kWorkingDir, ".", 260);
  o.outputWorkingDir = f.GetString(kOptionsSection, kOutputWorkingDir, ".", 260);
  o.dailyHintOn = f.GetInt(kOptionsSection, kDailyHintOn, 0);
  o.constrainProportion = f.GetInt(kOptionsSection, kConstrainProportion, 1);
  o.niceTextOn = 0;
  o.lightOn = 0;
}

bool SaveOptions() {
  using namespace keys;
  const Options& o = CurrentOptions();
  // The batch reads the file once and keeps its other lines; nothing reaches the disk before
  // Commit.
  ProfileBatch b(OptionsFile().path());
  b.PutInt(kOptionsSection, kSoundOn, o.soundOn);
  b.PutInt(kOptionsSection, kPaperMethod, o.paperMethod);
  b.PutInt(kOptionsSection, kHintOn, o.hintOn);
  b.PutInt(kOptionsSection, kCursorOn, o.cursorOn);
  b.PutInt(kOptionsSection, kNiceTextOn, o.niceTextOn);
  b.PutInt(kOptionsSection, kLightOn, o.lightOn);
  b.PutInt(kOptionsSection, kDailyHintOn, o.dailyHintOn);
  b.PutInt(kOptionsSection, kConstrainProportion, o.constrainProportion);
  b.PutString(kOptionsSection, kWorkingDir, o.workingDir);
  b.PutString(kOptionsSection, kOutputWorkingDir, o.outputWorkingDir);
  b.PutInt(kOptionsSection, kAutoHideOn, o.autoHideOn);
  return b.Commit();
}

bool SaveToolSequences() {
  static const char* const names[] = {
      "BLUR_MARK_SEQ",   "BLUR_PENC_SEQ",   "BLUR_BLUR_SEQ",   "BLUR_SHARP_SEQ",
      "BLUR_BRUSH_SEQ",  "BLUR_JET_SEQ",    "BLUR_BURN_SEQ",   "BLUR_DARKEN_SEQ",
      "BLUR_CLONE_SEQ",  "BLUR_REVERT_SEQ", "BLUR_ERASER_SEQ", "BLUR_ANTIREDEYE_SEQ",
      "BLUR_FINGER_SEQ", "BLUR_TYPER_SEQ",  "PBRUSH_SEQ",      "BIGBRUSH_SEQ",
      "WETBRUSH_SEQ",    "THICKBRUSH_SEQ",  "TRANSBRUSH_SEQ"};
  ProfileBatch b(OptionsFile().path());
  // The value is a constant 3, so whatever these keys held before is overwritten.
  for (const char* name : names) b.PutInt(keys::kOptionsSection, name, 3);
  return b.Commit();
}

}  // namespace base
