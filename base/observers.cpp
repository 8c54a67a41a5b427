/*
 * Keeps one observer and one notifier as unowned pointers that are never null, so an installed
 * object must live until it is replaced.
 */
#include "base/observers.h"

namespace base {

static ProgressObserver silentProgress;
static ProgressObserver* progress = &silentProgress;
static Notifier silentNotifier;
static Notifier* notifier = &silentNotifier;

void SetProgressObserver(ProgressObserver* observer) { progress = observer ? observer : &silentProgress; }
ProgressObserver& Progress() { return *progress; }
void SetNotifier(Notifier* n) { notifier = n ? n : &silentNotifier; }
Notifier& Notify() { return *notifier; }

}  // namespace base
