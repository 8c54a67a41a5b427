// Small observer interfaces through which core code reaches the interface.
// The shell installs real ones; by default they do nothing; tests install
// recording fakes.
#pragma once

#include <string>

namespace base {

// Progress of a long operation (codec conversion, filter): Start, then
// percentages, then Stop.
class ProgressObserver {
 public:
  virtual ~ProgressObserver() = default;
  virtual void Start() {}
  virtual void Percent(int /*percent*/) {}
  virtual void Stop() {}
};
void SetProgressObserver(ProgressObserver* observer);  // null restores the silent one
ProgressObserver& Progress();

// Messages the user must see: the skinned message box with a title and a
// text from the string table (ids), or literal texts. Returns the box's
// result code (11 yes/OK, 12 no, 13 cancel, 14 next, 0 otherwise).
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual int ShowMessage(int /*titleId*/, int /*textId*/, int /*type*/) { return 11; }
  virtual int ShowText(const std::string& /*title*/, const std::string& /*text*/, int /*type*/) {
    return 11;
  }
};
void SetNotifier(Notifier* notifier);  // null restores the silent one
Notifier& Notify();

}  // namespace base
