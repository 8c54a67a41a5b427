// lumenta-tool frame: batch framing. For each photo a new picture, the frame
// applied on the canvas size, the photo inserted (fitted and centred), the
// effect switches set, then the layered picture or the exported framed photo.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>
#include <sstream>
#include <vector>

#include "base/paths.h"
#include "frames/frame_file.h"
#include "imaging/codecs/image_format.h"
#include "imaging/codecs/sized_decode.h"
#include "imaging/parallel.h"
#include "imaging/stretch.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framed_export.h"
#include "picture/framing_session.h"
#include "picture/layered_file.h"
#include "tools/batch_progress.h"
#include "tools/export_args.h"
#include "tools/output_paths.h"
#include "tools/tool.h"

namespace {

struct Job {
  std::vector<std::string> photos;
  std::string frame;
  std::string out;
  std::string type;  // output ending for a folder of outputs
  int width = 1024;
  int height = 768;
  uint8_t effects = 0;
  int threads = 0;
  picture::PhotoFit fit = picture::PhotoFit::Cover;
  bool overwrite = false;
  bool quiet = false;
  picture::SaveOptions save;
  unsigned given = 0;  // export options given (export_args.h)
};

struct Effect {
  const char* name;
  uint8_t bit;
};
constexpr Effect kEffects[] = {{"outer-shadow", picture::OuterShadowOn},
                               {"inner-shadow", picture::InnerShadowOn},
                               {"outer-glow", picture::OuterGlowOn},
                               {"inner-glow", picture::InnerGlowOn}};

// "" when every name of the list is an effect; else the message naming them.
std::string parseEffects(const std::string& list, uint8_t* bits) {
  std::stringstream ss(list);
  std::string e;
  while (std::getline(ss, e, ',')) {
    const Effect* found = nullptr;
    for (const Effect& k : kEffects)
      if (e == k.name) found = &k;
    if (!found) return "unknown effect '" + e + "' (--effects takes outer-shadow, inner-shadow, outer-glow, inner-glow)";
    *bits |= found->bit;
  }
  return "";
}

int parse(const tool::Args& a, Job* j) {
  for (size_t i = 0; i < a.size(); ++i) {
    std::string error;
    const int r = tool::ParseExportOption(a, &i, &j->save, &error, &j->given);
    if (r < 0) return tool::UsageError("frame", error);
    if (r > 0) continue;
    const std::string& w = a[i];
    const bool hasValue = i + 1 < a.size();
    if ((w == "--frame" || w == "-o" || w == "--canvas" || w == "--effects" || w == "-j" ||
         w == "--type" || w == "--fit") && !hasValue)
      return tool::UsageError("frame", w + " needs a value");
    if (w == "--frame") {
      j->frame = a[++i];
    } else if (w == "-o") {
      j->out = a[++i];
    } else if (w == "--type") {
      j->type = base::Lower(a[++i]);
    } else if (w == "--overwrite") {
      j->overwrite = true;
    } else if (w == "--quiet") {
      j->quiet = true;
    } else if (w == "--fit") {
      const std::string& v = a[++i];
      if (v != "cover" && v != "contain") return tool::UsageError("frame", "--fit takes cover or contain, not " + v);
      j->fit = v == "cover" ? picture::PhotoFit::Cover : picture::PhotoFit::Contain;
    } else if (w == "--canvas") {
      if (std::sscanf(a[++i].c_str(), "%dx%d", &j->width, &j->height) != 2 || j->width < 1 ||
          j->height < 1 || !imaging::RasterSizeAllowed(j->width, j->height))
        return tool::UsageError("frame", "--canvas takes WxH");
    } else if (w == "--effects") {
      const std::string e = parseEffects(a[++i], &j->effects);
      if (!e.empty()) return tool::UsageError("frame", e);
    } else if (w == "-j") {
      if (std::sscanf(a[++i].c_str(), "%d", &j->threads) != 1 || j->threads < 1)
        return tool::UsageError("frame", "-j takes a positive number");
    } else if (!w.empty() && w[0] == '-') {
      return tool::UsageError("frame", "unknown option " + w);
    } else {
      j->photos.push_back(w);
    }
  }
  if (j->frame.empty() || j->out.empty()) return tool::UsageError("frame", "--frame and -o are required");
  return -1;
}

// The photo for an image output: decoded only as large as its fitted size
// needs (see sized_decode.h), then brought to exactly that size, so that the
// picture is laid out as with the whole photo. Null with *error set.
imaging::RasterPtr photoAtFittedSize(const picture::Picture* p, picture::PhotoFit fit, codecs::ImageFormat f,
                                     const std::string& path, std::string* error) {
  codecs::CodecStatus status;
  base::Size full;
  imaging::RasterPtr image(codecs::ReadImageFileAtSize(
      f, path, [p, fit](base::Size whole) { return picture::FittedPhotoSize(p, whole, fit); },
      codecs::CodecJob{}, &status, &full));
  if (!image) {
    *error = std::string(codecs::CodecStatusText(status)) + ": " + path;
    return nullptr;
  }
  if (image->width == full.width && image->height == full.height) return image;
  const base::Size fitted = picture::FittedPhotoSize(p, full, fit);
  imaging::RasterPtr sized(imaging::BlockOrgStretch(image.get(), fitted.width, fitted.height));
  if (!sized) *error = "not enough memory for " + path;
  return sized;
}

// Frames one photo (or none) and writes out. Returns an error text or "".
std::string frameOne(const Job& j, const imaging::Raster& frameImage, const std::string* photo,
                     const std::string& out) {
  codecs::ImageFormat f;
  if (photo && !codecs::FormatOfFile(*photo, &f)) return "not a supported image type: " + *photo;
  picture::FramingSession session;  // each photo is framed on its own
  session.SetClientSize(j.width, j.height);
  session.SetPhotoFit(j.fit);
  std::unique_ptr<picture::Picture> p(picture::NewPicture());
  picture::Layer* empty = picture::NewLayerRecord(picture::kImageLayer, "Picture");
  picture::InsertLayer(p.get(), nullptr, empty);
  picture::SetCurrentLayer(p.get(), empty);
  p->groupEffects.flags = j.effects;
  // With a photo to come, the group is rendered once, when it is inserted.
  imaging::RasterPtr frameCopy(imaging::BackupDIB(&frameImage));
  if (!(photo ? session.PlaceFrameImage(p.get(), std::move(frameCopy), j.frame)
              : session.ApplyFrameImage(p.get(), std::move(frameCopy), j.frame)))
    return "cannot apply the frame " + j.frame;
  const bool layered = picture::IsLayeredPicturePath(out);
  if (photo) {
    // A layered picture keeps the photo at full resolution: it may be enlarged later.
    imaging::RasterPtr image;
    std::string error;
    if (layered) {
      codecs::CodecStatus status;
      image.reset(codecs::ReadImageFile(f, *photo, codecs::CodecJob{}, &status));
      if (!image) error = std::string(codecs::CodecStatusText(status)) + ": " + *photo;
    } else {
      image = photoAtFittedSize(p.get(), j.fit, f, *photo, &error);
    }
    if (!image) return error;
    if (!session.InsertPhotoInto(p.get(), std::move(image))) return "cannot insert " + *photo;
  }
  if (layered) return picture::WriteLayeredPicture(out, p.get()) ? "" : "cannot write " + out;
  picture::SaveOptions o = j.save;
  o.type = picture::SaveTypeForPath(out);
  return picture::SaveFramedPhoto(p.get(), out, o) ? "" : "cannot write " + out;
}

// Photo indices, largest file first, so that the batch does not end waiting
// on one big photo while the other workers have nothing left to do.
std::vector<size_t> largestFirst(const std::vector<std::string>& photos) {
  std::vector<std::pair<uintmax_t, size_t>> sized;
  for (size_t i = 0; i < photos.size(); ++i) {
    std::error_code ec;
    // The error_code form does not throw. A file whose size cannot be read counts as 0 and sorts
    // last; frameOne then handles it like any other.
    const uintmax_t n = std::filesystem::file_size(photos[i], ec);
    sized.push_back({ec ? 0 : n, i});
  }
  // Stability keeps the command line order among equal sizes: 5, 9, 5 gives the indices 1, 0, 2.
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<size_t> order;
  for (const auto& s : sized) order.push_back(s.second);
  return order;
}

// The output type's refusals of the export options given; "" when they apply.
std::string optionConflict(const Job& j, const std::string& out) {
  if (picture::IsLayeredPicturePath(out)) return tool::LayeredOutputConflict(j.given);
  codecs::ImageFormat f;
  if (!codecs::FormatFromPath(out, &f)) return "";
  return tool::ExportOptionConflict(j.given, f);
}

int run(const tool::Args& args) {
  Job j;
  const int usage = parse(args, &j);
  if (usage >= 0) return usage;
  tool::OutputPlan plan;
  const std::string planError = tool::PlanOutputs({j.photos, j.out, j.type}, &plan);
  if (!planError.empty()) return tool::UsageError("frame", planError);
  const std::string probe = plan.outputs.front();
  if (!picture::IsLayeredPicturePath(probe) && picture::SaveTypeForPath(probe) == 0)
    return tool::UsageError("frame", "the output must end in .tvd or an image ending (--type for folders)");
  const std::string conflict = optionConflict(j, probe);
  if (!conflict.empty()) return tool::UsageError("frame", conflict);
  const std::string existing = j.overwrite ? "" : tool::ExistingOutputs(plan);
  if (!existing.empty()) return tool::Fail(existing);
  imaging::RasterPtr frame = frames::ReadFrameImage(j.frame);
  if (!frame) return tool::Fail("not a readable frame file: " + j.frame);
  if (plan.folder && !base::MakeFolders(j.out)) return tool::Fail("cannot create the folder " + j.out);
  for (const std::string& r : plan.renamed) std::fprintf(stderr, "lumenta-tool: %s\n", r.c_str());
  picture::SetEffectsLive(true);

  if (j.photos.empty()) {
    const std::string e = frameOne(j, *frame, nullptr, probe);
    return e.empty() ? tool::kOk : tool::Fail(e);
  }
  const bool many = j.photos.size() > 1;
  if (many) {
    // Photo after photo frees and takes rasters of much the same sizes: kept
    // by the allocator rather than handed back to the system, they are
    // reused without the page faults (and address-space locking) of fresh memory.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
  }
  const std::vector<size_t> order = largestFirst(j.photos);
  tool::BatchProgress progress(int(order.size()), many && !j.quiet && isatty(2));
  // Photos are taken in turn on up to -j cores of the budget; a helper
  // busy with a photo holds its core, so the resampling of the others only
  // borrows cores that are idle, and once the photos run out the last ones
  // in progress borrow the freed ones.
  const int n = j.threads ? j.threads : par::CoreBudget();
  par::ForEach(int(order.size()), n, [&](int k) {
    const size_t i = order[size_t(k)];
    progress.Done(frameOne(j, *frame, &j.photos[i], plan.outputs[i]));
  });
  progress.Summary();
  return progress.failures() ? tool::kFailed : tool::kOk;
}

const std::string kHelp = std::string(
    "options:\n"
    "  --frame FRAME.sfm         the frame file (required)\n"
    "  -o OUT                    the output: a .tvd layered picture or an image file for one\n"
    "                            photo; an existing folder, or a name ending in /, for any\n"
    "                            number of photos (required)\n"
    "  --type EXT                the image type written into a folder (default png)\n"
    "  --overwrite               replace outputs that exist (default: refuse the run)\n"
    "  --canvas WxH              canvas size (default 1024x768)\n"
    "  --fit cover|contain       cover fills the frame with the photo, contain shows the\n"
    "                            whole photo inside it (default cover)\n"
    "  --effects LIST            comma-separated effects: outer-shadow, inner-shadow,\n"
    "                            outer-glow, inner-glow (default none)\n"
    "  -j N                      photos framed at once (default: the cores the tool may use)\n"
    "  --quiet                   no progress line on a terminal\n\n") + tool::kExportOptionsHelp;

tool::Registrar reg({"frame",
                     "PHOTO... --frame FRAME.sfm -o OUT [--canvas WxH] [--fit cover|contain] [--effects LIST] "
                     "[--type EXT] [--overwrite] [--quiet] [--quality 1-12] [--no-alpha] [--background RRGGBB] "
                     "[--tiff none|lzw|packbits] [--tga-rle] [--gif-interlace] [-j N]",
                     "frame photos: OUT is .tvd or an image file, a folder for several photos", run,
                     kHelp.c_str()});

}  // namespace
