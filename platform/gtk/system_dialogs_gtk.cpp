// The system dialogs on GTK: file choosers with a preview widget fed by
// preview workers, the save chooser's option panel as its extra widget, and
// the colour chooser with the custom colours as its palette.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/preview_jobs.h"
#include "platform/system_dialogs.h"

namespace platform::gtk {
namespace {

constexpr int kPreviewWidth = 220;
constexpr int kPreviewHeight = 180;

// g_ascii_toupper changes only a to z, so the other bytes of a UTF-8 pattern pass through intact.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(g_ascii_toupper(c));
  return s;
}

// Patterns are compared as typed and in capitals, so "PHOTO.JPG" is listed.
GtkFileFilter* MakeFilter(const FileFilter& f) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, f.name.c_str());
  size_t start = 0;
  // The loop splits at semicolons and also takes the last piece, which has none after it: for
  // "*.jpg;*.png", 11 characters long, start goes 0, 6, 12. Empty pieces, such as the one after a
  // trailing semicolon, are skipped.
  while (start <= f.patterns.size()) {
    size_t end = f.patterns.find(';', start);
    if (end == std::string::npos) end = f.patterns.size();
    std::string pattern = f.patterns.substr(start, end - start);
    if (!pattern.empty()) {
      gtk_file_filter_add_pattern(filter, pattern.c_str());
      gtk_file_filter_add_pattern(filter, Upper(pattern).c_str());
    }
    start = end + 1;
  }
  return filter;
}

// Returns a new pixbuf the caller must unref, or null when it cannot be allocated. The raster's
// blue-first bytes are swapped to red-first.
GdkPixbuf* PixbufOf(const imaging::Raster& r) {
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, r.width, r.height);
  if (!pb) return nullptr;
  const int stride = gdk_pixbuf_get_rowstride(pb);
  guchar* out = gdk_pixbuf_get_pixels(pb);
  const int bpp = r.bytesPerPixel();
  for (int y = 0; y < r.height; ++y) {
    const uint8_t* s = r.row(y);
    guchar* d = out + static_cast<size_t>(y) * stride;
    for (int x = 0; x < r.width; ++x, s += bpp, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      // Three-byte pixels become opaque. Five-byte ones take the smaller of their last two bytes:
      // 200 and 90 give an alpha of 90.
      d[3] = bpp >= 4 ? (bpp == 5 ? std::min(s[3], s[4]) : s[3]) : 255;
    }
  }
  return pb;
}

// Belongs to one OpenFile call and lives on its stack; the timer, the signal handler and the
// queued idles hold its address, so OpenFile must end them before it returns. A timer of 0 means
// no preview was attached.
struct Preview {
  std::unique_ptr<PreviewJobs> jobs;
  GtkWidget* image = nullptr;
  GtkWidget* bar = nullptr;
  guint timer = 0;
};

// On the main loop after a worker announced its result.
gboolean ShowPreviewResult(gpointer data) {
  auto* p = static_cast<Preview*>(data);
  bool ready = false;
  imaging::RasterPtr r = p->jobs->TakeResult(&ready);
  // An idle may find nothing to take, as when StopAll has dropped the result; then the widgets
  // must stay untouched, because OpenFile may already have destroyed them.
  if (!ready) return G_SOURCE_REMOVE;
  if (r) {
    GdkPixbuf* pb = PixbufOf(*r);
    gtk_image_set_from_pixbuf(GTK_IMAGE(p->image), pb);
    if (pb) g_object_unref(pb);
  } else {
    gtk_image_clear(GTK_IMAGE(p->image));
  }
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(p->bar), 0);
  return G_SOURCE_REMOVE;
}

gboolean TickProgress(gpointer data) {
  auto* p = static_cast<Preview*>(data);
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(p->bar), p->jobs->Progress() / 100.0);
  return G_SOURCE_CONTINUE;
}

void OnUpdatePreview(GtkFileChooser* chooser, gpointer data) {
  auto* p = static_cast<Preview*>(data);
  gchar* name = gtk_file_chooser_get_preview_filename(chooser);
  std::string path = name ? name : "";
  g_free(name);
  gtk_file_chooser_set_preview_widget_active(chooser, TRUE);
  if (path.empty() || g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_image_clear(GTK_IMAGE(p->image));
    return;
  }
  p->jobs->Select(path);
}

void AttachPreview(GtkFileChooser* chooser, Preview* p, const PreviewMaker& maker) {
  // The callback comes from a worker, which may not touch GTK; g_idle_add can be called from any
  // thread and moves the display to the main loop.
  p->jobs = std::make_unique<PreviewJobs>(maker, base::Size{kPreviewWidth, kPreviewHeight},
                                          [p] { g_idle_add(ShowPreviewResult, p); });
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  p->image = gtk_image_new();
  gtk_widget_set_size_request(p->image, kPreviewWidth, kPreviewHeight);
  p->bar = gtk_progress_bar_new();
  gtk_box_pack_start(GTK_BOX(box), p->image, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), p->bar, FALSE, FALSE, 0);
  gtk_widget_show_all(box);
  gtk_file_chooser_set_preview_widget(chooser, box);
  gtk_file_chooser_set_use_preview_label(chooser, FALSE);
  g_signal_connect(chooser, "update-preview", G_CALLBACK(OnUpdatePreview), p);
  p->timer = g_timeout_add(50, TickProgress, p);
}

GtkWidget* NewChooser(WindowId owner, const std::string& title, GtkFileChooserAction action,
                      const char* accept, const std::string& folder,
                      const std::vector<FileFilter>& filters) {
  GtkWidget* d = gtk_file_chooser_dialog_new(title.c_str(), NativeWindow(owner), action,
                                             "_Cancel", GTK_RESPONSE_CANCEL, accept,
                                             GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  gtk_window_set_default_size(GTK_WINDOW(d), 820, 580);
  if (!folder.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), folder.c_str());
  // The chooser takes over the filters; their order matters, since the save panel derives the type
  // number from a filter's position.
  for (const FileFilter& f : filters) gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(d), MakeFilter(f));
  return d;
}

std::string ChosenName(GtkWidget* d) {
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
  std::string path = name ? name : "";
  g_free(name);
  return path;
}

// Red sits in the lowest byte: 0x0000FF is pure red. Alpha is fixed at 1.
GdkRGBA Rgba(uint32_t colour) {
  return GdkRGBA{(colour & 255) / 255.0, ((colour >> 8) & 255) / 255.0,
                 ((colour >> 16) & 255) / 255.0, 1.0};
}

uint32_t ColourWord(const GdkRGBA& c) {
  // Clamped and rounded, so that a byte survives the trip through Rgba: 128 becomes about 0.50196,
  // then 128.5, then 128.
  auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  return channel(c.red) | (channel(c.green) << 8) | (channel(c.blue) << 16);
}

class GtkDialogs : public SystemDialogs {
 public:
  bool OpenFile(WindowId owner, const OpenFileRequest& request, std::string* path) override;
  bool SaveFile(WindowId owner, const SaveFileRequest& request, std::string* path,
                SaveOptionsState* options) override;
  bool PickColour(WindowId owner, uint32_t initial, uint32_t custom[16], uint32_t* chosen) override;
};

bool GtkDialogs::OpenFile(WindowId owner, const OpenFileRequest& request, std::string* path) {
  GtkWidget* d = NewChooser(owner, request.title, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open",
                            request.folder, request.filters);
  Preview preview;
  if (request.preview) AttachPreview(GTK_FILE_CHOOSER(d), &preview, request.preview);
  const bool ok = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT;
  if (ok) *path = ChosenName(d);
  // The order matters. The timer goes first since it uses the bar and the jobs, then the jobs are
  // stopped, and idles already queued are run while preview still exists; left in the queue, they
  // would later use a dead stack address.
  if (preview.timer) g_source_remove(preview.timer);
  if (preview.jobs) preview.jobs->StopAll();  // queued results are dropped
  gtk_widget_destroy(d);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);  // queued preview idles run now
  // An accepted choice without a local file name leaves *path empty and counts as not chosen.
  return ok && !path->empty();
}

}  // namespace

// The option panel is built in system_dialogs_save.cpp.
bool RunSaveChooser(GtkWidget* dialog, const SaveFileRequest& request, SaveOptionsState* options);

namespace {

bool GtkDialogs::SaveFile(WindowId owner, const SaveFileRequest& request, std::string* path,
                          SaveOptionsState* options) {
  GtkWidget* d = NewChooser(owner, request.title, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save",
                            request.folder, request.filters);
  // RunSaveChooser adds the panel and runs the dialog but leaves it alive, so that the name can
  // still be read here before it is destroyed.
  const bool ok = RunSaveChooser(d, request, options);
  if (ok) *path = ChosenName(d);
  gtk_widget_destroy(d);
  return ok && !path->empty();
}

bool GtkDialogs::PickColour(WindowId owner, uint32_t initial, uint32_t custom[16],
                            uint32_t* chosen) {
  GtkWidget* d = gtk_color_chooser_dialog_new("Color", NativeWindow(owner));
  GdkRGBA palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = Rgba(custom[i]);
  // Eight colours to a line, so the 16 make two rows. Adding a first palette also removes GTK's
  // default ones.
  gtk_color_chooser_add_palette(GTK_COLOR_CHOOSER(d), GTK_ORIENTATION_HORIZONTAL, 8, 16, palette);
  GdkRGBA start = Rgba(initial);
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(d), &start);
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(d), FALSE);
  const bool ok = gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_OK;
  if (ok) {
    GdkRGBA c;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(d), &c);
    *chosen = ColourWord(c);
    // A colour chosen outside the palette joins the custom row, newest first.
    bool known = false;
    // Whole words are compared after rounding back to bytes, so picking a palette colour unchanged
    // leaves the row as it is, provided the entry's top byte is zero.
    for (int i = 0; i < 16; ++i) known = known || custom[i] == *chosen;
    if (!known) {
      // Runs from the end so that an entry is read before it is overwritten; the last one,
      // custom[15], drops out.
      for (int i = 15; i > 0; --i) custom[i] = custom[i - 1];
      custom[0] = *chosen;
    }
  }
  gtk_widget_destroy(d);
  return ok;
}

// Has static storage, so the address given to SetSystemDialogs stays valid while the program runs;
// it holds no state between calls.
GtkDialogs dialogs;

}  // namespace

void InstallSystemDialogs() { SetSystemDialogs(&dialogs); }

}  // namespace platform::gtk
