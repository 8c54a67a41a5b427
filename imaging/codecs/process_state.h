// The codecs' process-wide records, behind the file-to-file operations of
// graph_file_io.h and the colour reduction of colour_reduction.h. The
// conversions themselves (image_format.h, the codec units) keep no state:
// each takes its options and its CodecJob as arguments.
//
// - the bound progress observer and stop flag (InitGraphFileIO,
//   ReleaseGraphFileIO): bound by the program at start-up; the stop flag is
//   set by the main thread to end a running conversion.
// - the export options of the next file-to-file exports (SetJPGOption,
//   SetTIFFOption, SetTGAOption, SetGIFInterlace): set by the save dialogs;
//   atomic, read by the converting thread.
// - the octree of the last colour reduction (CreateOctreePalette,
//   ReleaseOctTree): guarded by a lock.
#pragma once

#include "imaging/codecs/colour_reduction.h"
#include "imaging/codecs/graph_file_io.h"
