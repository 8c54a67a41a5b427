// The category tree of the frame library: one node per folder below the frame
// folder, the root standing for the frame folder itself. Folders are listed by
// name (byte order), so the tree and the gallery numbering are the same on
// every run.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace frames {

struct CategoryNode {
  std::string path;   // the folder on disk; for the root the frame folder
  std::string name;   // the folder's own name as stored on disk (empty for the root)
  std::string label;  // shown text, UTF-8: the name, or string 1047 for the root
  bool expanded = true;
  CategoryNode* parent = nullptr;
  std::vector<std::unique_ptr<CategoryNode>> children;

  bool isRoot() const { return parent == nullptr; }
};

// The tree of frameFolder. A folder that cannot be read yields a root without
// children. Symbolic links to folders are not followed (they could lead out of
// the frame folder or loop).
std::unique_ptr<CategoryNode> BuildCategoryTree(const std::string& frameFolder,
                                                const std::string& rootLabel);
// A folder name as shown: itself when it is UTF-8, else read as GBK (names
// unpacked from old archives), else with each bad byte as U+FFFD.
std::string FolderLabel(const std::string& name);
// The node, its descendants depth first (each node before its children).
std::vector<const CategoryNode*> DepthFirst(const CategoryNode& root);
// The category of a node as a package stores it, in UTF-8: "" for the root,
// "\" + label per level below it ("\浪漫风格", "\a\b").
std::string CategoryString(const CategoryNode& node);
// The node's folders below the root as stored on disk: "" for the root, "/a/b".
std::string RelativeFolder(const CategoryNode& node);

}  // namespace frames
