// The splash window: the captured screen with the splash image centred on
// it through its alpha, shown until 3000 ms pass, a key or a click; then the
// main window is created and the splash goes.
#pragma once

#include <cstdint>

#include "imaging/raster.h"
#include "platform/message.h"

namespace shell {

constexpr uint32_t kSplashTimer = 1;
constexpr uint32_t kSplashMs = 3000;

// The screen picture with image centred over it (through its alpha); image
// may be null (the screen alone).
imaging::Raster* ComposeSplash(const imaging::Raster* screen, const imaging::Raster* image);

intptr_t SplashWindowProc(const platform::Message& message);

}  // namespace shell
