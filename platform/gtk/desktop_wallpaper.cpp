// Wallpaper lookup through GSettings (and xfconf-query on Xfce), decoding
// through the codecs, scaling with the raster library.
#include "platform/gtk/desktop_wallpaper.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "base/paths.h"
#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"
#include "imaging/stretch.h"

namespace platform {
namespace {

enum class Desktop { Gnome, Mate, Cinnamon, Xfce };

// A GSettings string, "" when the schema or the key is not installed.
std::string SettingString(const char* schemaId, const char* key) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  // Looked up first because GSettings aborts the program when asked to open a schema that is not
  // installed. TRUE also searches the parent sources.
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
  if (!schema) return "";
  std::string value;
  // Reading a key the schema lacks would abort as well, and older desktops may not have every key
  // asked for here.
  if (g_settings_schema_has_key(schema, key)) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    GVariant* v = g_settings_get_value(settings, key);
    // A key of another type leaves value empty, since g_variant_get_string accepts only
    // string-like values.
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_STRING)) value = g_variant_get_string(v, nullptr);
    g_variant_unref(v);
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return value;
}

// A file URI or an absolute path to a local path; "" for anything else.
std::string LocalPath(const std::string& uriOrPath) {
  if (uriOrPath.empty()) return "";
  if (uriOrPath[0] == '/') return uriOrPath;
  // Gives null for a URI that is not a local file, such as an http one, and also undoes percent
  // escapes: %20 in the URI becomes a space in the path.
  gchar* path = g_filename_from_uri(uriOrPath.c_str(), nullptr, nullptr);
  std::string result = path ? path : "";
  g_free(path);
  return result;
}

// Offers both pictures, the one matching the colour scheme first, so the other serves when the
// preferred one is unset or gone. With "prefer-dark" the order is dark, light. Unset keys push
// empty strings, which WallpaperCandidates drops.
void AddGnome(std::vector<std::string>* out) {
  const char* schema = "org.gnome.desktop.background";
  bool dark = SettingString("org.gnome.desktop.interface", "color-scheme") == "prefer-dark";
  std::string light = SettingString(schema, "picture-uri");
  std::string darkUri = SettingString(schema, "picture-uri-dark");
  out->push_back(LocalPath(dark ? darkUri : light));
  out->push_back(LocalPath(dark ? light : darkUri));
}

// Standard output of a program run with an argument vector (no shell), or
// "" when it cannot be run or fails.
std::string RunProgram(const std::vector<std::string>& args) {
  std::vector<gchar*> argv;
  // The vector borrows the character data of args, which must therefore outlive the spawn call.
  // The null pointer added below ends the list, as the call expects.
  for (const std::string& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
  argv.push_back(nullptr);
  gchar* output = nullptr;
  gint status = 0;
  gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr,
                              static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                              nullptr, nullptr, &output, nullptr, &status, nullptr);
  // Output counts only if the program also ended with status zero; text printed before a failure
  // is thrown away.
  std::string result = ran && g_spawn_check_wait_status(status, nullptr) && output ? output : "";
  g_free(output);
  return result;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::vector<std::string> XfceImageProperties(const std::string& exe);

// Xfce keeps one image per monitor and workspace under /backdrop.
void AddXfce(std::vector<std::string>* out) {
  gchar* program = g_find_program_in_path("xfconf-query");
  if (!program) return;
  std::string exe = program;
  g_free(program);
  for (const std::string& property : XfceImageProperties(exe))
    out->push_back(LocalPath(FirstLine(RunProgram({exe, "-c", "xfce4-desktop", "-p", property}))));
}

void AddFrom(Desktop d, std::vector<std::string>* out) {
  switch (d) {
    case Desktop::Gnome: AddGnome(out); break;
    case Desktop::Mate: out->push_back(LocalPath(SettingString("org.mate.background", "picture-filename"))); break;
    case Desktop::Cinnamon:
      out->push_back(LocalPath(SettingString("org.cinnamon.desktop.background", "picture-uri")));
      break;
    case Desktop::Xfce: AddXfce(out); break;
  }
}

// The desktops in the order to ask them: the running one first.
std::vector<Desktop> DesktopOrder() {
  std::vector<Desktop> order;
  const char* current = g_getenv("XDG_CURRENT_DESKTOP");
  // The added colon ends the last name too, so the loop needs no case for the remainder.
  // "ubuntu:GNOME" becomes "ubuntu:gnome:" and yields Gnome twice; the repeated paths are removed
  // in WallpaperCandidates. An unset variable gives one empty name, which matches nothing.
  std::string names = base::Lower(current ? current : "") + ":";
  for (size_t start = 0, end; (end = names.find(':', start)) != std::string::npos; start = end + 1) {
    std::string name = names.substr(start, end - start);
    if (name == "mate") order.push_back(Desktop::Mate);
    else if (name == "x-cinnamon" || name == "cinnamon") order.push_back(Desktop::Cinnamon);
    else if (name == "xfce") order.push_back(Desktop::Xfce);
    else if (name == "gnome" || name == "unity" || name == "ubuntu") order.push_back(Desktop::Gnome);
  }
  for (Desktop d : {Desktop::Gnome, Desktop::Mate, Desktop::Cinnamon})
    if (std::find(order.begin(), order.end(), d) == order.end()) order.push_back(d);
  return order;
}

// Sets a string key when the schema and the key are installed.
bool SetSettingString(const char* schemaId, const char* key, const std::string& value) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
  if (!schema) return false;
  bool done = false;
  if (g_settings_schema_has_key(schema, key)) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    done = g_settings_set_string(settings, key, value.c_str());
    g_settings_sync();
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return done;
}

// The /backdrop properties of Xfce that name an image.
std::vector<std::string> XfceImageProperties(const std::string& exe) {
  std::vector<std::string> properties;
  std::string list = RunProgram({exe, "-c", "xfce4-desktop", "-l"});
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    std::string property = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? list.size() : end + 1;
    const std::string suffix = "/last-image";
    if (property.size() > suffix.size() &&
        property.compare(property.size() - suffix.size(), suffix.size(), suffix) == 0)
      properties.push_back(property);
  }
  return properties;
}

bool SetXfce(const std::string& path) {
  gchar* program = g_find_program_in_path("xfconf-query");
  if (!program) return false;
  std::string exe = program;
  g_free(program);
  bool done = false;
  for (const std::string& property : XfceImageProperties(exe)) {
    RunProgram({exe, "-c", "xfce4-desktop", "-p", property, "-s", path});
    done = true;
  }
  return done;
}

imaging::Raster* DecodeFile(const std::string& path) {
  uint8_t head[64] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) && in.gcount() <= 0) return nullptr;
  codecs::ImageFormat format;
  if (!codecs::FormatFromContent(head, static_cast<size_t>(in.gcount()), &format)) return nullptr;
  codecs::CodecStatus status = codecs::CodecStatus::Ok;
  return codecs::ReadImageFile(format, path, codecs::CodecJob{}, &status);
}

}  // namespace

std::vector<std::string> WallpaperCandidates() {
  std::vector<std::string> found, result;
  for (Desktop d : DesktopOrder()) AddFrom(d, &found);
  // Keeps the first occurrence of each path, so the order of preference set by DesktopOrder
  // survives.
  for (const std::string& path : found)
    if (!path.empty() && base::FileExists(path) && std::find(result.begin(), result.end(), path) == result.end())
      result.push_back(path);
  return result;
}

bool SetWallpaperFile(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return false;
  const std::string fileUri = uri;
  g_free(uri);
  bool done = false;
  for (Desktop d : DesktopOrder()) {
    switch (d) {
      case Desktop::Gnome:
        done |= SetSettingString("org.gnome.desktop.background", "picture-uri", fileUri);
        done |= SetSettingString("org.gnome.desktop.background", "picture-uri-dark", fileUri);
        break;
      case Desktop::Mate: done |= SetSettingString("org.mate.background", "picture-filename", path); break;
      case Desktop::Cinnamon:
        done |= SetSettingString("org.cinnamon.desktop.background", "picture-uri", fileUri);
        break;
      case Desktop::Xfce: done |= SetXfce(path); break;
    }
  }
  return done;
}

bool PaintPictureScreen(const std::string& path, imaging::Raster* out) {
  if (!out || out->bitsPerPixel != 24 || out->width <= 0 || out->height <= 0) return false;
  imaging::RasterPtr picture(DecodeFile(path));
  if (!picture) return false;
  // The largest part of the picture with the screen's proportions, centred.
  int64_t w = picture->width, h = picture->height, sw = w, sh = h;
  if (w * out->height > h * out->width)
    sw = std::max<int64_t>(1, h * out->width / out->height);
  else
    sh = std::max<int64_t>(1, w * out->height / out->width);
  return imaging::BlockStretch(out, 0, 0, out->width, out->height, picture.get(),
                               static_cast<int>((w - sw) / 2), static_cast<int>((h - sh) / 2),
                               static_cast<int>(sw), static_cast<int>(sh));
}

bool PaintWallpaperScreen(imaging::Raster* out) {
  if (!out || out->bitsPerPixel != 24) return false;
  for (const std::string& path : WallpaperCandidates())
    if (PaintPictureScreen(path, out)) return true;
  for (int y = 0; y < out->height; ++y)
    std::memset(out->row(y), kNoWallpaperGrey, static_cast<size_t>(out->width) * 3);
  return false;
}

}  // namespace platform
