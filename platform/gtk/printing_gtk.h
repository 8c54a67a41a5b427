// Printing through GTK: its printer enumeration (CUPS printers and the file
// printer), GtkPageSetupUnixDialog and GtkPrintOperation. Needs an open
// display (gtk_init_check).
#pragma once

#include <memory>

#include "platform/printing.h"

namespace platform::gtk {

std::unique_ptr<PrintService> CreatePrintService();

// The name GTK gives its file printer.
constexpr const char* kFilePrinter = "Print to File";

}  // namespace platform::gtk
