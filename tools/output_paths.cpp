#include "tools/output_paths.h"

#include <filesystem>
#include <set>

#include "base/paths.h"

namespace tool {
namespace {

std::string stemOf(const std::string& photo) {
  std::string folder, name;
  base::SplitPath(photo, &folder, &name);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The first of "stem.ext", "stem-2.ext", "stem-3.ext" ... not yet taken.
std::string freeName(const std::string& stem, const std::string& ext, std::set<std::string>* taken) {
  std::string name = stem + "." + ext;
  for (int n = 2; !taken->insert(name).second; ++n) name = stem + "-" + std::to_string(n) + "." + ext;
  return name;
}

}  // namespace

std::string PlanOutputs(const OutputRequest& r, OutputPlan* plan) {
  *plan = OutputPlan{};
  std::error_code ec;
  plan->folder = (!r.out.empty() && r.out.back() == '/') || std::filesystem::is_directory(r.out, ec);
  if (!plan->folder) {
    if (r.photos.size() > 1)
      return "-o " + r.out + " names one file; for several photos give a folder "
             "(an existing one, or a name ending in /)";
    if (!r.type.empty()) return "--type is for a folder of outputs; the ending of " + r.out + " chooses the type";
    plan->outputs.push_back(r.out);
  } else {
    if (r.photos.empty()) return "without a photo -o names the output file, not a folder";
    const std::string ext = r.type.empty() ? "png" : r.type;
    std::set<std::string> taken;
    for (const std::string& photo : r.photos) {
      const std::string stem = stemOf(photo);
      const std::string name = freeName(stem, ext, &taken);
      plan->outputs.push_back(base::JoinPath(r.out, name));
      if (name != stem + "." + ext) plan->renamed.push_back(photo + ": written as " + plan->outputs.back());
    }
  }
  return "";
}

std::string ExistingOutputs(const OutputPlan& plan) {
  std::error_code ec;
  std::string existing;
  for (const std::string& o : plan.outputs)
    if (std::filesystem::exists(o, ec)) existing += (existing.empty() ? "" : ", ") + o;
  if (!existing.empty()) return "not replacing files that exist (give --overwrite to replace them): " + existing;
  return "";
}

}  // namespace tool
