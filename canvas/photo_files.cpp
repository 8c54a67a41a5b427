/*
 * Links the system file dialogs to the codecs, the framing session and the export. Opening goes
 * from the type list and preview to a decoded raster, which the session takes over as the photo.
 * Saving turns the remembered options into dialog state, lets the rules adjust that state while
 * the dialog is up, and turns the accepted state back into options for the export. Both directions
 * keep their folder in the program's options and change it after the dialog is accepted, not on a
 * cancel.
 */
#include "canvas/photo_files.h"

#include <algorithm>

#include "base/options.h"
#include "base/paths.h"
#include "base/strings.h"
#include "canvas/colour_picker.h"
#include "imaging/codecs/import_image_file.h"
#include "imaging/fill.h"
#include "imaging/stretch.h"
#include "picture/effects.h"
#include "picture/layered_file.h"
#include "ui/message_box.h"
#include "ui/services.h"

namespace canvas {

namespace {

constexpr uint32_t kButtonFace = 0xD8D8D8;  // colour word of the preview's background
constexpr int kPhotoMoveTool = 225;
constexpr int kStringWarning = 2;

// Passes the decoder's progress on to an atomic owned by the caller. It holds a reference, so the
// atomic must outlive the read.
struct AtomicProgress : base::ProgressObserver {
  explicit AtomicProgress(std::atomic<int>& p) : percent(p) {}
  void Percent(int v) override { percent = v; }
  std::atomic<int>& percent;
};

// A bare name gives ".", a file in the root gives "/", and "/a/b.jpg" gives "/a". The root is its
// own case because cutting at slash 0 would leave an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : path.substr(0, slash);
}

void SaveFailed(const std::string& path) {
  ui::ShowMessageBox(base::LoadString(kStringWarning),
                     "无法保存文件 " + path + "。请检查文件夹是否可写以及磁盘空间。", ui::kBoxOk);
}

// The whole picture as a layered picture file, its ending appended unless
// the name has it in any case.
bool SaveLayered(picture::Picture* picture, std::string path, std::string* written) {
  // path is a private copy, so the added ending shows up in the reported path and in the failure
  // message alike.
  if (!base::EndsWithNoCase(path, ".tvd")) path += ".tvd";
  if (picture::WriteLayeredPicture(path, picture)) {
    if (written) *written = path;
    return true;
  }
  SaveFailed(path);
  return false;
}

}  // namespace

std::vector<platform::FileFilter> OpenTypeList() {
  std::vector<platform::FileFilter> list;
  for (const codecs::OpenFileType& t : codecs::OpenFileTypes()) list.push_back({t.name, t.patterns});
  return list;
}

std::vector<platform::FileFilter> SaveTypeList() {
  // The dialog state numbers these entries from 1, and ApplySaveRules and SaveOptionsOf test those
  // numbers (3 is TIFF, 5 is GIF). Reordering the list means changing both, along with
  // kLayeredSaveType.
  return {{"JPG", "*.jpg"}, {"Bitmap", "*.bmp"}, {"TIFF", "*.tif"}, {"TGA", "*.tga"},
          {"GIF", "*.gif"}, {"PCX", "*.pcx"}, {"PNG", "*.png"}, {"Tovel File", "*.tvd"}};
}

// Tries the full height first and falls back to the full width. A 4000x3000 image in a 200x200
// area gives w = 266, which is too wide, so w becomes 200 and h becomes 150.
base::Size PreviewSize(base::Size image, base::Size area) {
  if (image.empty() || area.empty()) return {};
  int64_t h = area.height;
  // Multiplied in 64 bits, as height times width can exceed an int. The division comes last to
  // keep the precision.
  int64_t w = h * image.width / image.height;
  if (w > area.width) {
    w = area.width;
    h = w * image.height / image.width;
  }
  // A very flat image would round down to nothing: 10000x10 in 100x100 gives h = 0, raised to 1
  // here.
  return {static_cast<int>(std::max<int64_t>(1, w)), static_cast<int>(std::max<int64_t>(1, h))};
}

imaging::RasterPtr PreviewImage(const std::string& path, base::Size area,
                                const std::atomic<bool>& stop, std::atomic<int>& progress) {
  codecs::ImageFormat f;
  if (!codecs::ImportFormatForPath(path, &f)) return nullptr;
  AtomicProgress report(progress);
  codecs::CodecJob job{&report, &stop};
  codecs::CodecStatus status;
  imaging::RasterPtr image(codecs::ReadImageFile(f, path, job, &status));
  // Tested again after the read, so an image that finished decoding after stop was set is dropped
  // before any stretching.
  if (!image || stop) return nullptr;
  const base::Size size = PreviewSize({image->width, image->height}, area);
  imaging::RasterPtr out(imaging::NewRGBPic(size.width, size.height));
  if (!out) return nullptr;
  imaging::BlockSet(out.get(), 0, 0, size.width, size.height, kButtonFace);
  imaging::BlockRapidStretch(out.get(), 0, 0, size.width, size.height, image.get(), 0, 0,
                             image->width, image->height);
  return out;
}

bool OpenPhotoFile(picture::FramingSession& session, const std::string& path) {
  imaging::RasterPtr raster(codecs::ImportImageFile(path));
  if (!raster) return false;
  if (!raster->hasAlpha()) {
    // The alpha copy is made from the raster while it is still owned; reset then frees the opaque
    // one. If no copy can be made, the opaque raster is inserted as it is.
    if (imaging::Raster* alpha = imaging::CreateAlphaDIBFromBmp(raster.get())) raster.reset(alpha);
  }
  if (!session.InsertPhoto(std::move(raster))) return false;
  // Reached only once the photo is in the picture, so a failed insert leaves the current tool and
  // the effects alone.
  ui::Router().Route(ui::Screen().MainWindow(), kPhotoMoveTool, 0);
  picture::ApplyEffectSwitches();
  return true;
}

bool OpenPhoto(picture::FramingSession& session, platform::WindowId owner) {
  base::Options& options = base::CurrentOptions();
  platform::OpenFileRequest request;
  request.title = "Open File";
  request.folder = options.workingDir;
  request.filters = OpenTypeList();
  request.preview = PreviewImage;
  std::string path;
  if (!platform::Dialogs().OpenFile(owner, request, &path)) return false;
  // Set before the file is read, so the folder is remembered even if the photo turns out to be
  // unreadable.
  options.workingDir = FolderOf(path);
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  return OpenPhotoFile(session, path);
}

// Brings the values into range first and then derives the visible and enabled flags from them, so
// it can be run again on its own result without changing it.
void ApplySaveRules(platform::SaveOptionsState& s) {
  s.type = std::clamp(s.type, 1, kLayeredSaveType);
  s.quality = std::clamp(s.quality, 1, 12);
  // Alpha wins when both are set. This has to precede the enabled flags: TGA with both on ends
  // with compress off, the alpha box enabled and the compress box disabled.
  if (s.alpha && s.compress) s.compress = false;
  const bool alphaType = s.type == 2 || s.type == 3 || s.type == 4 || s.type == 7;
  s.qualityShown = s.type == 1;
  s.alphaShown = alphaType;
  s.compressShown = s.type == 4;
  s.interlaceShown = s.type == 5;
  s.tiffShown = s.type == 3;
  s.alphaEnabled = !(s.type == 4 && s.compress);
  s.compressEnabled = !s.alpha;
  // The background colour is offered unless alpha is really kept. The alpha flag survives a change
  // of type, so JPG with alpha still set shows the colour, while PNG with it hides it.
  s.colourShown = s.type != kLayeredSaveType && !(alphaType && s.alpha);
}

platform::SaveOptionsState SaveStateOf(const picture::SaveOptions& o) {
  platform::SaveOptionsState s;
  s.type = o.type;
  s.alpha = o.alpha;
  s.compress = o.compress;
  s.interlace = o.interlace;
  s.dpcm = o.dpcm;
  s.tiffCompression = o.tiffCompression;
  s.quality = o.jpegQuality;
  s.background = o.background;
  // Fills in the derived flags too, so the dialog opens with the right controls for the remembered
  // type.
  ApplySaveRules(s);
  return s;
}

picture::SaveOptions SaveOptionsOf(const platform::SaveOptionsState& s) {
  picture::SaveOptions o;
  // The layered type has no counterpart here and would become 7, so SaveFramedPhotoAs branches off
  // before calling this.
  o.type = std::clamp(s.type, 1, 7);
  o.jpegQuality = std::clamp(s.quality, 1, 12);
  o.background = s.background;
  o.interlace = o.type == 5 && s.interlace;
  // Flags left over from another type are masked out. The compress line below reads the masked
  // o.alpha, so it must stay after this one.
  o.alpha = (o.type == 2 || o.type == 3 || o.type == 4 || o.type == 7) && s.alpha;
  o.compress = o.type == 4 && !o.alpha && s.compress;
  o.tiffCompression = s.tiffCompression;
  o.dpcm = o.type == 3 && s.dpcm;
  return o;
}

bool SaveFramedPhotoAs(picture::Picture* picture, platform::WindowId owner,
                       std::string* writtenPath) {
  base::Options& options = base::CurrentOptions();
  picture::SaveOptions& remembered = picture::RememberedSaveOptions();
  platform::SaveFileRequest request;
  request.title = "Save File";
  request.folder = options.outputWorkingDir;
  request.filters = SaveTypeList();
  request.options = SaveStateOf(remembered);
  request.update = ApplySaveRules;
  request.pickColour = [owner](uint32_t current) { return PickColour(owner, current); };
  std::string path;
  platform::SaveOptionsState chosen;
  if (!platform::Dialogs().SaveFile(owner, request, &path, &chosen)) return false;
  // The returned state goes through the rules once more, so the type test and the conversion below
  // work on values in range.
  ApplySaveRules(chosen);
  options.outputWorkingDir = FolderOf(path);
  if (chosen.type == kLayeredSaveType) return SaveLayered(picture, path, writtenPath);
  const picture::SaveOptions saved = SaveOptionsOf(chosen);
  // Stored before the export, so the choices come back next time even if writing fails. A layered
  // save has returned by now and leaves them untouched.
  remembered = saved;
  std::string written;
  if (picture::SaveFramedPhoto(picture, path, saved, &written)) {
    if (writtenPath) *writtenPath = written;
    return true;
  }
  SaveFailed(picture::WithSaveExtension(path, saved.type));
  return false;
}

}  // namespace canvas
