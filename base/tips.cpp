/*
 * Scales one random draw to a tip number and looks up its text; a draw of 32767 would scale to 15,
 * which min holds at 14.
 */
#include "base/tips.h"

#include <algorithm>

#include "base/random.h"
#include "base/strings.h"

namespace base {

int RandomTipId() { return kFirstTipId + std::min(14, Random() * 15 / 32767); }

std::string RandomTip() { return LoadString(RandomTipId()); }

}  // namespace base
