/*
 * Appends one text line per event to the file named by an environment variable. The path is looked
 * up on first use and cached in static state until ResetTrace, and the typed functions format
 * their text and pass it to TraceLine.
 */
#include "shell/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace shell {

namespace {

struct TraceState {
  bool read = false;
  std::string path;
};
TraceState& State() {
  static TraceState state;
  return state;
}

const std::string& TracePath() {
  TraceState& s = State();
  // A separate flag lets an unset variable be cached too, as an empty path.
  if (!s.read) {
    const char* v = std::getenv("LUMENTA_TRACE");
    s.path = v ? v : "";
    s.read = true;
  }
  return s.path;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

void ResetTrace() { State().read = false; }
bool TraceOn() { return !TracePath().empty(); }

void TraceLine(const std::string& line) {
  const std::string& path = TracePath();
  if (path.empty()) return;
  // The file is opened and closed for each line, and append mode keeps what is already there. If
  // it cannot be opened the line is dropped silently.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string text = OneLine(line) + "\n";
  ssize_t n = ::write(fd, text.data(), text.size());
  (void)n;
  ::close(fd);
}

void TraceCommand(uint32_t command, int32_t value) {
  if (!TraceOn()) return;
  // The word 0x00020015 is written as id 21, event code 2.
  TraceLine("command " + std::to_string(command & 0xFFFF) + " " + std::to_string(command >> 16) +
            " " + std::to_string(value));
}

void TraceMessageBox(int type, const std::string& title, const std::string& text) {
  if (!TraceOn()) return;
  TraceLine("messagebox " + std::to_string(type) + " " + title + " | " + text);
}

}  // namespace shell
