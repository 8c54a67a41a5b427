// Handing the framed photo to the user's mail program: "framedphoto.jpg"
// (flattened onto white, JPEG quality 12) in the private temporary folder,
// attached to a new message with the subject "Photo" through xdg-email.
#pragma once

#include <string>
#include <vector>

#include "picture/picture.h"

namespace canvas {

// The mail hand-off's argument vector for an attachment.
std::vector<std::string> MailArguments(const std::string& attachment);
// Writes the attachment and starts the hand-off; a failure (no photo file,
// no mail program) is shown with the warning box. False on failure.
bool MailFramedPhotoToProgram(const picture::Picture* picture);
// The attachment an earlier run left behind is removed (at start-up).
void RemoveOldAttachment();

}  // namespace canvas
