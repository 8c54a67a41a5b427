// The desk background's part of the options panel: three placement radios,
// a changed pattern choice, apply and restore-default (commands 370, 372,
// 381-384), taken only while the panel is open.
#pragma once

#include "wall/desk_background.h"

namespace wall {

// What applying a choice needs from the window: a busy cursor while the
// pattern loads, and a repaint of the whole screen.
class DeskOptionsHost {
 public:
  virtual ~DeskOptionsHost() = default;
  virtual int SetCursorId(int id) = 0;  // returns the previous id
  virtual void RepaintAll() = 0;
};

class DeskOptions {
 public:
  // Opening or closing the panel forgets any choice not applied.
  void SetOpen(bool open);
  // True when the command id is one of the panel's and the panel is open.
  bool Command(int id, DeskBackground& desk, DeskOptionsHost& host);

 private:
  bool open_ = false;
  int chosenMode_ = -1;
  bool patternChanged_ = false;
};

}  // namespace wall
