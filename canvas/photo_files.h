// Photos in and framed photos out through the system file dialogs: the open
// dialog with its type list and live preview, inserting the chosen photo,
// and the save dialog with its type list and per-type options.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "picture/framed_export.h"
#include "picture/framing_session.h"
#include "platform/message.h"
#include "platform/system_dialogs.h"

namespace canvas {

// The save dialog's entry after the seven image types: the whole picture as
// a layered picture file.
constexpr int kLayeredSaveType = 8;

// "All Type" first, then one entry per type, in the dialogs' order.
std::vector<platform::FileFilter> OpenTypeList();
std::vector<platform::FileFilter> SaveTypeList();

// The preview of a file: fitted into area keeping its proportions (height
// first), drawn by a fast stretch onto the button-face grey; null when the
// file cannot be read or stop was set.
imaging::RasterPtr PreviewImage(const std::string& path, base::Size area,
                                const std::atomic<bool>& stop, std::atomic<int>& progress);
// The size PreviewImage fits an image of size into area.
base::Size PreviewSize(base::Size image, base::Size area);

// Reads the image file and inserts it as the photo of the current picture;
// then the photo-move tool is chosen and the effect switches re-applied.
// False (nothing changes) when the file cannot be read.
bool OpenPhotoFile(picture::FramingSession& session, const std::string& path);
// The open dialog in the working folder; the chosen photo is inserted and
// the working folder becomes its folder. False when cancelled or unreadable.
bool OpenPhoto(picture::FramingSession& session, platform::WindowId owner);

// The save dialog's option rules: which controls the type shows, alpha and
// compression excluding each other, quality clamped to 1..12.
void ApplySaveRules(platform::SaveOptionsState& s);
platform::SaveOptionsState SaveStateOf(const picture::SaveOptions& o);
// The options read on OK: JPG and PCX without alpha, TGA compression only
// without alpha, GIF without alpha.
picture::SaveOptions SaveOptionsOf(const platform::SaveOptionsState& s);
// The save dialog in the output folder, then the export (or, for the last
// type, the layered picture). False when
// cancelled or when the export failed (the failure is shown).
// written, when given, receives the path of the file written.
bool SaveFramedPhotoAs(picture::Picture* picture, platform::WindowId owner,
                       std::string* written = nullptr);

}  // namespace canvas
