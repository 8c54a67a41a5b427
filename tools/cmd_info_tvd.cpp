// lumenta-tool info for layered pictures (.tvd, .fft): header, group and
// every layer's persistent fields and image size as JSON.
#include <cstdio>
#include <string>

#include "picture/layered_file.h"
#include "tools/info.h"
#include "tools/tool.h"

namespace {

const char* kEffectNames[picture::kEffectSlots] = {"inner-shadow", "outer-shadow", "inner-glow",
                                                   "outer-glow", "reserved"};

void printEffects(const picture::EffectSet& set, const char* indent) {
  std::printf("[");
  bool first = true;
  for (int i = 0; i < picture::kLiveEffectKinds; ++i) {
    const auto k = picture::EffectKind(i);
    if (!set.on(k)) continue;
    const picture::LayerEffect& e = set.slot(k).params;
    std::printf(
        "%s\n%s  {\"effect\": \"%s\", \"blur\": %u, \"size\": %u, \"opacity\": %u, "
        "\"colour\": \"%06x\"",
        first ? "" : ",", indent, kEffectNames[i], picture::EffectBlur(k, e),
        picture::EffectSize(k, e), picture::EffectOpacity(k, e), picture::EffectColour(k, e));
    if (picture::IsShadow(k))
      std::printf(", \"angle\": %u, \"distance\": %u", e.shadow.angle, e.shadow.distance);
    std::printf("}");
    first = false;
  }
  std::printf("%s]", first ? "" : std::string("\n").append(indent).c_str());
}

int describe(const std::string& path) {
  picture::Picture p;
  if (!picture::ReadLayeredPicture(path, &p))
    return tool::Fail("not a readable layered picture: " + path);
  std::printf("{\n  \"format\": \"layered picture\",\n  \"width\": %d,\n  \"height\": %d,\n"
              "  \"layers\": %d,\n  \"panelScroll\": %d,\n",
              p.width, p.height, p.layerCount, p.panelScroll);
  std::printf("  \"group\": {\"x\": %d, \"y\": %d, \"opacity\": %d, \"flags\": %d, \"effects\": ",
              p.groupX, p.groupY, p.groupOpacity, p.groupEffects.flags);
  printEffects(p.groupEffects, "    ");
  std::printf("},\n  \"stack\": [");
  int n = 0;
  for (const picture::Layer* l = p.top; l; l = l->below, ++n) {
    const imaging::Raster* img = l->source ? l->source.get() : l->displayed.get();
    std::printf(
        "%s\n    {\"position\": %d, \"name\": \"%s\", \"kind\": %d, \"opacity\": %d, "
        "\"blendMode\": \"%s\", \"visible\": %s, \"x\": %d, \"y\": %d, \"angle\": %d, "
        "\"size\": %d, \"flags\": %d, ",
        n ? "," : "", n, tool::JsonEscape(l->name).c_str(), l->kind, l->opacity,
        l->blendMode < picture::kBlendModeCount ? picture::kBlendModeNames[l->blendMode] : "?",
        l->visible() ? "true" : "false", l->x, l->y, l->angle, l->size, l->effects.flags);
    if (img)
      std::printf("\"image\": {\"width\": %d, \"height\": %d, \"bitsPerPixel\": %d}, ", img->width,
                  img->height, img->bitsPerPixel);
    else
      std::printf("\"image\": null, ");
    std::printf("\"effects\": ");
    printEffects(l->effects, "      ");
    std::printf("}");
  }
  std::printf("\n  ]\n}\n");
  return tool::kOk;
}

tool::InfoRegistrar reg({".tvd .fft", describe});

}  // namespace
