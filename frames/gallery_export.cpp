/*
 * Exports the frame library as a web gallery: packages and JPEG previews of the frames below the
 * root, in folders that mirror the category tree, and one page holding that tree.
 * ExportFrameGallery makes the output folder, lets writeCategories fill it, then puts
 * GalleryTreeRows between two optional include files and writes the page. Both passes walk the
 * same CategoryNode tree, and previews come from the cache passed in. Once the output folder
 * exists, the result depends on the page alone; failures of single folders, packages or previews
 * show just as lower counts in GalleryReport.
 */
#include "frames/gallery_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "frames/apply_frame.h"
#include "frames/frame_package.h"

namespace frames {
namespace {

constexpr const char* kTableOpen =
    "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\n";
constexpr const char* kTableClose = "</table>\n";
constexpr const char* kCharsetDeclaration = "<meta charset=\"utf-8\">\n";

std::string nodeRow(const std::string& lead, int n, const std::string& link,
                    const std::string& label) {
  const std::string fold = "fold" + std::to_string(n);
  return "<tr>\n" + lead + "\n<td style=\"CURSOR:hand\" language=\"JScript\" onMouseUp=\"diropenswitch(" +
         fold + ");\">\n\r<a href=\"" + link + "\" target=\"openfold\"><img border=\"0\" src=\"image/foldc.gif\" id=\"" +
         fold + "\">" + label + "</a>\n\r</td>\n\r</tr>\n\r";
}

// The rows of node and its following siblings (from index i of its parent's
// children); counter numbers every node in the order its row is written.
void rows(const CategoryNode& node, int* counter, bool first, std::string* out) {
  // Copied before the recursion moves the counter, so the ids in this row and its hidden content
  // row agree. A root with children A and B, where A has a child C, gets root 0, A 1, C 2, B 3.
  const int n = *counter;
  // Only the call for the root passes first as true, which leaves dir empty.
  const std::string link =
      "gallery.php?dir=" + (first ? std::string() : PercentEncode(node.label)) + "&startidx=0";
  const std::string label = HtmlEscape(node.label);
  if (!node.children.empty()) {
    const std::string content = "content" + std::to_string(n), expand = "expand" + std::to_string(n);
    const std::string lead = "<td style=\"CURSOR:hand\" language=\"JScript\" onMouseUp=\"expandswitch(" +
                             content + "," + expand + ");\"><img src=\"image/add.gif\" id=\"" + expand +
                             "\"></td>\n\r";
    *out += nodeRow(lead, n, link, label);
    *out += "<tr><td width=\"12\"></td><td id=\"" + content + "\" style=\"DISPLAY:none\">\n\r";
    *out += kTableOpen;
    for (const auto& child : node.children) {
      ++*counter;
      rows(*child, counter, false, out);
    }
    *out += kTableClose;
    *out += "</td></tr>\n";
  } else {
    *out += nodeRow("<td width=\"12\"></td>\n\r", n, link, label);
  }
}

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

bool makeFolder(const std::string& path) {
  // An existing folder counts as success, so exporting again into the same target works.
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// Packages and previews of every category below the root.
void writeCategories(const CategoryNode& root, const std::string& frameOut, PreviewCache& cache,
                     GalleryReport* r) {
  for (const CategoryNode* node : DepthFirst(root)) {
    // Frames lying directly in the root folder are not exported.
    if (node->isRoot()) continue;
    const std::string folder = frameOut + RelativeFolder(*node);
    if (!makeFolder(folder)) continue;  // its descendants fail the same way
    ++r->categories;
    const std::string category = CategoryString(*node);
    // Own frames only: ListFrames would export a frame again for each category above it.
    for (const FrameEntry& f : ListOwnFrames(*node, cache)) {
      std::string dir, name;
      base::SplitPath(f.path, &dir, &name);
      // FrameFilesIn lists only names ending in ".sfm", so cutting four characters leaves the
      // stem: "hearts.sfm" gives "hearts".
      const std::string base = folder + "/" + name.substr(0, name.size() - 4);
      if (WriteFramePackage(f.path, base + ".sfd", category)) ++r->packages;
      if (WriteRasterAsJpeg(f.preview.get(), base + ".jpg")) ++r->previews;
    }
  }
}

}  // namespace

std::string DefaultGalleryFolder() { return base::DataFolder() + "/frame code"; }

std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // One pass over the input characters, so an ampersand added by a replacement is not escaped a
    // second time.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // unsigned char keeps bytes from 0x80 up positive, as the table lookups below need; 0xE6 becomes
  // "%E6" through indexes 14 and 6.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string GalleryTreeRows(const CategoryNode& root) {
  std::string out;
  int counter = 0;
  rows(root, &counter, true, &out);
  return out;
}

bool ExportFrameGallery(const CategoryNode& root, const std::string& target, PreviewCache& cache,
                        GalleryReport* report, std::string* error) {
  GalleryReport r;
  // Cleared first, so the early returns below leave zero counts.
  if (report) *report = r;
  if (root.children.empty()) return true;
  if (!base::MakeFolders(target + "/frame")) {
    if (error) *error = "cannot create " + target + "/frame";
    return false;
  }
  writeCategories(root, target + "/frame", cache, &r);
  std::string prev, after;
  // A missing prev.inc is replaced by the charset declaration, since the labels are UTF-8; a
  // missing after.inc leaves after empty.
  if (!readFile(target + "/prev.inc", &prev)) prev = kCharsetDeclaration;
  readFile(target + "/after.inc", &after);
  const std::string page = prev + kTableOpen + GalleryTreeRows(root) + kTableClose + after;
  base::AtomicFile out(target + "/lumentagallery.php");
  r.page = out.Write(page.data(), page.size()) && out.Commit();
  if (report) *report = r;
  if (!r.page && error) *error = "cannot write " + target + "/lumentagallery.php";
  return r.page;
}

}  // namespace frames
