// lumenta-tool info FILE: dispatch to the describer registered for the ending.
#include <cstdio>
#include <sstream>
#include <vector>

#include "base/paths.h"
#include "tools/info.h"
#include "tools/tool.h"

namespace tool {

// The list is a function-local static because registrars in other source files add to it during
// static initialisation, whose order across files is unspecified; the first call constructs it.
static std::vector<InfoHandler>& handlers() {
  static std::vector<InfoHandler> list;
  return list;
}

InfoRegistrar::InfoRegistrar(const InfoHandler& h) { handlers().push_back(h); }

std::string JsonEscape(const std::string& s) {
  std::string out;
  // Reading bytes as unsigned char keeps UTF-8 bytes of 0x80 and above out of the control range,
  // so they are appended unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

static int runInfo(const Args& args) {
  if (args.size() != 1) return UsageError("info", "expects one FILE");
  const std::string path = args[0];
  if (!base::FileExists(path)) return Fail("cannot open " + path);
  // Handlers are tried in registration order and the first matching ending wins.
  for (const auto& h : handlers()) {
    std::istringstream endings(h.endings);
    std::string e;
    while (endings >> e)
      if (base::EndsWithNoCase(path, e)) return h.describe(path);
  }
  return Fail("no describer for the file type of " + path);
}

static Registrar reg({"info", "FILE", "describe a .tvd/.fft/.sfm/.sfd/.wal or image file as JSON", runInfo});

}  // namespace tool
