// The tip of the day: one of the fifteen tip strings 211...225.
#pragma once

#include <string>

namespace base {

constexpr int kFirstTipId = 211;
// 211 + min(14, r * 15 / 32767) for one draw r of the program-wide generator.
int RandomTipId();
// The text of a random tip from the string table.
std::string RandomTip();

}  // namespace base
