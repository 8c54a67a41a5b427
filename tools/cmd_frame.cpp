// lumenta-tool frame: batch framing. For each photo a new picture, the frame
// applied on the canvas size, the photo inserted (fitted and centred), the
// effect switches set, then the layered picture or the exported framed photo.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <mutex>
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
#include "tools/export_args.h"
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
  picture::SaveOptions save;
};

bool parseEffects(const std::string& list, uint8_t* bits) {
  std::stringstream ss(list);
  std::string e;
  while (std::getline(ss, e, ',')) {
    if (e == "outer-shadow")
      *bits |= picture::OuterShadowOn;
    else if (e == "inner-shadow")
      *bits |= picture::InnerShadowOn;
    else if (e == "outer-glow")
      *bits |= picture::OuterGlowOn;
    else if (e == "inner-glow")
      *bits |= picture::InnerGlowOn;
    else return false;
  }
  return true;
}

int parse(const tool::Args& a, Job* j) {
  for (size_t i = 0; i < a.size(); ++i) {
    std::string error;
    const int r = tool::ParseExportOption(a, &i, &j->save, &error);
    if (r < 0) return tool::UsageError("frame", error);
    if (r > 0) continue;
    const std::string& w = a[i];
    const bool hasValue = i + 1 < a.size();
    if ((w == "--frame" || w == "-o" || w == "--canvas" || w == "--effects" || w == "-j" ||
         w == "--type") && !hasValue)
      return tool::UsageError("frame", w + " needs a value");
    if (w == "--frame") {
      j->frame = a[++i];
    } else if (w == "-o") {
      j->out = a[++i];
    } else if (w == "--type") {
      j->type = base::Lower(a[++i]);
    } else if (w == "--canvas") {
      if (std::sscanf(a[++i].c_str(), "%dx%d", &j->width, &j->height) != 2 || j->width < 1 ||
          j->height < 1 || !imaging::RasterSizeAllowed(j->width, j->height))
        return tool::UsageError("frame", "--canvas takes WxH");
    } else if (w == "--effects") {
      if (!parseEffects(a[++i], &j->effects))
        return tool::UsageError("frame", "unknown effect in " + a[i]);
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
imaging::RasterPtr photoAtFittedSize(const picture::Picture* p, codecs::ImageFormat f,
                                     const std::string& path, std::string* error) {
  codecs::CodecStatus status;
  base::Size full;
  imaging::RasterPtr image(codecs::ReadImageFileAtSize(
      f, path, [p](base::Size whole) { return picture::FittedPhotoSize(p, whole); },
      codecs::CodecJob{}, &status, &full));
  if (!image) {
    *error = std::string(codecs::CodecStatusText(status)) + ": " + path;
    return nullptr;
  }
  if (image->width == full.width && image->height == full.height) return image;
  const base::Size fitted = picture::FittedPhotoSize(p, full);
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
      image = photoAtFittedSize(p.get(), f, *photo, &error);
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
    const uintmax_t n = std::filesystem::file_size(photos[i], ec);
    sized.push_back({ec ? 0 : n, i});
  }
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<size_t> order;
  for (const auto& s : sized) order.push_back(s.second);
  return order;
}

std::string outputFor(const Job& j, const std::string& photo) {
  std::string folder, name;
  base::SplitPath(photo, &folder, &name);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return base::JoinPath(j.out, name + "." + (j.type.empty() ? "png" : j.type));
}

int run(const tool::Args& args) {
  Job j;
  const int usage = parse(args, &j);
  if (usage >= 0) return usage;
  const bool many = j.photos.size() > 1;
  const std::string probe = many ? outputFor(j, "x") : j.out;
  if (!picture::IsLayeredPicturePath(probe) && picture::SaveTypeForPath(probe) == 0)
    return tool::UsageError("frame", "the output must end in .tvd or an image ending (--type for folders)");
  imaging::RasterPtr frame = frames::ReadFrameImage(j.frame);
  if (!frame) return tool::Fail("not a readable frame file: " + j.frame);
  if (many && !base::MakeFolders(j.out)) return tool::Fail("cannot create the folder " + j.out);
  picture::SetEffectsLive(true);

  if (j.photos.empty()) {
    const std::string e = frameOne(j, *frame, nullptr, j.out);
    return e.empty() ? tool::kOk : tool::Fail(e);
  }
  if (many) {
    // Photo after photo frees and takes rasters of much the same sizes: kept
    // by the allocator rather than handed back to the system, they are
    // reused without the page faults (and address-space locking) of fresh memory.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
  }
  const std::vector<size_t> order = largestFirst(j.photos);
  std::atomic<int> failures{0};
  std::mutex printLock;
  // Photos are taken in turn on up to -j cores of the budget; a helper
  // busy with a photo holds its core, so the resampling of the others only
  // borrows cores that are idle, and once the photos run out the last ones
  // in progress borrow the freed ones.
  const int n = j.threads ? j.threads : par::CoreBudget();
  par::ForEach(int(order.size()), n, [&](int k) {
    const size_t i = order[size_t(k)];
    const std::string out = many ? outputFor(j, j.photos[i]) : j.out;
    const std::string e = frameOne(j, *frame, &j.photos[i], out);
    if (!e.empty()) {
      ++failures;
      std::lock_guard<std::mutex> g(printLock);
      std::fprintf(stderr, "lumenta-tool: %s\n", e.c_str());
    }
  });
  return failures ? tool::kFailed : tool::kOk;
}

tool::Registrar reg({"frame",
                     "PHOTO... --frame FRAME.sfm -o OUT [--canvas WxH] [--effects LIST] [--type EXT] "
                     "[--quality 1-12] [--no-alpha] [--background RRGGBB] [--tiff none|lzw|packbits] "
                     "[--tga-rle] [--gif-interlace] [-j N]",
                     "frame photos: OUT is .tvd or an image file, a folder for several photos", run});

}  // namespace
