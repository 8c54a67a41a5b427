// The frame applied last: read at start-up from "Previous" of section
// "Frame Name" in KELDRA.SYS, written back at exit.
#pragma once

#include <string>

namespace shell {

// The stored path when it names an existing file (at most 259 bytes),
// otherwise the bundled default frame of string 1052.
std::string LoadPreviousFrame();
bool SavePreviousFrame(const std::string& path);
// The process-wide value.
std::string& PreviousFrame();

}  // namespace shell
