// lumenta-uninstall: one small window, "Uninstall Lumenta", with the picture
// and the "Yes" and "No" buttons. Enter answers "Yes" (or "No" when the
// keyboard focus is on it), Esc "No". "Yes"
// removes the installation this executable belongs to (<prefix>/lib/lumenta/)
// by its install manifest; an installation owned by the package system is
// left to the package tool. The exit status is 0 after "No" or a clean
// removal, 1 when something was refused or could not be removed.
#include <gtk/gtk.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "uninstall/removal.h"

namespace {

// Both ids must stay nonzero: OnKey reads 0 when the focused widget carries no "command" data.
constexpr int kYes = 104;
constexpr int kNo = 105;
constexpr const char* kTitle = "Uninstall Lumenta";
constexpr const char* kResources = "/org/lumenta/uninstall/";

// The buttons in the program's walnut-and-ivory look, exactly 60 x 23.
constexpr const char* kCss =
    "button.lumenta { min-height: 0; min-width: 0; padding: 0 4px; border-radius: 5px;"
    "  border: 1px solid #9C7753; background-image: linear-gradient(#FFFCF4, #EADFC8);"
    "  box-shadow: inset 0 -1px rgba(30, 20, 12, 0.18); color: #43301F; text-shadow: none;"
    "  font-family: Sans; font-size: 12px; }"
    "button.lumenta:hover { background-image: linear-gradient(#FFFFFF, #F2E6CE); }"
    "button.lumenta:active { background-image: linear-gradient(#D8C9AC, #EADFC8); box-shadow: none; }"
    "button.lumenta.default { border-color: #6E4B2F; font-weight: bold; }"
    "button.lumenta label { padding: 0; }"
    "messagedialog, messagedialog .titlebar, messagedialog .dialog-action-box {"
    "  background-color: #FFFCF4; }"
    "messagedialog label { color: #43301F; }"
    "messagedialog .dialog-action-box { border-top: 1px solid #C99A4B; padding: 8px; }"
    "messagedialog .dialog-action-box button.lumenta { min-height: 23px; min-width: 60px; }";

// Lives on main's stack and is passed to the signal handlers by pointer, so it must outlast
// gtk_main.
struct Uninstaller {
  GtkWidget* window = nullptr;
  int exitCode = 0;
  bool answered = false;  // a second Enter while a message is shown does nothing
};

// Returns a new reference that the caller must release, or null when the resource cannot be
// loaded; callers go on without the picture.
GdkPixbuf* Picture(const char* name) {
  return gdk_pixbuf_new_from_resource((std::string(kResources) + name).c_str(), nullptr);
}

// A message over the window: a short headline and the details below it.
void Tell(GtkWidget* parent, GtkMessageType type, const std::string& headline, const std::string& details) {
  // The texts go through "%s" because they can hold file paths, where a percent sign would
  // otherwise be read as a format.
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(parent), GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK,
                                          "%s", headline.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", details.c_str());
  gtk_window_set_title(GTK_WINDOW(box), kTitle);
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER_ON_PARENT);
  GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  if (ok) {
    gtk_style_context_add_class(gtk_widget_get_style_context(ok), "lumenta");
    if (GtkWidget* row = gtk_widget_get_parent(ok); row && GTK_IS_BUTTON_BOX(row))
      gtk_button_box_set_layout(GTK_BUTTON_BOX(row), GTK_BUTTONBOX_END);
  }
  // Runs a nested main loop and returns only when the message is closed, so other handlers of this
  // program can run meanwhile.
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

// Up to eight lines of a list, with the count of the rest.
std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  // Every entry starts with a newline, so the list can follow its heading directly. Ten entries
  // give eight lines and a note that 2 more exist.
  for (size_t i = 0; i < lines.size() && i < 8; ++i) text += "\n" + lines[i];
  if (lines.size() > 8) text += "\n…（另有 " + std::to_string(lines.size() - 8) + " 项）";
  return text;
}

std::string OwnExecutable() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length. A failure
  // gives an empty path.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

void Remove(Uninstaller* u) {
  const std::string exe = OwnExecutable(), prefix = uninstall::PrefixOfUninstaller(exe);
  // Failure is assumed from the start; each early return keeps the 1, and only the end of a
  // complete removal sets 0.
  u->exitCode = 1;
  if (prefix.empty()) {
    std::fprintf(stderr, "lumenta-uninstall: %s is not in <prefix>/lib/lumenta; nothing removed\n", exe.c_str());
    Tell(u->window, GTK_MESSAGE_ERROR, "没有删除任何文件",
         "卸载程序不在 Lumenta 的安装文件夹中：\n" + exe);
    return;
  }
  // Asked before anything is deleted, so a package-owned installation is left whole for the
  // package tool.
  if (uninstall::OwnedByPackage(prefix + "/" + uninstall::kManifest)) {
    Tell(u->window, GTK_MESSAGE_INFO, "Lumenta 是用系统的软件包安装的",
         "请用软件包管理工具删除它，例如：\nsudo apt remove lumenta");
    return;
  }
  const uninstall::Report report = uninstall::RemoveInstallation(prefix);
  // Comes after the removal, so that it works on what is left under the prefix.
  uninstall::RefreshDesktopDatabases(prefix);
  // The full lists go to stderr, since the message shows at most eight entries of each.
  for (const std::string& line : report.refused) std::fprintf(stderr, "lumenta-uninstall: skipped %s\n", line.c_str());
  for (const std::string& line : report.failed) std::fprintf(stderr, "lumenta-uninstall: kept %s\n", line.c_str());
  // Must be checked before the lists are judged: with an unread manifest, empty lists would
  // otherwise look like a complete removal.
  if (!report.manifestRead) {
    std::fprintf(stderr, "lumenta-uninstall: %s; nothing removed\n", report.problem.c_str());
    Tell(u->window, GTK_MESSAGE_ERROR, "没有删除任何文件",
         "安装清单缺失或已损坏：\n" + prefix + "/" + uninstall::kManifest);
    return;
  }
  std::string details;
  if (!report.refused.empty()) details += "这些条目指向安装文件夹之外，已跳过：" + Listed(report.refused) + "\n\n";
  if (!report.failed.empty()) details += "这些文件无法删除：" + Listed(report.failed);
  if (!details.empty()) {
    Tell(u->window, GTK_MESSAGE_WARNING, "Lumenta 已删除，但有些条目留下了", details);
    return;
  }
  u->exitCode = 0;
}

void Command(Uninstaller* u, int id) {
  if (u->answered) return;
  // Set before Remove, whose messages run a nested main loop in which another key or click could
  // start a second removal.
  u->answered = true;
  if (id == kYes) Remove(u);
  // Destroying the window ends gtk_main through the "destroy" handler. After "No" exitCode is
  // still its initial 0.
  gtk_widget_destroy(u->window);
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* u = static_cast<Uninstaller*>(data);
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: {
      // "Yes", unless the keyboard focus was moved to "No".
      GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(u->window));
      const int id = focus ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(focus), "command")) : 0;
      // No focus, or focus on a widget without an id, counts as "Yes". Returning TRUE stops GTK
      // from also activating the focused button for the same key.
      Command(u, id == kNo ? kNo : kYes);
      return TRUE;
    }
    case GDK_KEY_Escape:
      Command(u, kNo);
      return TRUE;
    default:
      // Other keys, such as Tab and Space, keep their normal GTK handling.
      return FALSE;
  }
}

GtkWidget* Button(Uninstaller* u, const char* label, int id) {
  GtkWidget* b = gtk_button_new_with_label(label);
  gtk_style_context_add_class(gtk_widget_get_style_context(b), "lumenta");
  gtk_widget_set_size_request(b, 60, 23);
  // The id travels with the widget, so one click handler serves both buttons and OnKey can tell
  // which one has the focus.
  g_object_set_data(G_OBJECT(b), "command", GINT_TO_POINTER(id));
  g_signal_connect(b, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer data) {
                     Command(static_cast<Uninstaller*>(data),
                             GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), "command")));
                   }), u);
  return b;
}

// Needs an initialised GTK, since it uses the default screen. Adding the provider to the screen
// rather than to one widget makes the rules reach the message dialogs too. The screen keeps its
// own reference, so the local one is released.
void Style() {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GTK, GDK, GLib, fontconfig, Pango and D-Bus keep process-wide caches that
// they never free; the leak checker is told not to report them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libdbus-1.so\n"
         "leak:libatk-bridge-2.0.so\nleak:libatspi.so\n";
}
#endif

int main(int argc, char** argv) {
  // Set before GTK starts, because GTK takes the window class from the program name during
  // initialisation.
  g_set_prgname("qelvun");
  // Unlike gtk_init, this returns when no display can be opened, so the program can choose its own
  // message and exit status.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "lumenta-uninstall: no display\n");
    return 1;
  }
  Style();
  Uninstaller u;
  GdkPixbuf* picture = Picture("uninstall.png");
  // The fallback size keeps the window usable without its picture, as the buttons are placed from
  // the right and bottom edges.
  const int w = picture ? gdk_pixbuf_get_width(picture) : 270;
  const int h = picture ? gdk_pixbuf_get_height(picture) : 180;
  u.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(u.window), kTitle);
  gtk_window_set_resizable(GTK_WINDOW(u.window), FALSE);
  gtk_window_set_position(GTK_WINDOW(u.window), GTK_WIN_POS_CENTER);
  gtk_window_set_type_hint(GTK_WINDOW(u.window), GDK_WINDOW_TYPE_HINT_DIALOG);
  GList* icons = nullptr;
  for (const char* name : {"icon48.png", "icon16.png"})
    if (GdkPixbuf* icon = Picture(name)) icons = g_list_append(icons, icon);
  gtk_window_set_icon_list(GTK_WINDOW(u.window), icons);
  // The window holds its own references to the icons, so the list and the ones from Picture are
  // released.
  g_list_free_full(icons, g_object_unref);

  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, w, h);
  if (picture) {
    // Put in before the buttons, so that they are drawn over it.
    gtk_fixed_put(GTK_FIXED(fixed), gtk_image_new_from_pixbuf(picture), 0, 0);
    g_object_unref(picture);
  }
  GtkWidget* yes = Button(&u, "Yes", kYes);
  // At the fallback size of 270 x 180, "Yes" covers x 120 to 180 and "No" 190 to 250, both from y
  // 150 to 173.
  gtk_fixed_put(GTK_FIXED(fixed), yes, w - 150, h - 30);
  gtk_fixed_put(GTK_FIXED(fixed), Button(&u, "No", kNo), w - 80, h - 30);
  gtk_container_add(GTK_CONTAINER(u.window), fixed);
  // GTK accepts a widget as the window's default only once it can be one, so this comes first.
  gtk_widget_set_can_default(yes, TRUE);
  gtk_window_set_default(GTK_WINDOW(u.window), yes);
  g_signal_connect(u.window, "key-press-event", G_CALLBACK(OnKey), &u);
  // Closing the window by its frame also ends here, without passing through Command, and so exits
  // with 0 like "No".
  g_signal_connect(u.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(u.window);
  gtk_widget_grab_focus(yes);
  gtk_main();
  return u.exitCode;
}
