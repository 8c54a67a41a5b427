/*
 * Lists printers, runs the page setup dialog and prints one picture on one page through a
 * GtkPrintJob. The service keeps no printer between calls: a name in PageSetup is looked up again
 * by a fresh enumeration, and the references gained there are given back before the call returns.
 * Print draws into the job's surface, sends it and waits for GTK's answer. Enumeration and
 * printing turn the main loop themselves, so other events of the program may be dispatched
 * meanwhile.
 */
#include "platform/gtk/printing_gtk.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "imaging/raster.h"
#include "platform/gtk/present.h"

namespace platform::gtk {

namespace {

constexpr const char* kAbortText = "您的画稿正被打印, 请稍候......";
constexpr const char* kCancelText = "取消";

// What the backends have reported so far; freed by whichever of the
// enumeration and its caller lets go last.
struct Enumeration {
  std::vector<GtkPrinter*> printers;
  bool done = false;
  bool abandoned = false;
};

// GTK calls this for a printer it found; TRUE ends the enumeration early, which is wanted once
// nobody waits for it. The reference taken here keeps the printer alive after the callback.
gboolean CollectPrinter(GtkPrinter* printer, gpointer data) {
  auto* e = static_cast<Enumeration*>(data);
  if (e->abandoned) return TRUE;
  e->printers.push_back(GTK_PRINTER(g_object_ref(printer)));
  return FALSE;
}

// Runs as the destroy notify of the enumeration, so GTK does not use data after it. If the caller
// has given up, the cleanup falls here; otherwise the flag stops the waiting loop and the caller
// deletes the object.
void EnumerationDone(gpointer data) {
  auto* e = static_cast<Enumeration*>(data);
  if (e->abandoned) {
    for (GtkPrinter* p : e->printers) g_object_unref(p);
    delete e;
    return;
  }
  e->done = true;
}

// The printers GTK's backends report within a few seconds: a print server
// that does not answer must not hang the program.
std::vector<GtkPrinter*> EnumeratePrinters() {
  auto* e = new Enumeration;
  gtk_enumerate_printers(CollectPrinter, e, EnumerationDone, FALSE);
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!e->done && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE);
  std::vector<GtkPrinter*> printers = e->printers;
  // When finished, the list's references pass to the caller along with the copied pointers. After
  // a timeout both sides keep a list, so a printer gets a second reference: one for Release, one
  // for EnumerationDone.
  if (e->done) {
    delete e;
  } else {
    for (GtkPrinter* p : printers) g_object_ref(p);
    e->abandoned = true;
  }
  return printers;
}

void Release(std::vector<GtkPrinter*>& printers) {
  for (GtkPrinter* p : printers) g_object_unref(p);
  printers.clear();
}

// Returns a new page setup that the caller must unref. The page copies the paper size, so the
// local one is freed at once; a null name asks GTK for its default paper.
GtkPageSetup* ToGtk(const PageSetup& setup) {
  GtkPageSetup* page = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(setup.paperName.empty() ? nullptr : setup.paperName.c_str());
  gtk_page_setup_set_paper_size(page, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(page, setup.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                       : GTK_PAGE_ORIENTATION_PORTRAIT);
  return page;
}

void FromGtk(GtkPageSetup* page, PageSetup* setup) {
  GtkPaperSize* paper = gtk_page_setup_get_paper_size(page);
  setup->paperName = gtk_paper_size_get_name(paper);
  setup->landscape = gtk_page_setup_get_orientation(page) == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                     gtk_page_setup_get_orientation(page) == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
  // These sizes follow the orientation: A4 in landscape gives about 842 by 595 points, not 595 by
  // 842.
  setup->widthPoints = gtk_page_setup_get_paper_width(page, GTK_UNIT_POINTS);
  setup->heightPoints = gtk_page_setup_get_paper_height(page, GTK_UNIT_POINTS);
}

GtkPrintSettings* SettingsFor(const PageSetup& setup) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, setup.printer.c_str());
  gtk_print_settings_set_resolution_xy(settings, setup.dpiX, setup.dpiY);
  gtk_print_settings_set_n_copies(settings, 1);
  if (!setup.outputFile.empty()) {
    gchar* uri = g_filename_to_uri(setup.outputFile.c_str(), nullptr, nullptr);
    if (uri) gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  }
  return settings;
}

// Shared by Print and its callbacks. It lives on Print's stack, so Print may not return while the
// dialog or a send in progress still holds its address.
struct Job {
  const imaging::Raster* picture;
  base::Rect target;
  PageSetup setup;
  GtkWidget* dialog = nullptr;
  bool cancelled = false;
  bool finished = false;
  bool sent = false;
};

// Draws the picture stretched into the target. The job's surface is in
// points; the target is in pixels of the page at the chosen resolution.
void DrawPicture(cairo_t* cr, const Job& job) {
  const imaging::Raster& raster = *job.picture;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, raster.width, raster.height);
  // cairo needs a flush before its pixels are written directly and a mark_dirty after, or it may
  // use stale contents.
  cairo_surface_flush(image);
  CopyToSurface(raster, base::Rect{0, 0, raster.width, raster.height},
                cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image));
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  // The transforms work on the picture in reverse order: raster pixels are stretched to the
  // target's size, shifted to its corner, then turned into points. At 300 dpi one page pixel is
  // 0.24 points, so a target left of 150 lands at 36 points, half an inch.
  cairo_scale(cr, 72.0 / job.setup.dpiX, 72.0 / job.setup.dpiY);
  cairo_translate(cr, job.target.left, job.target.top);
  cairo_scale(cr, static_cast<double>(job.target.width()) / raster.width,
              static_cast<double>(job.target.height()) / raster.height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Padding repeats the border pixels, so the filter does not blend the picture's edges with
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, raster.width, raster.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

void JobSent(GtkPrintJob*, gpointer data, const GError* error) {
  auto* job = static_cast<Job*>(data);
  job->sent = error == nullptr;
  job->finished = true;
}

// Any response counts as a cancel, whatever its id. The dialog is only hidden, because Print still
// destroys it.
void CancelPressed(GtkDialog*, gint, gpointer data) {
  auto* job = static_cast<Job*>(data);
  job->cancelled = true;
  gtk_widget_hide(job->dialog);
}

// The caption-less "ABORT" dialog with its cancel button focused.
GtkWidget* AbortDialog(Job* job) {
  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), "ABORT");
  gtk_window_set_decorated(GTK_WINDOW(dialog), FALSE);
  gtk_window_set_deletable(GTK_WINDOW(dialog), FALSE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  GtkWidget* label = gtk_label_new(kAbortText);
  gtk_widget_set_margin_start(label, 16);
  gtk_widget_set_margin_end(label, 16);
  gtk_widget_set_margin_top(label, 12);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), label, TRUE, TRUE, 0);
  GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), kCancelText, 2);
  g_signal_connect(dialog, "response", G_CALLBACK(CancelPressed), job);
  gtk_widget_show_all(dialog);
  gtk_widget_grab_focus(button);
  return dialog;
}

// Lets the abort dialog work while the job is prepared.
void Pump() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

class GtkPrintService : public PrintService {
 public:
  std::vector<std::string> Printers() override {
    std::vector<GtkPrinter*> printers = EnumeratePrinters();
    std::vector<std::string> names;
    for (GtkPrinter* p : printers) names.push_back(gtk_printer_get_name(p));
    Release(printers);
    return names;
  }

  bool DefaultSetup(PageSetup* setup) override {
    std::vector<GtkPrinter*> printers = EnumeratePrinters();
    GtkPrinter* chosen = printers.empty() ? nullptr : printers.front();
    for (GtkPrinter* p : printers)
      if (gtk_printer_is_default(p)) chosen = p;
    const bool found = chosen != nullptr;
    // chosen is borrowed from the list, so it must be used before Release.
    if (found) Adopt(chosen, setup);
    Release(printers);
    return found;
  }

  bool SelectPrinter(const std::string& name, PageSetup* setup) override {
    GtkPrinter* printer = Find(name);
    if (printer) {
      Adopt(printer, setup);
      g_object_unref(printer);
    }
    return printer != nullptr;
  }

  bool RunPageSetup(PageSetup* setup) override {
    GtkPageSetup* start = ToGtk(*setup);
    GtkPrintSettings* settings = SettingsFor(*setup);
    GtkWidget* dialog = gtk_page_setup_unix_dialog_new(nullptr, nullptr);
    gtk_page_setup_unix_dialog_set_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(dialog), start);
    gtk_page_setup_unix_dialog_set_print_settings(GTK_PAGE_SETUP_UNIX_DIALOG(dialog), settings);
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (confirmed) {
      // The page setup and the printer name belong to the dialog's objects, so they are copied
      // before the dialog is destroyed; a cancelled dialog leaves setup as it was.
      FromGtk(gtk_page_setup_unix_dialog_get_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(dialog)), setup);
      GtkPrintSettings* chosen =
          gtk_page_setup_unix_dialog_get_print_settings(GTK_PAGE_SETUP_UNIX_DIALOG(dialog));
      const gchar* printer = chosen ? gtk_print_settings_get_printer(chosen) : nullptr;
      if (printer && *printer) setup->printer = printer;
    }
    gtk_widget_destroy(dialog);
    g_object_unref(settings);
    g_object_unref(start);
    return confirmed;
  }

  PrintResult Print(const imaging::Raster& picture, const PageSetup& setup, const base::Rect& target,
                    const std::string& jobName) override {
    // CopyToSurface reads three bytes per pixel, so other depths are refused; the raster size and
    // the resolution are divisors in DrawPicture and may not be zero.
    if (picture.bitsPerPixel != 24 || picture.width <= 0 || picture.height <= 0 || target.empty() ||
        setup.widthPoints <= 0 || setup.heightPoints <= 0 || setup.dpiX <= 0 || setup.dpiY <= 0)
      return PrintResult::kFailed;
    GtkPrinter* printer = Find(setup.printer);
    if (!printer) return PrintResult::kFailed;
    Job job{&picture, target, setup};
    job.dialog = AbortDialog(&job);
    Pump();
    GtkPageSetup* page = ToGtk(setup);
    GtkPrintSettings* settings = SettingsFor(setup);
    GtkPrintJob* print = gtk_print_job_new(jobName.c_str(), printer, settings, page);
    // A cancel during the first Pump skips the drawing. The print job owns this surface, so it is
    // finished below but not destroyed.
    cairo_surface_t* surface = job.cancelled ? nullptr : gtk_print_job_get_surface(print, nullptr);
    if (surface) {
      cairo_t* cr = cairo_create(surface);
      DrawPicture(cr, job);
      cairo_show_page(cr);
      cairo_destroy(cr);
      cairo_surface_finish(surface);
      Pump();
    }
    if (surface && !job.cancelled) {
      // JobSent gets the address of the local job, so the loop after this call blocks until it has
      // run.
      gtk_print_job_send(print, JobSent, &job, nullptr);
      while (!job.finished) g_main_context_iteration(nullptr, TRUE);
    }
    gtk_widget_destroy(job.dialog);
    g_object_unref(print);
    g_object_unref(settings);
    g_object_unref(page);
    g_object_unref(printer);
    if (job.cancelled) return PrintResult::kCancelled;
    return job.sent ? PrintResult::kPrinted : PrintResult::kFailed;
  }

 private:
  // The named printer with a reference of its own; null when none has the name.
  static GtkPrinter* Find(const std::string& name) {
    std::vector<GtkPrinter*> printers = EnumeratePrinters();
    GtkPrinter* found = nullptr;
    for (GtkPrinter* p : printers)
      if (!found && name == gtk_printer_get_name(p)) found = GTK_PRINTER(g_object_ref(p));
    Release(printers);
    return found;
  }

  // The printer's name and default page; the file printer keeps no paper of
  // its own, so A4 portrait stands in where the printer offers none.
  static void Adopt(GtkPrinter* printer, PageSetup* setup) {
    setup->printer = gtk_printer_get_name(printer);
    GtkPageSetup* page = gtk_printer_get_default_page_size(printer);
    // The fallback builds a page from the paper and orientation already in setup. Either way the
    // page is owned here, and the resolution in setup is left alone.
    if (!page) page = ToGtk(*setup);
    FromGtk(page, setup);
    g_object_unref(page);
  }
};

}  // namespace

std::unique_ptr<PrintService> CreatePrintService() { return std::make_unique<GtkPrintService>(); }

}  // namespace platform::gtk
