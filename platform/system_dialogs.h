// The desktop's own dialogs the program opens: choosing a file to open (with
// a live preview), choosing a name and type to save under (with the type's
// option panel), and choosing a colour. The desktop backend shows the
// system's dialogs; tests install a scripted implementation.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "platform/types.h"

namespace platform {

// One entry of a dialog's type list: its name and patterns ("*.bmp;*.tif").
struct FileFilter {
  std::string name;
  std::string patterns;
};

// Fills the preview of a selected file on a worker thread: returns the image
// to show (at most area in size) or null; gives up early once stop is set.
// progress receives 0..100 while it works.
using PreviewMaker = std::function<imaging::RasterPtr(
    const std::string& path, base::Size area, const std::atomic<bool>& stop,
    std::atomic<int>& progress)>;

struct OpenFileRequest {
  std::string title;
  std::string folder;  // initial folder; empty: the current one
  std::vector<FileFilter> filters;
  PreviewMaker preview;  // none: no preview area
};

// The option panel of the save dialog. The dialog keeps the state and calls
// update after every change the user makes (a type chosen, a box ticked, a
// number typed), so that the rules of the options hold while it is open;
// update may change any field and the dialog shows the result.
struct SaveOptionsState {
  int type = 1;  // 1-based index into the type list
  bool alpha = false, alphaShown = false, alphaEnabled = true;
  bool compress = false, compressShown = false, compressEnabled = true;
  bool interlace = false, interlaceShown = false;
  bool dpcm = false, tiffShown = false;
  int tiffCompression = 1;  // 1 none, 5 LZW, 32773 PackBits
  bool qualityShown = false;
  int quality = 12;
  bool colourShown = false;
  uint32_t background = 0x808080;  // colour word
};

struct SaveFileRequest {
  std::string title;
  std::string folder;
  std::vector<FileFilter> filters;
  SaveOptionsState options;
  std::function<void(SaveOptionsState&)> update;
  // Opens the colour chooser for the background colour button.
  std::function<uint32_t(uint32_t current)> pickColour;
};

class SystemDialogs {
 public:
  virtual ~SystemDialogs() = default;
  // The chosen file, or false when cancelled.
  virtual bool OpenFile(WindowId owner, const OpenFileRequest& request, std::string* path) = 0;
  // The chosen name and the options as they were on OK.
  virtual bool SaveFile(WindowId owner, const SaveFileRequest& request, std::string* path,
                        SaveOptionsState* options) = 0;
  // custom: the 16 custom colours, updated in place when the user edits them.
  virtual bool PickColour(WindowId owner, uint32_t initial, uint32_t custom[16],
                          uint32_t* chosen) = 0;
};

// The installed dialogs; without any every dialog is cancelled.
SystemDialogs& Dialogs();
void SetSystemDialogs(SystemDialogs* dialogs);  // null restores the cancelling one

}  // namespace platform
