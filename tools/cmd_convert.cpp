// lumenta-tool convert IN OUT [export options]: any supported image, or the
// framed photo of a layered picture, to the type OUT's ending names, with the
// export rules of the save dialog.
#include <unistd.h>

#include <cstdio>

#include "base/paths.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/picture_export.h"
#include "picture/framed_export.h"
#include "picture/layer_rebuild.h"
#include "picture/layered_file.h"
#include "tools/export_args.h"
#include "tools/image_input.h"
#include "tools/tool.h"

namespace tool {
namespace {

// Percent redraws its four characters from the start of the line. Stop blanks those four and
// returns to the first column, so whatever is printed next does not mix with an old percentage.
class TerminalProgress : public base::ProgressObserver {
 public:
  void Percent(int p) override { std::fprintf(stderr, "\r%3d%%", p); }
  void Stop() override { std::fprintf(stderr, "\r    \r"); }
};

// A layered picture loaded and written again, or loaded, shown as the
// program shows it and its framed photo exported as the program saves it.
int ConvertLayered(const std::string& in, const std::string& out, const picture::SaveOptions& options) {
  std::unique_ptr<picture::Picture> p(picture::LoadLayeredPicture(in));
  if (!p) return Fail("not a readable layered picture: " + in);
  // Tested before the image types: for a layered output the picture goes straight to the writer,
  // without being shown or flattened.
  if (picture::IsLayeredPicturePath(out))
    return picture::WriteLayeredPicture(out, p.get()) ? kOk : Fail("cannot write " + out);
  codecs::ImageFormat format;
  if (!codecs::FormatFromPath(out, &format)) return Fail("no image type for the ending of " + out);
  picture::ShowLoadedPicture(p.get());
  const bool ok = picture::ExportFramedPhoto(p.get(), out, format, options);
  // p is freed on return, so the current picture is cleared while p still exists and cannot be
  // left pointing at it.
  picture::SetCurrentPicture(nullptr);
  return ok ? kOk : Fail("cannot write " + out);
}

// An image as a one-photo layered picture: the photo its only layer, at its
// own size on a canvas of that size.
int ImageToLayered(const std::string& in, const std::string& out) {
  std::string error;
  imaging::RasterPtr image = ReadAnyImage(in, codecs::CodecJob{}, &error);
  if (!image) return Fail(error);
  // The layer's size field below is a uint16_t, whose largest value is 65535; a side of 65536
  // would be cut to 0 by the cast.
  if (image->width > 65535 || image->height > 65535)
    return Fail(in + ": a layered picture holds at most 65535 x 65535 pixels");
  // The new raster is made before reset frees the old one. If that fails, image becomes null and
  // the next check reports it.
  if (image->bitsPerPixel != 32) image.reset(imaging::CreateAlphaDIBFromBmp(image.get()));
  if (!image) return Fail("not enough memory for " + in);
  std::unique_ptr<picture::Picture> p(picture::NewPicture());
  p->width = image->width;
  p->height = image->height;
  // Gets nothing but the picture, so the width and height have to be set before this call.
  picture::ComputeThumbnailSizes(p.get());
  std::string folder, name;
  base::SplitPath(in, &folder, &name);
  picture::Layer* layer = picture::NewLayerRecord(picture::kImageLayer, name.c_str());
  picture::InsertLayer(p.get(), nullptr, layer);
  // The layer holds two rasters: this copy to display, and the original as its source. The copy
  // and the size below are taken first because moving image into source leaves it null.
  layer->displayed.reset(imaging::BackupDIB(image.get()));
  const picture::SizeMeasure measure = picture::LayerSizeMeasure(image->width, image->height);
  // One side stands for the size: a 3000 x 2000 photo stores 3000 when measured by width,
  // otherwise 2000.
  layer->size = uint16_t(measure.byWidth ? image->width : image->height);
  layer->source = std::move(image);
  if (!layer->displayed) return Fail("not enough memory for " + in);
  return picture::WriteLayeredPicture(out, p.get()) ? kOk : Fail("cannot write " + out);
}

// Settles the whole command line and the output type before the input is opened, so a usage error
// costs no decoding. Layered input or output then branches off, and what remains is a plain decode
// and export.
int RunConvert(const Args& args) {
  if (args.size() < 2) return UsageError("convert", "expects IN and OUT");
  const std::string in = args[0], out = args[1];
  picture::SaveOptions options;
  unsigned given = 0;
  std::string error;
  for (size_t i = 2; i < args.size(); ++i) {
    // A positive result means the option was taken, 0 that it is not an export option, and a
    // negative one that it is wrong, with the reason in error. The index goes by address so that
    // an option can also consume its value.
    const int r = ParseExportOption(args, &i, &options, &error, &given);
    if (r == 0) error = "unknown option " + args[i];
    if (r <= 0) return UsageError("convert", error);
  }
  codecs::ImageFormat outFormat;
  const bool layeredOut = picture::IsLayeredPicturePath(out);
  // outFormat stays unset for a layered output, so later uses of it must remain behind a
  // layeredOut test.
  if (!layeredOut && !codecs::FormatFromPath(out, &outFormat))
    return Fail("no image type for the ending of " + out);
  // Judged by the options actually given, not by the values in options, which hold defaults as
  // well.
  const std::string conflict = layeredOut ? LayeredOutputConflict(given) : ExportOptionConflict(given, outFormat);
  if (!conflict.empty()) return UsageError("convert", conflict);
  if (picture::IsLayeredPicturePath(in)) return ConvertLayered(in, out, options);
  if (layeredOut) return ImageToLayered(in, out);
  if (!codecs::FormatWritable(outFormat))
    return Fail(std::string(codecs::FormatInfo(outFormat).name) + " files are read, not written: " + out);
  const codecs::ExportSettings settings = picture::ExportSettingsFor(options, outFormat);
  TerminalProgress terminal;
  codecs::CodecJob job;
  // Descriptor 2 is stderr. When it is redirected, job.progress is left as it was and no
  // percentages end up in a log.
  if (isatty(2)) job.progress = &terminal;
  imaging::RasterPtr r = ReadAnyImage(in, job, &error);
  if (!r) return Fail(error);
  const codecs::CodecStatus status = codecs::ExportPicture(r.get(), outFormat, out, settings, job);
  // Comes before the status check, so the percentage is wiped after a failed export as well as a
  // good one.
  if (job.progress) terminal.Stop();
  if (status != codecs::CodecStatus::Ok) return Fail(out + ": " + codecs::CodecStatusText(status));
  return kOk;
}

Registrar reg({"convert", "IN OUT [--quality 1-12] [--no-alpha] [--background RRGGBB] "
                          "[--tiff none|lzw|packbits] [--tga-rle] [--gif-interlace]",
               "convert an image file to the type of OUT's ending; a .tvd/.fft picture is rewritten or "
               "its framed photo exported; an image to .tvd becomes a one-photo picture",
               RunConvert, kExportOptionsHelp});

}  // namespace
}  // namespace tool
