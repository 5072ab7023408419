// Saving the page, keyboard or menu that the editor shows as a picture file:
// drawn as the editor draws it (without handles and overlays), in the module's
// colour depth, in the format that the file's extension names.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CPageObj;

// Asks for the file among the formats Qt can write; a name typed without an
// extension gets ".bmp". FALSE when cancelled.
BOOL PromptPicturePath(QString& path);
// FALSE for a null page, an empty path, an extension no writer serves, or any
// failure of drawing or writing (an existing file is then left as it was).
BOOL SavePageAsPicture(CPageObj* page, const QString& path);
