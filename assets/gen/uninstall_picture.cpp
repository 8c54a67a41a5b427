/*
 * Paints the uninstaller's picture and the logo at two icon sizes, and saves them as PNG files in
 * one folder. The folder is created first, and the first failure ends the run with false, leaving
 * files already saved in place.
 */
#include "assets/gen/uninstall_picture.h"

#include "assets/gen/canvas.h"
#include "assets/gen/logo.h"
#include "assets/gen/style.h"
#include "base/paths.h"

namespace assets {

using namespace style;

namespace {

// The bottom band holds the buttons at (w - 150, h - 30) and (w - 80, h - 30).
constexpr double kBand = 40;

void UninstallPicture(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_rectangle(cr, 0, 0, w, h - kBand);
  SetVerticalGradient(cr, 0, h - kBand, kCream, kIvory);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h - kBand, w, kBand);
  SetVerticalGradient(cr, h - kBand, h, kPaper, kPaperDark);
  cairo_fill(cr);
  SetColour(cr, kGold);
  cairo_rectangle(cr, 0, h - kBand, w, 1);
  cairo_fill(cr);
  // A pale line right under the gold one makes the band's edge look raised.
  SetColour(cr, kCream, 0.8);
  cairo_rectangle(cr, 0, h - kBand + 1, w, 1);
  cairo_fill(cr);

  DrawLogo(cr, 10, 22, 100);

  TextStyle t;
  t.align = Align::kLeft;
  t.pixelSize = 15;
  t.bold = true;
  t.serif = true;
  t.colour = kWalnutDark;
  // Text starts 14 pixels right of the logo, which ends at x 110, and the width leaves 10 pixels
  // free on the right.
  DrawText(cr, "要从这台电脑上\n删除 Lumenta 吗？", 124, 20, w - 134, 48, t);
  SetColour(cr, kGold);
  cairo_rectangle(cr, 124, 74, 56, 2);
  cairo_fill(cr);
  t.pixelSize = 12;
  t.bold = false;
  t.serif = false;
  t.colour = kWalnut;
  DrawText(cr, "程序文件将被删除。\n你的设置、相框库\n和照片墙都会保留。", 124, 82, w - 134, 54, t);
  t.pixelSize = 13;
  t.bold = true;
  t.serif = true;
  t.colour = kWalnutLight;
  // The box ends at x 104 and must stay left of the first button at w - 150.
  DrawText(cr, "Lumenta", 14, h - kBand + 1, 90, kBand - 1, t);
}

}  // namespace

bool WriteUninstallerPictures(const std::string& folder) {
  if (!base::MakeFolders(folder)) return false;
  Canvas picture(kUninstallWidth, kUninstallHeight);
  UninstallPicture(picture);
  if (!picture.SavePng(base::JoinPath(folder, "uninstall.png"))) return false;
  for (int size : {16, 48}) {
    Canvas icon(size, size);
    DrawLogo(icon.cr(), 0, 0, size);
    if (!icon.SavePng(base::JoinPath(folder, "icon" + std::to_string(size) + ".png"))) return false;
  }
  return true;
}

}  // namespace assets
