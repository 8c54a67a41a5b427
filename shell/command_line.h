// The program's command line: the one file it was started with, either a
// frame package to install or a start file to open.
#pragma once

#include <cstdio>
#include <string>

namespace shell {

struct CommandLine {
  std::string startFile;    // a file to open once the editing screen exists
  std::string packagePath;  // a frame package (ending "sfd" in any case)
  std::string missingFile;  // the named file when it does not exist
};

// A quoted name wins: the text between the first two double quotes (none
// when the second is missing). Otherwise the first blank- or tab-separated
// token that is not a switch. A token beginning with "/" is a switch unless
// it holds a second "/" or names an existing file (absolute paths begin with
// "/" here). False when the named file does not exist.
bool ParseCommandLine(const std::string& line, CommandLine* out);

// The answer to "--help" or "--version" as the only argument: the text
// printed on out, and 0. -1 (nothing printed) for any other arguments.
int AnswerInformationRequest(int argc, char** argv, std::FILE* out);

// The process arguments as one line; an argument with blanks or tabs is
// quoted.
std::string JoinArguments(int argc, char** argv);

}  // namespace shell
