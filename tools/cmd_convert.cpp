// lumenta-tool convert IN OUT [export options]: any supported image, or the
// framed photo of a layered picture, to the type OUT's ending names, with the
// export rules of the save dialog.
#include <unistd.h>

#include <cstdio>

#include "base/atomic_file.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/picture_export.h"
#include "picture/framed_export.h"
#include "picture/layered_file.h"
#include "tools/export_args.h"
#include "tools/tool.h"

namespace tool {
namespace {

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
  if (picture::IsLayeredPicturePath(out))
    return picture::WriteLayeredPicture(out, p.get()) ? kOk : Fail("cannot write " + out);
  codecs::ImageFormat format;
  if (!codecs::FormatFromPath(out, &format)) return Fail("no image type for the ending of " + out);
  picture::ShowLoadedPicture(p.get());
  const bool ok = picture::ExportFramedPhoto(p.get(), out, format, options);
  picture::SetCurrentPicture(nullptr);
  return ok ? kOk : Fail("cannot write " + out);
}

int RunConvert(const Args& args) {
  if (args.size() < 2) return UsageError("convert", "expects IN and OUT");
  const std::string in = args[0], out = args[1];
  picture::SaveOptions options;
  std::string error;
  for (size_t i = 2; i < args.size(); ++i) {
    const int r = ParseExportOption(args, &i, &options, &error);
    if (r == 0) error = "unknown option " + args[i];
    if (r <= 0) return UsageError("convert", error);
  }
  if (picture::IsLayeredPicturePath(in)) return ConvertLayered(in, out, options);
  if (picture::IsLayeredPicturePath(out))
    return Fail("only a layered picture converts to a layered picture");
  codecs::ImageFormat outFormat;
  if (!codecs::FormatFromPath(out, &outFormat))
    return Fail("no image type for the ending of " + out);
  if (!codecs::FormatWritable(outFormat))
    return Fail(std::string(codecs::FormatInfo(outFormat).name) + " files are read, not written: " + out);
  const codecs::ExportSettings settings = picture::ExportSettingsFor(options, outFormat);
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(in, &bytes, size_t(1) << 30)) return Fail("cannot read " + in);
  codecs::ImageFormat inFormat;
  if (!codecs::FormatFromContent(bytes.data(), bytes.size(), &inFormat) &&
      !codecs::FormatFromPath(in, &inFormat))
    return Fail("not a supported image: " + in);
  TerminalProgress terminal;
  codecs::CodecJob job;
  if (isatty(2)) job.progress = &terminal;
  codecs::CodecStatus status;
  imaging::RasterPtr r(codecs::DecodeImage(inFormat, bytes.data(), bytes.size(), job, &status));
  if (!r) return Fail(in + ": " + codecs::CodecStatusText(status));
  status = codecs::ExportPicture(r.get(), outFormat, out, settings, job);
  if (job.progress) terminal.Stop();
  if (status != codecs::CodecStatus::Ok) return Fail(out + ": " + codecs::CodecStatusText(status));
  return kOk;
}

Registrar reg({"convert", "IN OUT [--quality 1-12] [--no-alpha] [--background RRGGBB] "
                          "[--tiff none|lzw|packbits] [--tga-rle] [--gif-interlace]",
               "convert an image file to the type of OUT's ending; a .tvd/.fft picture is rewritten or its framed photo exported", RunConvert});

}  // namespace
}  // namespace tool
