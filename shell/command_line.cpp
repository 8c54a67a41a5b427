/*
 * Turns the process arguments into the one file to install or open. JoinArguments builds a line
 * whose quoting keeps a name with blanks whole, and ParseCommandLine picks the name out of such a
 * line and files it as package, start file or missing file. AnswerInformationRequest works on the
 * raw arguments instead.
 */
#include "shell/command_line.h"

#include "base/paths.h"

#ifndef LUMENTA_VERSION
#define LUMENTA_VERSION "0.0.0"
#endif

namespace shell {

namespace {

// "/s" is a switch; "/tmp/x.sfm" or an existing "/x.sfm" is a path.
bool IsSwitch(const std::string& token) {
  return token[0] == '/' && token.find('/', 1) == std::string::npos && !base::FileExists(token);
}

std::string NameFromLine(const std::string& line) {
  size_t q = line.find('"');
  if (q != std::string::npos) {
    size_t end = line.find('"', q + 1);
    // An unclosed quote yields no name, which ParseCommandLine treats as a start without a file,
    // not as an error.
    if (end == std::string::npos) return std::string();
    return line.substr(q + 1, end - q - 1);
  }
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Reached with only blanks left; stopping here also guarantees that IsSwitch, which reads
    // token[0], never gets an empty token.
    if (start == i) break;
    std::string token = line.substr(start, i - start);
    if (!IsSwitch(token)) return token;
  }
  return std::string();
}

bool EndsWithSfd(const std::string& name) {
  return name.size() >= 3 && base::Lower(name.substr(name.size() - 3)) == "sfd";
}

}  // namespace

bool ParseCommandLine(const std::string& line, CommandLine* out) {
  *out = CommandLine{};
  std::string name = NameFromLine(line);
  if (name.empty()) return true;
  // The missing name is reported in its own field, and the other two stay empty.
  if (!base::FileExists(name)) {
    out->missingFile = name;
    return false;
  }
  if (EndsWithSfd(name))
    out->packagePath = name;  // kept as given: names are case-sensitive here
  else
    out->startFile = name;
  return true;
}

int AnswerInformationRequest(int argc, char** argv, std::FILE* out) {
  if (argc != 2) return -1;
  const std::string a = argv[1];
  if (a == "--version") {
    std::fprintf(out, "lumenta %s\n", LUMENTA_VERSION);
    return 0;
  }
  if (a != "--help" && a != "-h") return -1;
  std::fprintf(out,
               "usage: lumenta [FILE]\n\n"
               "Opens the editing screen. FILE may be a layered picture (.tvd), a frame (.sfm),\n"
               "a frame package (.sfd, installed into the frame library) or a photo.\n\n"
               "  --help     this text\n"
               "  --version  the program version\n\n"
               "Batch framing, conversion and inspection: lumenta-tool --help\n");
  return 0;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!line.empty()) line += ' ';
    // Example: the arguments /s and my pic.tvd join to /s "my pic.tvd", from which NameFromLine
    // takes my pic.tvd.
    if (arg.find_first_of(" \t") != std::string::npos)
      line += '"' + arg + '"';
    else
      line += arg;
  }
  return line;
}

}  // namespace shell
