// Saving the current picture as a layered picture (command 2005) and the
// question asked before a modified picture closes. A save that fails or is
// cancelled leaves the picture modified and says so; the previous file
// survives any failure (the layered writer replaces files atomically).
#pragma once

#include <string>

#include "picture/picture.h"
#include "platform/types.h"

namespace canvas {

// The file a picture with a file saves to: folder and file name joined, the
// case kept; ".tvd" appended unless the name already ends with it in any case.
std::string LayeredSavePath(const std::string& folder, const std::string& fileName);
std::string WithLayeredEnding(const std::string& path);

// What saving asks of the user. The program's answers through the message
// box and the system dialogs (ProgramSaveAsker); tests answer themselves.
class SaveAsker {
 public:
  virtual ~SaveAsker() = default;
  // The save question: kBoxYes, kBoxNo or kBoxCancel (ui/message_box.h).
  virtual int AskSave() = 0;
  // The save-file dialog for a layered picture; false when cancelled.
  virtual bool ChooseLayeredPath(std::string* path) = 0;
  // Save as an image file or a layered picture (command 354): the path
  // written, or false when cancelled or failed (the failure already shown).
  virtual bool SaveAsImage(picture::Picture* picture, std::string* written) = 0;
  // A save that did not happen: the warning box.
  virtual void Warn(const std::string& text) = 0;
  // The picture's file changed (the window title follows).
  virtual void Renamed(picture::Picture* /*picture*/) {}
};

// The asker of the running program, owning windows for its dialogs.
SaveAsker& ProgramSaveAsker(platform::WindowId owner);

// Writes the picture to path; on success it takes the file's folder and name
// and counts as saved. On failure the warning is shown and the picture stays
// modified. True when written.
bool WritePictureFile(picture::Picture* picture, const std::string& path, SaveAsker& asker);
// Command 2005: to the picture's own file, or through the image Save As for
// a picture without one. A cancelled Save As warns and leaves it modified.
bool SavePicture(picture::Picture* picture, SaveAsker& asker);
// Command 354, the Save As of every type: a layered picture chosen there
// becomes the picture's file. False when cancelled or failed.
bool SavePictureAs(picture::Picture* picture, SaveAsker& asker);
// Before a picture closes: true when it may close (not modified, saved, or
// the answer was No); false keeps it open and modified (Cancel, a cancelled
// dialog, a failed write, or a slide-out panel sliding).
bool AskSaveOnClose(picture::Picture* picture, SaveAsker& asker);

}  // namespace canvas
