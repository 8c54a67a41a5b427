// The test trace: with LUMENTA_TRACE=FILE set, each accepted command and each
// message box shown is appended to FILE as one line. Off when unset.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// Reads LUMENTA_TRACE again (tests change it).
void ResetTrace();
bool TraceOn();
// "command <id> <event code> <value>" for an event word (code high, id low).
void TraceCommand(uint32_t command, int32_t value);
// "messagebox <type> <title> | <text>" with line breaks shown as blanks.
void TraceMessageBox(int type, const std::string& title, const std::string& text);
void TraceLine(const std::string& line);

}  // namespace shell
