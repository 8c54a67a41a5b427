// The base library's process-wide records. Files are not cached: every
// settings read and write goes to the file. All of these are changed on the
// main thread only, unless said otherwise.
//
// - the general options (CurrentOptions, options.h): loaded at start-up,
//   changed and saved by the settings dialog, saved at shutdown.
// - the text font state (SetFontName ..., text_font.h): loaded at start-up,
//   changed by the text tool and the font commands, saved at shutdown; the
//   text display observer the shell installs is told of each change.
// - the recent-file list (RecentFiles, recent_files.h): loaded at start-up,
//   extended by opening and saving, saved at shutdown.
// - the random generator (SeedRandom, Random, random.h): seeded at start-up,
//   reseeded by the filters whose strokes must repeat.
// - the string table (LoadStringTable, strings.h): loaded once at start-up;
//   read from any thread.
// - the progress observer and the notifier (SetProgressObserver,
//   SetNotifier, observers.h): installed by the shell, by tests and by the
//   command-line tool; null restores the silent ones.
#pragma once

#include "base/observers.h"
#include "base/options.h"
#include "base/random.h"
#include "base/recent_files.h"
#include "base/strings.h"
#include "base/text_font.h"
