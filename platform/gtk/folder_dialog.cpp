// The folder chooser on GTK: a modal file chooser in folder mode that opens
// with the initial folder selected, so Enter takes it as it is.
#include <gtk/gtk.h>

#include "platform/folder_dialog.h"
#include "platform/gtk/gtk_backend.h"

namespace platform::gtk {
namespace {

class GtkFolderDialog : public FolderDialog {
 public:
  bool ChooseFolder(WindowId, const std::string& title, const std::string& initial,
                    std::string* chosen) override {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Select", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_default_size(GTK_WINDOW(dialog), 680, 460);
    gtk_file_chooser_set_create_folders(chooser, TRUE);
    if (!initial.empty()) gtk_file_chooser_set_filename(chooser, initial.c_str());
    bool ok = false;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      if (char* name = gtk_file_chooser_get_filename(chooser)) {
        *chosen = name;
        g_free(name);
        ok = true;
      }
    }
    gtk_widget_destroy(dialog);
    return ok;
  }
};

}  // namespace

void InstallFolderChooser() {
  static GtkFolderDialog dialog;
  InstallFolderDialog(&dialog);
}

}  // namespace platform::gtk
