// The save chooser's option panel: the controls of every type, shown, hidden
// and enabled by the caller's rules after each change the user makes.
#include <gtk/gtk.h>

#include <string>

#include "platform/system_dialogs.h"

namespace platform::gtk {

namespace {

// Working state of one save chooser. It lives on RunSaveChooser's stack, and the handlers get its
// address as user data. state is a private copy that reaches the caller only when the dialog is
// accepted; most widget pointers are unset until Build has run.
struct Panel {
  const SaveFileRequest* request = nullptr;
  SaveOptionsState state;
  GtkWidget* chooser = nullptr;
  GtkWidget *interlace, *alpha, *compress, *dpcm;
  GtkWidget *qualityBox, *qualitySpin, *qualityScale;
  GtkWidget *tiffBox, *none, *packbits, *lzw;
  GtkWidget *colourBox, *colourButton, *colourArea;
  // True while Apply sets widgets. Their setters emit the same signals as the user's clicks, and
  // without this guard the handlers would take half-applied values for input and call Apply again.
  bool applying = false;
};

bool Active(GtkWidget* w) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)); }
void SetActive(GtkWidget* w, bool on) { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), on); }

void Show(GtkWidget* w, bool shown) {
  if (shown)
    gtk_widget_show(w);
  else
    gtk_widget_hide(w);
}

// The widgets show the state.
void Apply(Panel* p) {
  p->applying = true;
  const SaveOptionsState& s = p->state;
  SetActive(p->interlace, s.interlace);
  Show(p->interlace, s.interlaceShown);
  SetActive(p->alpha, s.alpha);
  Show(p->alpha, s.alphaShown);
  gtk_widget_set_sensitive(p->alpha, s.alphaEnabled);
  SetActive(p->compress, s.compress);
  Show(p->compress, s.compressShown);
  gtk_widget_set_sensitive(p->compress, s.compressEnabled);
  SetActive(p->dpcm, s.dpcm);
  Show(p->dpcm, s.tiffShown);
  Show(p->tiffBox, s.tiffShown);
  // 5 and 32773 are the TIFF compression codes for LZW and PackBits; other values select the
  // uncompressed button. Activating one radio button switches off the rest of its group.
  SetActive(s.tiffCompression == 5 ? p->lzw : s.tiffCompression == 32773 ? p->packbits : p->none,
            true);
  Show(p->qualityBox, s.qualityShown);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(p->qualitySpin), s.quality);
  gtk_range_set_value(GTK_RANGE(p->qualityScale), s.quality);
  Show(p->colourBox, s.colourShown);
  gtk_widget_queue_draw(p->colourArea);
  p->applying = false;
}

// The common end of the user's changes: a handler stores the new value in state, the caller's
// rules then run on it, and Apply shows the result. Without an update function the state is shown
// as stored.
void Changed(Panel* p) {
  if (p->request->update) p->request->update(p->state);
  Apply(p);
}

void OnToggle(GtkToggleButton*, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  if (p->applying) return;
  SaveOptionsState& s = p->state;
  // At this point state still holds the previous values, so comparing shows which box was ticked.
  // With alpha on and compress just ticked, compressTicked is true and alphaTicked false, hence
  // alpha goes off and compress stays on.
  const bool alphaNow = Active(p->alpha), compressNow = Active(p->compress);
  // The box just ticked wins where the two exclude each other.
  const bool alphaTicked = alphaNow && !s.alpha, compressTicked = compressNow && !s.compress;
  s.alpha = alphaNow && !compressTicked;
  s.compress = compressNow && !alphaTicked;
  s.interlace = Active(p->interlace);
  s.dpcm = Active(p->dpcm);
  s.tiffCompression = Active(p->lzw) ? 5 : Active(p->packbits) ? 32773 : 1;
  Changed(p);
}

void OnQualitySpin(GtkSpinButton* spin, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  if (p->applying) return;
  p->state.quality = gtk_spin_button_get_value_as_int(spin);
  Changed(p);
}

void OnQualityScale(GtkRange* range, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  if (p->applying) return;
  // Adding 0.5 before the cut rounds to the nearest whole step, 7.6 to 8; this is enough because
  // the scale starts at 1 and has no negative values.
  p->state.quality = static_cast<int>(gtk_range_get_value(range) + 0.5);
  Changed(p);
}

void OnFilter(GObject*, GParamSpec*, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  GtkFileFilter* current = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(p->chooser));
  GSList* all = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(p->chooser));
  // The position in the list gives the type, which counts from 1: the third filter has index 2 and
  // type 3. An index of -1 means no listed filter is current, and the state stays.
  int index = g_slist_index(all, current);
  g_slist_free(all);
  if (index < 0) return;
  p->state.type = index + 1;
  Changed(p);
}

gboolean DrawColour(GtkWidget* w, cairo_t* cr, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  const uint32_t c = p->state.background;
  const int width = gtk_widget_get_allocated_width(w), height = gtk_widget_get_allocated_height(w);
  cairo_set_source_rgb(cr, (c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The half-pixel offsets centre the one-pixel lines on pixels and keep them sharp. White on the
  // left and top with black on the right and bottom makes a raised edge.
  cairo_move_to(cr, 0.5, height);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_line_to(cr, width, 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, width - 0.5, 0);
  cairo_line_to(cr, width - 0.5, height - 0.5);
  cairo_line_to(cr, 0, height - 0.5);
  cairo_stroke(cr);
  return TRUE;
}

void OnColour(GtkButton*, gpointer data) {
  auto* p = static_cast<Panel*>(data);
  if (!p->request->pickColour) return;
  p->state.background = p->request->pickColour(p->state.background);
  Changed(p);
}

GtkWidget* Check(Panel* p, const char* label) {
  GtkWidget* w = gtk_check_button_new_with_label(label);
  g_signal_connect(w, "toggled", G_CALLBACK(OnToggle), p);
  return w;
}

// Creates the controls and stores them in the panel, so it must run before Apply. Their values and
// visibility are left to the first Apply, which hides what the type does not use after the row has
// been shown whole.
GtkWidget* Build(Panel* p) {
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  p->interlace = Check(p, "Interlace");
  p->alpha = Check(p, "Alpha 通道");
  p->compress = Check(p, "压缩");
  p->dpcm = Check(p, "DPCM");
  for (GtkWidget* w : {p->interlace, p->alpha, p->compress}) gtk_box_pack_start(GTK_BOX(row), w, FALSE, FALSE, 0);

  p->qualityBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(p->qualityBox), gtk_label_new("品质:"), FALSE, FALSE, 0);
  p->qualitySpin = gtk_spin_button_new_with_range(1, 12, 1);
  g_signal_connect(p->qualitySpin, "value-changed", G_CALLBACK(OnQualitySpin), p);
  gtk_box_pack_start(GTK_BOX(p->qualityBox), p->qualitySpin, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(p->qualityBox), gtk_label_new("小"), FALSE, FALSE, 0);
  p->qualityScale = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 1, 12, 1);
  gtk_scale_set_draw_value(GTK_SCALE(p->qualityScale), FALSE);
  gtk_widget_set_size_request(p->qualityScale, 160, -1);
  g_signal_connect(p->qualityScale, "value-changed", G_CALLBACK(OnQualityScale), p);
  gtk_box_pack_start(GTK_BOX(p->qualityBox), p->qualityScale, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(p->qualityBox), gtk_label_new("大"), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), p->qualityBox, FALSE, FALSE, 0);

  p->tiffBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(p->tiffBox), gtk_label_new("压缩方式:"), FALSE, FALSE, 0);
  p->none = gtk_radio_button_new_with_label(nullptr, "无");
  p->packbits = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(p->none), "PackBits");
  p->lzw = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(p->none), "LZW");
  for (GtkWidget* w : {p->none, p->packbits, p->lzw, p->dpcm}) {
    g_signal_connect(w, "toggled", G_CALLBACK(OnToggle), p);
    gtk_box_pack_start(GTK_BOX(p->tiffBox), w, FALSE, FALSE, 0);
  }
  gtk_box_pack_start(GTK_BOX(row), p->tiffBox, FALSE, FALSE, 0);

  p->colourBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_box_pack_start(GTK_BOX(p->colourBox), gtk_label_new("背景色"), FALSE, FALSE, 0);
  p->colourButton = gtk_button_new();
  p->colourArea = gtk_drawing_area_new();
  gtk_widget_set_size_request(p->colourArea, 32, 16);
  g_signal_connect(p->colourArea, "draw", G_CALLBACK(DrawColour), p);
  gtk_container_add(GTK_CONTAINER(p->colourButton), p->colourArea);
  g_signal_connect(p->colourButton, "clicked", G_CALLBACK(OnColour), p);
  gtk_box_pack_start(GTK_BOX(p->colourBox), p->colourButton, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), p->colourBox, FALSE, FALSE, 0);
  gtk_widget_show_all(row);
  return row;
}

}  // namespace

bool RunSaveChooser(GtkWidget* dialog, const SaveFileRequest& request, SaveOptionsState* options) {
  Panel p;
  p.request = &request;
  p.state = request.options;
  p.chooser = dialog;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_extra_widget(chooser, Build(&p));
  GSList* all = gtk_file_chooser_list_filters(chooser);
  // Turns the type back into a list position: type 3 takes index 2, and 0 or less falls to the
  // first filter. Past the end g_slist_nth gives null and the chooser keeps its own choice.
  if (GSList* chosen = g_slist_nth(all, static_cast<guint>(std::max(0, p.state.type - 1))))
    gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(chosen->data));
  g_slist_free(all);
  // Connected after the initial filter is set, so that this setting does not run OnFilter. Changed
  // then brings the caller's rules and the first values into the panel.
  g_signal_connect(dialog, "notify::filter", G_CALLBACK(OnFilter), &p);
  Changed(&p);
  const bool ok = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
  // The dialog outlives p, so a later filter change must not reach OnFilter with a dead address.
  g_signal_handlers_disconnect_by_data(dialog, &p);
  if (ok) *options = p.state;
  return ok;
}

}  // namespace platform::gtk
