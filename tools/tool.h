// lumenta-tool subcommands register themselves here; each lives in its own
// cmd_<name>.cpp. Exit status: 0 success, 1 refused or failed (one clear line
// on stderr), 2 usage error.
#pragma once

#include <string>
#include <vector>

namespace tool {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

using Args = std::vector<std::string>;  // the words after the subcommand name

struct Command {
  const char* name;
  const char* usage;    // one line: arguments after the name
  const char* summary;  // one line: what it does
  int (*run)(const Args& args);
  const char* help = nullptr;  // the options with their defaults, for `COMMAND --help`
};

struct Registrar {
  explicit Registrar(const Command& c);
};

const std::vector<Command>& Commands();

// Prints "lumenta-tool: <message>" on stderr and returns kFailed.
int Fail(const std::string& message);
// Prints the usage line of the command on stderr and returns kUsage.
int UsageError(const char* name, const std::string& message);

}  // namespace tool
