// The settings files as the program reads them at start-up, from arbitrary
// bytes: the first byte picks the file (BRIVEL.INI, KELDRA.SYS, MRUSYS.DAT
// or color04.pal), the rest is its content. Everything is loaded, stored
// again and loaded once more, which must give the same values.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/options.h"
#include "base/paths.h"
#include "base/recent_files.h"
#include "base/settings_file.h"
#include "base/text_font.h"
#include "canvas/colours.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"BRIVEL.INI", "KELDRA.SYS", "MRUSYS.DAT", "color04.pal"};

// XDG_CONFIG_HOME of this process: a scratch folder removed at exit.
struct ScratchConfig {
  ScratchConfig() {
    root = (fs::temp_directory_path() / "lumenta-fuzz-XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  }
  ~ScratchConfig() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string root;
};

struct Loaded {
  base::Options options;
  std::string font;
  uint32_t foreground, background;
  canvas::CustomColours custom;
  std::vector<base::RecentFile> recent;
  base::Rect window;
};

Loaded LoadAll() {
  Loaded l;
  base::LoadOptions();
  base::LoadFont();
  canvas::LoadColours();
  canvas::LoadCustomColours();
  base::LoadRecentFiles();
  l.options = base::CurrentOptions();
  l.font = base::GetFontName();
  l.foreground = canvas::GetForeground();
  l.background = canvas::GetBackground();
  l.custom = canvas::CurrentCustomColours();
  l.recent = base::RecentFiles();
  base::LoadWindowRect(&l.window);
  return l;
}

bool Same(const Loaded& a, const Loaded& b) {
  return a.options.workingDir == b.options.workingDir && a.options.soundOn == b.options.soundOn &&
         a.font == b.font && a.foreground == b.foreground && a.background == b.background &&
         a.custom == b.custom && a.window == b.window && a.recent.size() == b.recent.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchConfig config;
  if (size == 0) return 0;
  const fs::path folder = base::ConfigFolder();
  for (const char* f : kFiles) fs::remove(folder / f);
  std::ofstream(folder / kFiles[data[0] % 4], std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), long(size - 1));
  const Loaded first = LoadAll();
  base::SaveOptions();
  base::SaveFont();
  canvas::SaveColours();
  canvas::SaveCustomColours();
  base::SaveRecentFiles();
  base::StoreWindowRect(first.window);
  if (!Same(first, LoadAll())) std::abort();
  return 0;
}
