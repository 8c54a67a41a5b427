// Entry point of the lumenta program.
#include "shell/app/entry.h"

int main(int argc, char** argv) { return LumentaMain(argc, argv); }
