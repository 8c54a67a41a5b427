// The program's entry: the shell runs start-up, the loop and shutdown.
#include "shell/app/entry.h"

#include "shell/program.h"

int LumentaMain(int argc, char** argv) { return shell::RunProgram(argc, argv); }
