// lumenta-tool info for frame files (.sfm) and frame packages (.sfd).
#include <cstdio>
#include <string>

#include "base/gbk.h"
#include "frames/frame_file.h"
#include "frames/frame_package.h"
#include "tools/info.h"
#include "tools/tool.h"

namespace tool {
namespace {

// Position and length come from the file's structure, so they are printed even when the image
// could not be decoded. A null r drops the size fields: offset 10 and length 20 give {"offset":
// 10, "length": 20, "readable": false}.
std::string imageJson(uint64_t offset, uint64_t length, const imaging::Raster* r) {
  std::string s = "{\"offset\": " + std::to_string(offset) +
                   ", \"length\": " + std::to_string(length);
  if (r)
    s += ", \"width\": " + std::to_string(r->width) + ", \"height\": " +
         std::to_string(r->height) + ", \"bitsPerPixel\": " + std::to_string(r->bitsPerPixel);
  return s + ", \"readable\": " + (r ? "true" : "false") + "}";
}

int describeFrame(const std::string& path) {
  frames::FrameDocument doc;
  if (!frames::ReadFrameDocument(path, &doc)) return Fail(path + " is not a frame file");
  // Neither result is checked here: a null raster becomes "readable": false in the output, so a
  // frame file with a damaged image is still described.
  imaging::RasterPtr preview = frames::ReadFramePreview(path), image = frames::ReadFrameImage(path);
  std::printf("{\"type\": \"frame\", \"file\": \"%s\", \"length\": %llu, \"imageOffset\": %u,\n"
              " \"preview\": %s,\n \"frame\": %s}\n",
              JsonEscape(path).c_str(), static_cast<unsigned long long>(doc.fileLength),
              doc.imageOffset,
              imageJson(doc.previewOffset(), doc.previewLength(), preview.get()).c_str(),
              imageJson(doc.imageOffset, doc.imageLength(), image.get()).c_str());
  return kOk;
}

int describePackage(const std::string& path) {
  frames::FramePackage p;
  if (!frames::ReadFramePackage(path, &p)) return Fail(path + " is not a frame package");
  std::string category, destination, error;
  // The quotes are part of the value, so a category that does not convert from GBK prints as a
  // bare JSON null. The categoryLength field counts the stored bytes, not the converted ones.
  const std::string categoryJson =
      base::GbkToUtf8(p.category, &category) ? "\"" + JsonEscape(category) + "\"" : "null";
  // A refusal does not fail the command. It changes the last key from "destination" to "refused",
  // with the error text as its value.
  bool installable = frames::PlanFrameInstall(path, std::string(), &destination, &error);
  std::printf("{\"type\": \"package\", \"file\": \"%s\", \"categoryLength\": %zu,"
              " \"category\": %s,\n \"frameOffset\": %llu, \"frameLength\": %llu,\n"
              " \"installable\": %s, \"%s\": \"%s\"}\n",
              JsonEscape(path).c_str(), p.category.size(),
              categoryJson.c_str(),
              static_cast<unsigned long long>(p.frameOffset),
              static_cast<unsigned long long>(p.frameLength), installable ? "true" : "false",
              installable ? "destination" : "refused",
              JsonEscape(installable ? destination : error).c_str());
  return kOk;
}

// Chooses by the last four characters in lower case, so "A.SFD" is read as a package. Other
// endings go to the frame reader, which rejects what it cannot read.
int describe(const std::string& path) {
  std::string lower = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  // Changes A to Z alone, independent of the locale, and leaves the bytes of non-ASCII names as
  // they are.
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower == ".sfd" ? describePackage(path) : describeFrame(path);
}

InfoRegistrar reg({".sfm .sfd", describe});

}  // namespace
}  // namespace tool
