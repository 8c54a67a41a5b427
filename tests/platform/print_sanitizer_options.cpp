// Under the leak checker: GTK's print system talks to D-Bus and keeps its
// caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libcups.so\n";
}
