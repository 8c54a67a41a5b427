// The table of skin images: relative path, size and drawing function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/gen/canvas.h"

namespace assets {

struct SkinEntry {
  std::string path;  // relative to the resource folder, '/' separated
  int width;
  int height;
  std::function<void(Canvas&)> draw;
};

class SkinSet {
 public:
  void Add(std::string path, int width, int height, std::function<void(Canvas&)> draw) {
    entries_.push_back({std::move(path), width, height, std::move(draw)});
  }
  const std::vector<SkinEntry>& entries() const { return entries_; }

 private:
  std::vector<SkinEntry> entries_;
};

void AddToolSkins(SkinSet* s);    // res/tools (calls AddButtonSkins)
void AddButtonSkins(SkinSet* s);  // res/tools buttons in their looks
void AddAlbumSkins(SkinSet* s);   // res/album
SkinSet AllSkins();

}  // namespace assets
