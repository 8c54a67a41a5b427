// Paging through the catalogue's grid of previews. Frames fill the grid
// column by column; the first shown frame always starts a column, and a page
// turn moves by whole grids, the last page standing flush with the end.
#pragma once

namespace frames {

constexpr int kCatalogueCell = 89;

struct CataloguePaging {
  int columns = 3;
  int rows = 4;
  int count = 0;  // frames in the list
  int first = 0;  // index of the first shown frame, a multiple of rows

  int perPage() const { return columns * rows; }
  // Columns the whole list needs (rounded up).
  int totalColumns() const { return rows > 0 ? (count + rows - 1) / rows : 0; }
  bool paged() const { return count > perPage(); }
  // The scroll range in pixels: hidden columns times the cell width.
  int scrollRange() const { return paged() ? (totalColumns() - columns) * kCatalogueCell : 0; }
  int scrollValue() const { return first / rows * kCatalogueCell; }
  // The list changed: back to the first page.
  void Reset(int newCount) {
    count = newCount;
    first = 0;
  }
  void Previous() { first = first > perPage() ? first - perPage() : 0; }
  void Next() {
    const int k = first / rows, t = totalColumns();
    if (k < t - 2 * columns) first = rows * (k + columns);
    else if (k < t - columns) first = rows * (t - columns);
  }
  bool atStart() const { return first == 0; }
  bool atEnd() const { return first / rows >= totalColumns() - columns; }
};

}  // namespace frames
