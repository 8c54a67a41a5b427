// The writer the crash-safety test kills: replaces TARGET the way the program
// saves, from SOURCE.
//   lumenta-crash-writer picture TARGET.tvd SOURCE.tvd   layered picture
//   lumenta-crash-writer image TARGET.tif SOURCE.tvd     exported framed photo
//   lumenta-crash-writer settings TARGET.INI VALUE       a settings key set
#include <memory>
#include <string>

#include "base/settings_file.h"
#include "picture/framed_export.h"
#include "picture/layered_file.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string kind = argv[1], target = argv[2], source = argv[3];
  if (kind == "settings")
    return base::SettingsFile(target).PutString("Orvane", "workingdir", source) ? 0 : 1;
  std::unique_ptr<picture::Picture> p(picture::LoadLayeredPicture(source));
  if (!p) return 1;
  if (kind == "picture") return picture::WriteLayeredPicture(target, p.get()) ? 0 : 1;
  picture::ShowLoadedPicture(p.get());
  picture::SaveOptions o;
  o.tiffCompression = 1;
  const bool ok = picture::ExportFramedPhoto(p.get(), target, codecs::ImageFormat::Tif, o);
  picture::SetCurrentPicture(nullptr);
  return ok ? 0 : 1;
}
