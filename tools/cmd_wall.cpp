// lumenta-tool wall [--layout DIR] -o OUT: the photo wall of a layout folder
// composed as the wallpaper command composes it, at the background's size.
#include "base/paths.h"
#include "imaging/codecs/picture_export.h"
#include "tools/tool.h"
#include "wall/wall_compose.h"

namespace tool {
namespace {

int RunWall(const Args& args) {
  std::string folder = base::LayoutFolder(), out;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--layout" || args[i] == "-o") && i + 1 >= args.size())
      return UsageError("wall", args[i] + " needs a value");
    if (args[i] == "--layout") folder = args[++i];
    else if (args[i] == "-o") out = args[++i];
    else return UsageError("wall", "unknown argument " + args[i]);
  }
  if (out.empty()) return UsageError("wall", "expects -o OUT");
  codecs::ImageFormat format;
  if (!codecs::FormatFromPath(out, &format) || !codecs::FormatWritable(format))
    return Fail("no image type to write for the ending of " + out);
  imaging::RasterPtr composed(wall::ComposeLayoutFolder(folder));
  if (!composed) return Fail("no readable wall background in " + base::JoinPath(folder, wall::kBackupFileName));
  codecs::ExportSettings settings;
  settings.alpha = false;
  const codecs::CodecStatus status = codecs::ExportPicture(composed.get(), format, out, settings, {});
  if (status != codecs::CodecStatus::Ok) return Fail(out + ": " + codecs::CodecStatusText(status));
  return kOk;
}

Registrar reg({"wall", "[--layout DIR] -o OUT", "compose the photo wall of a layout folder into an image", RunWall});

}  // namespace
}  // namespace tool
