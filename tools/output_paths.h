// Where `frame` writes: -o naming an existing folder, or ending in "/", is a
// folder for any number of photos; otherwise it is the one output file.
// Outputs never collide within a run, and an existing file is replaced only
// when asked to.
#pragma once

#include <string>
#include <vector>

namespace tool {

struct OutputRequest {
  std::vector<std::string> photos;
  std::string out;   // the -o value
  std::string type;  // ending (without dot) of the files written into a folder; "" for png
};

struct OutputPlan {
  bool folder = false;               // out is a folder (created when missing)
  std::vector<std::string> outputs;  // one per photo, or the one file without a photo
  std::vector<std::string> renamed;  // "PHOTO: written as OUTPUT" for each name moved aside
};

// Fills *plan, or returns the usage error.
std::string PlanOutputs(const OutputRequest& request, OutputPlan* plan);
// The refusal for outputs of the plan that exist already; "" when none does.
std::string ExistingOutputs(const OutputPlan& plan);

}  // namespace tool
