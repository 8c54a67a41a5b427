// Start-up placeholder: the main window arrives with the application shell.
#include "shell/app/entry.h"

#include <cstdio>

int LumentaMain(int, char**) {
  std::printf("Lumenta %s: the main window is not built yet.\n", LUMENTA_VERSION);
  return 0;
}
