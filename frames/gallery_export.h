// The frame gallery: the whole frame library as material for a web site. Below
// the target folder T: T/frame/<category folders>/<name>.sfd (the frame's
// package) and <name>.jpg (its preview), and T/lumentagallery.php, the page
// with the collapsible category tree that links to the site's "gallery.php".
// The page is T/prev.inc, the tree's table and T/after.inc; every label is
// HTML-escaped in text and percent-encoded in the link. Without a prev.inc
// the page starts by declaring UTF-8, the labels' encoding.
#pragma once

#include <string>

#include "frames/category_tree.h"
#include "frames/frame_list.h"

namespace frames {

struct GalleryReport {
  int categories = 0;  // category folders written
  int packages = 0;
  int previews = 0;
  bool page = false;
};

// The default target: DataFolder() + "/frame code".
std::string DefaultGalleryFolder();

// Exports the tree into target, creating target and its "frame" sub-folder
// when missing. A library with only the root writes nothing. False (with the
// reason) when the folders or the page cannot be written; a category or frame
// that cannot be written is skipped.
bool ExportFrameGallery(const CategoryNode& root, const std::string& target, PreviewCache& cache,
                        GalleryReport* report = nullptr, std::string* error = nullptr);

// The rows of the tree's table (without the outer table opener and closer).
std::string GalleryTreeRows(const CategoryNode& root);
// Text for HTML: & < > " ' as character references.
std::string HtmlEscape(const std::string& text);
// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(const std::string& text);

}  // namespace frames
