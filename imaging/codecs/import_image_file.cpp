#include "imaging/codecs/import_image_file.h"

#include "base/paths.h"
#include "imaging/codecs/graph_file_io.h"

namespace codecs {

bool ImportFormatForPath(const std::string& path, ImageFormat* f) {
  if (path.size() < 4) return false;
  const std::string ending = base::Lower(path.substr(path.size() - 4));
  for (const auto& i : ImageFormats())
    if (ending == i.ending) return (*f = i.format), true;
  return false;
}

imaging::Raster* ImportImageFile(const std::string& path) {
  base::ProgressObserver& display = base::Progress();
  display.Start();
  display.Percent(0);
  imaging::Raster* r = nullptr;
  ImageFormat f;
  if (ImportFormatForPath(path, &f)) {
    CodecStatus status;
    r = ReadImageFile(f, path, GraphFileIOJob(), &status);
  }
  display.Stop();
  return r;
}

}  // namespace codecs
