/*
 * Turns a folder on disk into a tree of categories and derives labels, orderings and path strings
 * from it. The scan fills each node before its parent takes ownership, and the plain parent
 * pointers let the string functions climb back to the root. Each node keeps the name as stored on
 * disk next to a label fit for display.
 */
#include "frames/category_tree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/gbk.h"

namespace frames {
namespace {

// The sub-folders of folder, sorted; symbolic links are left out.
std::vector<std::string> subFolders(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // lstat does not follow links, so a link back to a parent folder cannot make the scan run in
    // circles.
    if (lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      names.push_back(name);
  }
  closedir(dir);
  // readdir gives no fixed order; sorting by bytes keeps the tree the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

void scan(CategoryNode* node, int depth) {
  if (depth > 64) return;  // deeper trees are no category layout
  for (const std::string& name : subFolders(node->path)) {
    auto child = std::make_unique<CategoryNode>();
    child->path = node->path + "/" + name;
    child->name = name;
    child->label = FolderLabel(name);
    // Stays valid while the children vector grows, because the nodes live on the heap and only
    // their owning pointers move.
    child->parent = node;
    scan(child.get(), depth + 1);
    node->children.push_back(std::move(child));
  }
}

// n is the number of continuation bytes the lead byte announces. For E4 BD A0, n is 2, both
// followers match the 10xxxxxx pattern and i moves on by 3. A sequence cut off by the end of the
// string fails.
bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

// UTF-8 is tested first so that names already in it are not run through the GBK conversion.
std::string FolderLabel(const std::string& name) {
  if (validUtf8(name)) return name;
  std::string utf8;
  if (base::GbkToUtf8(name, &utf8)) return utf8;
  std::string out;
  // The last resort keeps ASCII and puts one replacement character, U+FFFD, for each other byte.
  for (char c : name) out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
  return out;
}

std::unique_ptr<CategoryNode> BuildCategoryTree(const std::string& frameFolder,
                                                const std::string& rootLabel) {
  auto root = std::make_unique<CategoryNode>();
  root->path = frameFolder;
  while (root->path.size() > 1 && root->path.back() == '/') root->path.pop_back();
  root->label = rootLabel;
  scan(root.get(), 0);
  return root;
}

std::vector<const CategoryNode*> DepthFirst(const CategoryNode& root) {
  std::vector<const CategoryNode*> out;
  std::vector<const CategoryNode*> todo{&root};
  while (!todo.empty()) {
    const CategoryNode* n = todo.back();
    todo.pop_back();
    out.push_back(n);
    // Pushed in reverse so that the first child is popped first. A root with children B and C,
    // where B holds D, comes out as root, B, D, C.
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) todo.push_back(it->get());
  }
  return out;
}

// The root adds nothing, so a nested category reads "\A\B", with the leading separator and built
// from labels.
std::string CategoryString(const CategoryNode& node) {
  return node.isRoot() ? std::string() : CategoryString(*node.parent) + "\\" + node.label;
}

// Uses the names on disk rather than the labels, so appending the result to the root's path gives
// the node's own path.
std::string RelativeFolder(const CategoryNode& node) {
  return node.isRoot() ? std::string() : RelativeFolder(*node.parent) + "/" + node.name;
}

}  // namespace frames
