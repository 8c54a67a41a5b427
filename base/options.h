// The general options: loaded from OptionsFile() at start-up, changed by the
// settings dialog, saved by it and at shutdown.
#pragma once

#include <string>

namespace base {

// The general options, process-wide.
struct Options {
  int soundOn = 1;
  int paperMethod = 2;  // 0 centre, 1 stretch, 2 tile
  int hintOn = 1;
  int cursorOn = 1;
  int niceTextOn = 0;  // written, never read: off at every start
  int lightOn = 0;     // written, never read: off at every start
  int autoHideOn = 1;
  std::string workingDir = ".";
  std::string outputWorkingDir = ".";
  int dailyHintOn = 0;
  int constrainProportion = 1;
};
Options& CurrentOptions();
void LoadOptions();
bool SaveOptions();
// The tool-sequence keys written at every shutdown (each 3).
bool SaveToolSequences();

}  // namespace base
