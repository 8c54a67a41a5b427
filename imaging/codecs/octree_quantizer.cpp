/*
 * Reduces a raster to a small palette and maps its pixels onto it. Add sends each colour down a
 * tree that branches on one bit of R, G and B per level, merges the deepest nodes whenever there
 * are too many leaves, and averages each leaf into a palette entry. Dither then looks colours up
 * through Index and spreads the rounding error to the neighbours. Nodes name each other by
 * position in nodes_, and merged ones are reused through free_. Add has to come before Dither,
 * which refuses an empty palette.
 */
#include "imaging/codecs/octree_quantizer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace codecs {

// Scans every index, so the cost grows with the picture. With a palette of 16 entries, a single
// index of 16 fails it.
bool IndexedImage::Valid() const {
  if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256 ||
      indices.size() != static_cast<size_t>(width) * height)
    return false;
  for (uint8_t i : indices)
    if (i >= palette.size()) return false;
  return true;
}

// A depth of at least 1 keeps the root from starting as a leaf. The root must be node 0, because
// every walk starts there; the nine list heads cover levels 0 to 8.
OctreeQuantizer::OctreeQuantizer(int maxColours, int depth)
    : maxColours_(std::clamp(maxColours, 2, 256)), depth_(std::clamp(depth, 1, 8)),
      reducible_(9, -1) {
  NewNode(0);  // root
}

// A node at full depth is a leaf at once; any other joins its level's list, where Reduce finds it.
// A reused slot is reset first, as it still holds the sums and links of its former life.
int32_t OctreeQuantizer::NewNode(int level) {
  int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
    nodes_[id] = Node();
  } else {
    id = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
  }
  if (level == depth_) {
    nodes_[id].leaf = true;
    ++leafCount_;
  } else {
    nodes_[id].nextReducible = reducible_[level];
    reducible_[level] = id;
  }
  return id;
}

int32_t OctreeQuantizer::Insert(int r, int g, int b) {
  int32_t n = 0;
  // The walk ends early at a merged node, so later colours below it are added to its average
  // instead of growing new branches.
  for (int level = 0; !nodes_[n].leaf; ++level) {
    const int shift = 7 - level;
    // One bit of each channel picks the child. For R 200, G 100, B 50 the top bits 1, 0, 0 give
    // child 4, and the next bits 1, 1, 0 give child 6.
    const int i = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
    int32_t c = nodes_[n].child[i];
    if (c < 0) {
      c = NewNode(level + 1);  // may move nodes_: index again below
      nodes_[n].child[i] = c;
    }
    n = c;
  }
  Node& leaf = nodes_[n];
  leaf.sumR += r;
  leaf.sumG += g;
  leaf.sumB += b;
  ++leaf.count;
  return n;
}

// Turns one inner node of the deepest populated level into a leaf. With no inner nodes below that
// level, its children are all leaves, so adding up their sums loses no pixels.
void OctreeQuantizer::Reduce() {
  int level = depth_ - 1;
  while (level > 0 && reducible_[level] < 0) --level;
  const int32_t n = reducible_[level];
  if (n < 0) return;
  reducible_[level] = nodes_[n].nextReducible;
  int children = 0;
  for (int32_t& c : nodes_[n].child) {
    if (c < 0) continue;
    Node& k = nodes_[c];
    nodes_[n].sumR += k.sumR;
    nodes_[n].sumG += k.sumG;
    nodes_[n].sumB += k.sumB;
    nodes_[n].count += k.count;
    free_.push_back(c);
    c = -1;
    ++children;
  }
  nodes_[n].leaf = true;
  // The children go and their parent becomes a leaf: five children lower the count by 4. A single
  // child lowers it by nothing, so Add repeats the call until the limit is met.
  leafCount_ -= children - 1;
  ++reductions_;
}

void OctreeQuantizer::Add(const imaging::Raster* r) {
  if (!r) return;
  const int bpp = r->bytesPerPixel();
  for (int y = 0; y < r->height; ++y) {
    const uint8_t* p = r->row(y);
    uint32_t last = UINT32_MAX;
    int32_t lastLeaf = -1;
    uint64_t lastReductions = reductions_;
    for (int x = 0; x < r->width; ++x, p += bpp) {
      const uint32_t c = p[0] | (p[1] << 8) | (p[2] << 16);
      if (c == last && lastReductions == reductions_) {  // runs of one colour
        Node& leaf = nodes_[lastLeaf];
        leaf.sumR += p[2];
        leaf.sumG += p[1];
        leaf.sumB += p[0];
        ++leaf.count;
        continue;
      }
      lastLeaf = Insert(p[2], p[1], p[0]);
      while (leafCount_ > maxColours_) Reduce();
      last = c;
      lastReductions = reductions_;
    }
  }
  BuildPalette();
}

// Walks the tree depth first and numbers the leaves in the order met. Adding half the count rounds
// the average to nearest: a sum of 11 over 2 pixels gives 6.
void OctreeQuantizer::BuildPalette() {
  palette_.clear();
  std::vector<int32_t> stack{0};
  while (!stack.empty()) {
    const int32_t n = stack.back();
    stack.pop_back();
    Node& node = nodes_[n];
    if (node.leaf) {
      if (node.count == 0) continue;
      const uint32_t half = node.count / 2;
      const uint32_t r = (node.sumR + half) / node.count, g = (node.sumG + half) / node.count,
                     b = (node.sumB + half) / node.count;
      node.paletteIndex = static_cast<int16_t>(palette_.size());
      palette_.push_back(r | (g << 8) | (b << 16));
      continue;
    }
    // Pushed in reverse so that child 0 is popped first.
    for (int i = 7; i >= 0; --i)
      if (node.child[i] >= 0) stack.push_back(node.child[i]);
  }
  // Cached answers are positions in the old palette and would be wrong for the new one.
  nearestCache_.assign(32 * 32 * 32, -1);
}

// Answers for a whole 8 x 8 x 8 cell by measuring from its centre, so colours in one cell share a
// result that may not be the exact nearest. A red of 203 is measured as 204. Green differences
// weigh most, blue least, and the first of equal distances wins.
int OctreeQuantizer::Nearest(int b, int g, int r) {
  int16_t& cached = nearestCache_[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)];
  if (cached >= 0) return cached;
  int best = 0, bestDist = INT_MAX;
  const int cr = (r & ~7) | 4, cg = (g & ~7) | 4, cb = (b & ~7) | 4;  // centre of the cell
  for (size_t i = 0; i < palette_.size(); ++i) {
    const int dr = int(palette_[i] & 255) - cr, dg = int((palette_[i] >> 8) & 255) - cg,
              db = int((palette_[i] >> 16) & 255) - cb;
    const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  cached = static_cast<int16_t>(best);
  return best;
}

int OctreeQuantizer::Index(int b, int g, int r) {
  if (palette_.empty()) return 0;
  int32_t n = 0;
  for (int level = 0; !nodes_[n].leaf; ++level) {
    const int shift = 7 - level;
    const int i = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
    n = nodes_[n].child[i];
    // Dithered values need not occur in the picture, so a branch can be missing here.
    if (n < 0) return Nearest(b, g, r);
  }
  return nodes_[n].paletteIndex >= 0 ? nodes_[n].paletteIndex : Nearest(b, g, r);
}

CodecStatus OctreeQuantizer::Dither(imaging::Raster* r, bool writeBack, IndexedImage* out,
                                    const CodecJob& job) {
  if (!r || !out || palette_.empty()) return CodecStatus::BadArgument;
  const int w = r->width, h = r->height, bpp = r->bytesPerPixel();
  out->width = w;
  out->height = h;
  out->palette = palette_;
  out->indices.assign(static_cast<size_t>(w) * h, 0);
  // Errors of this row and the next, three channels, one guard cell each side.
  std::vector<int> cur((w + 2) * 3, 0), next((w + 2) * 3, 0);
  ProgressMeter meter(job, h);
  for (int y = 0; y < h; ++y) {
    if (!meter.Step(y)) return CodecStatus::Stopped;
    std::fill(next.begin(), next.end(), 0);
    uint8_t* p = r->row(y);
    uint8_t* idx = &out->indices[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x, p += bpp) {
      // The guard cell shifts pixel x to cell x + 1, so the first pixel's below-left share and the
      // last pixel's right-hand shares land inside the arrays and are dropped.
      int* e = &cur[(x + 1) * 3];
      int v[3];
      // Errors are kept in sixteenths: 24 adds 2 to the channel. The error passed on is measured
      // from the clamped value.
      for (int c = 0; c < 3; ++c) v[c] = std::clamp(p[c] + (e[c] + 8) / 16, 0, 255);
      const int i = Index(v[0], v[1], v[2]);
      idx[x] = static_cast<uint8_t>(i);
      const uint32_t q = palette_[i];
      const int chosen[3] = {int((q >> 16) & 255), int((q >> 8) & 255), int(q & 255)};
      for (int c = 0; c < 3; ++c) {
        const int err = v[c] - chosen[c];
        // The weights 7, 3, 5 and 1 add up to 16, so the whole error is handed on: an error of 10
        // becomes 70, 30, 50 and 10 sixteenths.
        e[3 + c] += err * 7;                    // right
        next[x * 3 + c] += err * 3;             // below left
        next[(x + 1) * 3 + c] += err * 5;       // below
        next[(x + 2) * 3 + c] += err;           // below right
        if (writeBack) p[c] = static_cast<uint8_t>(chosen[c]);
      }
    }
    std::swap(cur, next);
  }
  meter.Finish();
  return CodecStatus::Ok;
}

CodecStatus QuantizeRaster(const imaging::Raster* r, IndexedImage* out, const CodecJob& job) {
  if (!r || !out) return CodecStatus::BadArgument;
  OctreeQuantizer q(256, 8);
  q.Add(r);
  // The const_cast holds because writeBack is false, and Dither then only reads the raster.
  return q.Dither(const_cast<imaging::Raster*>(r), false, out, job);
}

}  // namespace codecs
