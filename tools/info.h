// `lumenta-tool info FILE`: each file family registers a describer for its
// endings; the describer prints one JSON document on stdout.
#pragma once

#include <string>

namespace tool {

struct InfoHandler {
  const char* endings;  // lower-case endings separated by spaces: ".sfm .sfd"
  int (*describe)(const std::string& path);  // exit status as for commands
};

struct InfoRegistrar {
  explicit InfoRegistrar(const InfoHandler& h);
};

// Escapes a string for a JSON string literal (UTF-8 passes through).
std::string JsonEscape(const std::string& s);

}  // namespace tool
