// lumenta-tool gallery [--frame-folder DIR] -o DIR
#include <cstdio>
#include <string>

#include "base/strings.h"
#include "frames/category_tree.h"
#include "frames/frame_package.h"
#include "frames/gallery_export.h"
#include "tools/tool.h"

namespace tool {
namespace {

int runGallery(const Args& args) {
  std::string folder, target;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Checked once for both options, so each ++i below stays inside the argument list. An option
    // given twice keeps its last value.
    if ((a == "--frame-folder" || a == "-o") && i + 1 >= args.size())
      return UsageError("gallery", a + " needs a value");
    if (a == "--frame-folder") {
      folder = args[++i];
    } else if (a == "-o") {
      target = args[++i];
    } else {
      return UsageError("gallery", "unexpected argument " + a);
    }
  }
  if (target.empty()) return UsageError("gallery", "expects -o DIR");
  // An empty --frame-folder value counts as not given and falls back to the same default folder.
  if (folder.empty()) folder = frames::FrameFolderPath();
  auto root = frames::BuildCategoryTree(folder, base::LoadString(1047));
  frames::GalleryReport report;
  std::string error;
  // A false result is a failure with its reason in error. A library without categories is no
  // failure: report.page is then false, the printed line ends by saying that nothing was written,
  // and the command still returns kOk.
  if (!frames::ExportFrameGallery(*root, target, frames::SessionPreviews(), &report, &error))
    return Fail("gallery not written: " + error);
  std::printf("%d categories, %d packages, %d previews%s\n", report.categories, report.packages,
              report.previews, report.page ? ", lumentagallery.php" : " (no categories: nothing written)");
  return kOk;
}

Registrar reg({"gallery", "[--frame-folder DIR] -o DIR",
               "export the frame library as a web gallery (packages, previews, lumentagallery.php)",
               runGallery});

}  // namespace
}  // namespace tool
