// Button skins in their looks: message-box and dialog buttons, the wall
// panel, the toolbar, the colour-adjustment group and the print preview.
#include "assets/gen/skin_parts.h"
#include "assets/gen/skin_set.h"

namespace assets {

namespace {

void AddText(SkinSet* s, const std::string& normal, const std::string& other, Look otherLook,
             int w, int h, const std::string& label, double px) {
  s->Add("res/tools/" + normal + ".img", w, h,
         [label, px](Canvas& c) { TextButton(c, Look::kNormal, label, px); });
  s->Add("res/tools/" + other + ".img", w, h,
         [label, px, otherLook](Canvas& c) { TextButton(c, otherLook, label, px); });
}

void AddIcon(SkinSet* s, const std::string& normal, const std::string& other, Look otherLook,
             int w, int h, Icon icon, double size, const std::string& label = "") {
  s->Add("res/tools/" + normal + ".img", w, h,
         [=](Canvas& c) { IconButton(c, Look::kNormal, icon, size, label); });
  if (!other.empty())
    s->Add("res/tools/" + other + ".img", w, h,
           [=](Canvas& c) { IconButton(c, otherLook, icon, size, label); });
}

}  // namespace

void AddButtonSkins(SkinSet* s) {
  const Look kP = Look::kPressed, kH = Look::kHover;
  // Message box and dialog buttons, 54 x 28.
  AddText(s, "msgyes", "msgyesd", kP, 54, 28, "确定", 13);
  AddText(s, "msgno", "msgnod", kP, 54, 28, "放弃", 13);
  AddText(s, "msgc", "msgcd", kP, 54, 28, "取消", 13);
  AddText(s, "msgnext", "msgnextd", kP, 54, 28, "下一条", 13);
  // Photo-wall panel buttons, 48 x 50, hover looks.
  AddIcon(s, "panelok", "paneloks", kH, 48, 50, Icon::kCheck, 22, "桌面");
  AddIcon(s, "panelc", "panelcs", kH, 48, 50, Icon::kCross, 22, "退出");
  AddIcon(s, "panelsav", "panesavs", kH, 48, 50, Icon::kSave, 22, "保存");
  AddIcon(s, "panelld", "panellds", kH, 48, 50, Icon::kPicture, 22, "背景");
  // Toolbar, 44 x 44, pressed looks.
  AddIcon(s, "openimg", "openimgd", kP, 44, 44, Icon::kOpen, 26);
  AddIcon(s, "floppy", "floppyo", kP, 44, 44, Icon::kSave, 26);
  AddIcon(s, "email", "emaild", kP, 44, 44, Icon::kMail, 26);
  AddIcon(s, "printer", "printerd", kP, 44, 44, Icon::kPrinter, 26);
  AddIcon(s, "scanner", "scanners", kP, 44, 44, Icon::kScanner, 26);
  AddIcon(s, "ptwall", "ptwalls", kP, 44, 44, Icon::kToWall, 26);
  AddIcon(s, "gtwall", "gtwalls", kP, 44, 44, Icon::kWall, 26);
  // Colour-adjustment group, 25 x 25, hover looks.
  AddIcon(s, "brtctr", "brtctrs", kH, 25, 25, Icon::kSun, 17);
  AddIcon(s, "clrbal", "clrbals", kH, 25, 25, Icon::kColours, 19);
  AddIcon(s, "hue", "hues", kH, 25, 25, Icon::kHue, 18);
  AddIcon(s, "aboutb", "", kH, 25, 25, Icon::kInfo, 17);
  // Effect parameter buttons of the framing panel.
  AddIcon(s, "param", "params", kH, 24, 20, Icon::kGear, 14);
  // Print preview.
  AddText(s, "hdprint", "hdprintd", kP, 120, 23, "打印", 13);
  AddText(s, "prnprp", "prnprpd", kP, 120, 23, "打印设置", 13);
  AddText(s, "back", "backd", kP, 140, 23, "返回", 13);
}

}  // namespace assets
