#include "base/tips.h"

#include <algorithm>

#include "base/random.h"
// The string table comes with base/strings.h; until that unit is present
// RandomTip is declared but not defined.
#if __has_include("base/strings.h")
#include "base/strings.h"
#define LUMENTA_HAVE_STRINGS 1
#endif

namespace base {

int RandomTipId() { return kFirstTipId + std::min(14, Random() * 15 / 32767); }

#ifdef LUMENTA_HAVE_STRINGS
std::string RandomTip() { return LoadString(RandomTipId()); }
#endif

}  // namespace base
