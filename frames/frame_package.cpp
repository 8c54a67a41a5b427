/*
 * Builds frame packages and installs them into the frame folder. An install runs through plan,
 * which reads the header and category, splits the category into folder names, derives the file
 * name and resolves the destination on disk; readValidFrame then loads and decodes the frame, and
 * after that the output file is opened. PlanFrameInstall stops after plan, so it reports a
 * destination without looking at the frame itself. Writing a package goes the other way, from a
 * UTF-8 category to GBK bytes, a header and a copied frame file. Error texts go through fail,
 * which accepts a null pointer.
 */
#include "frames/frame_package.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/little_endian.h"
#include "base/paths.h"
#include "frames/frame_file.h"
#include "frames/read_only_file.h"

namespace frames {

namespace {

constexpr size_t kCopyChunk = size_t(1) << 20;
constexpr uint64_t kMaxFrameBytes = uint64_t(1) << 30;


bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Category length from the header; false unless the header, the limit and
// the file length agree.
bool parseHeader(const uint8_t* head, uint64_t fileLength, uint32_t* categoryLength) {
  if (fileLength < kPackageHeaderSize) return false;
  if (base::GetLe16(head) != kPackageHeaderSize || base::GetLe16(head + 2) != kPackageMagic) return false;
  uint32_t n = base::GetLe32(head + 8);
  // Equality passes: a 16-byte file with n = 4 holds a category and an empty frame, which
  // readValidFrame turns down later.
  if (n > kMaxCategoryLength || kPackageHeaderSize + uint64_t(n) > fileLength) return false;
  *categoryLength = n;
  return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool folderNameAllowed(const std::string& name, std::string* error) {
  // Two separators in a row produce this empty name, so "\\a" is refused.
  if (name.empty()) return fail(error, "the category has an empty folder name");
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return fail(error, "the category holds a control character");
  // ".." would climb out of the folder joined so far, and "." would name that folder again.
  if (name == "." || name == ".." || name.find(':') != std::string::npos)
    return fail(error, "the category names a folder that is not allowed: \"" + name + "\"");
  return true;
}

// Splits a UTF-8 category: empty, or a separator followed by folder names
// separated by single separators (one trailing separator is allowed).
bool splitCategory(const std::string& text, std::vector<std::string>* folders,
                   std::string* error) {
  folders->clear();
  if (text.empty()) return true;
  if (!isSeparator(text[0])) return fail(error, "the category does not begin with a backslash");
  size_t pos = 1;
  // With "\a\b\" pos goes 1, 3, 5; 5 is the size, so the trailing separator adds no empty name. A
  // lone "\" gives no folders, the same as an empty category.
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    std::string name = text.substr(pos, end - pos);
    if (!folderNameAllowed(name, error)) return false;
    folders->push_back(name);
    pos = end + 1;
  }
  return true;
}

std::string joinFolders(const std::string& root, const std::vector<std::string>& folders) {
  std::string path = root;
  for (const std::string& f : folders) path = base::JoinPath(path, f);
  return path;
}

std::string realPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

bool inside(const std::string& path, const std::string& root) {
  if (path == root) return true;
  // The root "/" already ends in a slash; adding another would give "//", which no resolved path
  // begins with.
  std::string prefix = root == "/" ? root : root + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The resolved destination folder for a category, inside the frame folder.
bool destinationFolder(const std::string& frameFolder, const std::vector<std::string>& folders,
                       std::string* resolved, std::string* error) {
  std::string root = realPath(frameFolder);
  if (root.empty()) return fail(error, "the frame folder " + frameFolder + " does not exist");
  // The unresolved path is kept for messages, while the checks below use the resolved one, so a
  // link inside the frame folder may not point out of it.
  std::string logical = joinFolders(frameFolder, folders);
  std::string real = realPath(logical);
  struct stat st;
  // The folder must already exist; installing creates none.
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return fail(error, "the category folder " + logical + " does not exist");
  if (!inside(real, root)) return fail(error, "the category folder " + logical +
                                                  " leads outside the frame folder");
  *resolved = real;
  return true;
}

// What plan works out: destination goes into messages and back to the caller, resolved is the path
// actually opened for writing.
struct Plan {
  FramePackage package;
  std::string destination;  // as named under the frame folder
  std::string resolved;     // the same with links resolved
};

bool readPackage(const ReadOnlyFile& file, FramePackage* package) {
  uint8_t head[kPackageHeaderSize];
  uint32_t n;
  if (!file.ok() || !file.ReadAt(head, sizeof head, 0) || !parseHeader(head, file.size(), &n))
    return false;
  // parseHeader has verified that 12 + n fits in the file, so the frameLength subtraction below
  // cannot wrap. A 5019-byte file with n = 7 gives frameOffset 19 and frameLength 5000.
  std::string category(n, '\0');
  if (!file.ReadAt(category.data(), n, kPackageHeaderSize)) return false;
  package->category = std::move(category);
  package->frameOffset = kPackageHeaderSize + n;
  package->frameLength = file.size() - package->frameOffset;
  return true;
}

bool plan(const ReadOnlyFile& file, const std::string& packagePath,
          const std::string& frameFolder, Plan* p, std::string* error) {
  if (!readPackage(file, &p->package))
    return fail(error, packagePath + " is not a readable frame package");
  std::vector<std::string> folders;
  std::string name, folder;
  if (!CategoryFolders(p->package.category, &folders, error)) return false;
  if (!FrameNameForPackage(packagePath, &name, error)) return false;
  const std::string root = frameFolder.empty() ? FrameFolderPath() : frameFolder;
  if (!destinationFolder(root, folders, &folder, error)) return false;
  p->destination = base::JoinPath(joinFolders(root, folders), name);
  p->resolved = base::JoinPath(folder, name);
  return true;
}

bool copyRange(const ReadOnlyFile& from, uint64_t offset, uint64_t length, base::AtomicFile* to) {
  std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[kCopyChunk]);
  if (!buf) return false;
  while (length > 0) {
    // The last piece may be shorter: 2.5 MiB is copied as 1, 1 and 0.5 MiB.
    size_t n = length < kCopyChunk ? size_t(length) : kCopyChunk;
    if (!from.ReadAt(buf.get(), n, offset) || !to->Write(buf.get(), n)) return false;
    offset += n;
    length -= n;
  }
  return true;
}

// The frame a package carries, read and checked: a frame file header and
// both of its images readable. Only such a frame may replace one installed.
bool readValidFrame(const ReadOnlyFile& package, const FramePackage& p, std::vector<uint8_t>* frame,
                    std::string* error) {
  // Checked before resize, since the length follows from the package's size and the whole frame is
  // held in memory.
  if (p.frameLength > kMaxFrameBytes) return fail(error, "the package's frame is too large");
  frame->resize(size_t(p.frameLength));
  if (!package.ReadAt(frame->data(), frame->size(), p.frameOffset))
    return fail(error, "the package's frame cannot be read");
  FrameDocument doc;
  if (!ParseFrameHeader(frame->data(), frame->size(), frame->size(), &doc) ||
      !DecodeFramePreview(frame->data(), frame->size()) ||
      !DecodeFrameImage(frame->data(), frame->size()))
    return fail(error, "the package does not hold a readable frame");
  return true;
}

}  // namespace

bool ParseFramePackage(const uint8_t* data, size_t size, FramePackage* package) {
  uint32_t n;
  // package is assigned only after the header is accepted, so a failure leaves it unchanged.
  if (!data || size < kPackageHeaderSize || !parseHeader(data, size, &n)) return false;
  package->category.assign(reinterpret_cast<const char*>(data + kPackageHeaderSize), n);
  package->frameOffset = kPackageHeaderSize + n;
  package->frameLength = size - package->frameOffset;
  return true;
}

bool ReadFramePackage(const std::string& path, FramePackage* package) {
  ReadOnlyFile file(path);
  return readPackage(file, package);
}

bool CategoryFolders(const std::string& gbkCategory, std::vector<std::string>* folders,
                     std::string* error) {
  if (gbkCategory.find('\0') != std::string::npos)
    return fail(error, "the category holds a NUL byte");
  std::string utf8;
  if (!base::GbkToUtf8(gbkCategory, &utf8)) return fail(error, "the category is not valid GBK");
  // Splitting waits until the text is UTF-8: in GBK the second byte of a character can equal the
  // backslash, 0x5C, and a split on raw bytes would cut it in two.
  return splitCategory(utf8, folders, error);
}

bool EncodeCategory(const std::string& utf8Category, std::string* gbkCategory,
                    std::string* error) {
  std::vector<std::string> folders;
  if (!splitCategory(utf8Category, &folders, error)) return false;
  std::string text;
  // Joining the names again brings the text to one form, so "/a/b/" becomes "\a\b".
  for (const std::string& f : folders) text += "\\" + f;
  if (!base::Utf8ToGbk(text, gbkCategory))
    return fail(error, "the category cannot be written in GBK");
  // The limit counts GBK bytes, not characters: a backslash and 129 two-byte characters make
  // exactly 259.
  if (gbkCategory->size() > kMaxCategoryLength)
    return fail(error, "the category is longer than 259 bytes");
  return true;
}

bool FrameNameForPackage(const std::string& packagePath, std::string* frameName,
                         std::string* error) {
  std::string folder, name;
  base::SplitPath(packagePath, &folder, &name);
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return fail(error, "the package name holds a control character");
  // A bare ".sfd" is refused because no name would be left; the ending matches in either case, so
  // "Hearts.SFD" gives "Hearts.sfm".
  if (name.size() <= 4 || base::Lower(name.substr(name.size() - 4)) != ".sfd")
    return fail(error, "the package name " + name + " does not end in .sfd");
  *frameName = name.substr(0, name.size() - 4) + ".sfm";
  return true;
}

std::string FrameFolderPath() { return base::FrameFolder(); }

bool WriteFramePackage(const std::string& framePath, const std::string& packagePath,
                       const std::string& category) {
  std::string gbk;
  FrameDocument doc;
  ReadOnlyFile frame(framePath);
  if (!EncodeCategory(category, &gbk, nullptr) || !frame.ok()) return false;
  // Only the frame's header is checked here; whether its images decode is tested on installing.
  uint8_t head[kFrameHeaderSize];
  if (!frame.ReadAt(head, sizeof head, 0) ||
      !ParseFrameHeader(head, sizeof head, frame.size(), &doc))
    return false;
  const uint32_t n = uint32_t(gbk.size());
  // Each number is split into bytes by shifts, low byte first, so the host's byte order plays no
  // part; n = 259 is stored as 3, 1, 0, 0.
  uint8_t header[kPackageHeaderSize] = {uint8_t(kPackageHeaderSize), 0,
                                        uint8_t(kPackageMagic & 255), uint8_t(kPackageMagic >> 8),
                                        0, 0, 0, 0,
                                        uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  base::AtomicFile out(packagePath);
  // Commit comes last in the chain, so a failed write or copy ends it before the package is put in
  // place.
  return out.Write(header, sizeof header) && out.Write(gbk.data(), gbk.size()) &&
         copyRange(frame, 0, frame.size(), &out) && out.Commit();
}

bool PlanFrameInstall(const std::string& packagePath, const std::string& frameFolder,
                      std::string* destination, std::string* error) {
  Plan p;
  ReadOnlyFile file(packagePath);
  if (!plan(file, packagePath, frameFolder, &p, error)) return false;
  if (destination) *destination = p.destination;
  return true;
}

bool InstallFramePackage(const std::string& packagePath, std::string* installedPath,
                         const std::string& frameFolder, std::string* error) {
  Plan p;
  ReadOnlyFile package(packagePath);
  if (!plan(package, packagePath, frameFolder, &p, error)) return false;
  std::vector<uint8_t> frame;
  if (!readValidFrame(package, p.package, &frame, error)) return false;
  base::AtomicFile out(p.resolved);
  if (!out.ok())
    return fail(error, "cannot create " + p.destination);
  // Writes the very buffer that readValidFrame checked, so a change to the package file in between
  // cannot slip in unchecked bytes.
  if (!out.Write(frame.data(), frame.size()) || !out.Commit())
    return fail(error, "cannot write " + p.destination);
  if (installedPath) *installedPath = p.destination;
  return true;
}

}  // namespace frames
