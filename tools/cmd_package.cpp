// lumenta-tool package FRAME.sfm --category CAT -o PACKAGE.sfd
#include <string>

#include "frames/frame_file.h"
#include "frames/frame_package.h"
#include "tools/tool.h"

namespace tool {
namespace {

int runPackage(const Args& args) {
  std::string frame, output, category;
  // An empty category is a valid value, so a separate flag has to tell --category "" from a
  // missing option.
  bool haveCategory = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // This one check covers both value options, so the args[++i] reads below stay within the list.
    if ((a == "--category" || a == "-o") && i + 1 >= args.size())
      return UsageError("package", a + " needs a value");
    if (a == "--category") {
      category = args[++i];
      haveCategory = true;
    } else if (a == "-o") {
      output = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return UsageError("package", "unknown option " + a);
    } else if (frame.empty()) {
      frame = a;
    } else {
      return UsageError("package", "expects one FRAME");
    }
  }
  if (frame.empty() || output.empty() || !haveCategory)
    return UsageError("package", "expects FRAME, --category and -o");
  frames::FrameDocument doc;
  // The document is read only to prove that the input is a frame file; doc is not used afterwards.
  if (!frames::ReadFrameDocument(frame, &doc)) return Fail(frame + " is not a frame file");
  std::string gbk, error;
  // The encoding is tried first so that a bad category is reported with its own reason before the
  // package is written. The gbk result is dropped, since WriteFramePackage takes the original
  // category.
  if (!frames::EncodeCategory(category, &gbk, &error)) return Fail(error);
  if (!frames::WriteFramePackage(frame, output, category)) return Fail("cannot write " + output);
  return kOk;
}

Registrar reg({"package", "FRAME.sfm --category CAT -o PACKAGE.sfd",
               "wrap a frame file into a frame package for category CAT (\"\\a\\b\", or \"\")",
               runPackage});

}  // namespace
}  // namespace tool
