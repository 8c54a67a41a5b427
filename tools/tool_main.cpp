// Entry point and subcommand dispatch of lumenta-tool.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "tools/tool.h"

#ifndef LUMENTA_VERSION
// Used only when the build does not define a version itself.
#define LUMENTA_VERSION "0.0.0"
#endif

namespace tool {

// Built on first use, because Registrar objects in other source files may run before this file's
// own statics. The order of registration is also the order in the help text.
static std::vector<Command>& registry() {
  static std::vector<Command> commands;
  return commands;
}

Registrar::Registrar(const Command& c) { registry().push_back(c); }
const std::vector<Command>& Commands() { return registry(); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumenta-tool: %s\n", message.c_str());
  return kFailed;
}

// The usage line comes from the registered command, so name must match its registered name;
// otherwise nothing is printed, though kUsage is still returned.
int UsageError(const char* name, const std::string& message) {
  for (const auto& c : Commands())
    if (std::strcmp(c.name, name) == 0)
      std::fprintf(stderr, "lumenta-tool %s: %s\nusage: lumenta-tool %s %s\n", name,
                   message.c_str(), c.name, c.usage);
  return kUsage;
}

}  // namespace tool

static void printHelp(FILE* out) {
  std::fprintf(out, "usage: lumenta-tool COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : tool::Commands())
    std::fprintf(out, "  %-8s %s\n           %s\n", c.name, c.usage, c.summary);
  std::fprintf(out, "\n  --help     this text\n  --version  the program version\n");
}

int main(int argc, char** argv) {
  if (argc < 2) {
    printHelp(stderr);
    return tool::kUsage;
  }
  std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    printHelp(stdout);
    return tool::kOk;
  }
  if (first == "--version") {
    std::printf("lumenta-tool %s\n", LUMENTA_VERSION);
    return tool::kOk;
  }
  for (const auto& c : tool::Commands()) {
    if (first == c.name) {
      tool::Args args(argv + 2, argv + argc);
      if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("usage: lumenta-tool %s %s\n%s\n", c.name, c.usage, c.summary);
        if (c.help) std::printf("\n%s", c.help);
        return tool::kOk;
      }
      // Out of memory or out of threads fails the command, not the process.
      try {
        return c.run(args);
      } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "lumenta-tool %s: not enough memory\n", c.name);
      } catch (const std::system_error& e) {
        std::fprintf(stderr, "lumenta-tool %s: cannot start a thread: %s\n", c.name, e.what());
      }
      return tool::kFailed;
    }
  }
  std::fprintf(stderr, "lumenta-tool: unknown command '%s' (try --help)\n", first.c_str());
  return tool::kUsage;
}
