// The editing dialogs as the shell's provider of IShellServices runs them: one
// plain function per entry, each modal over `parent`, IDOK or IDCANCEL.
#pragma once

#include <memory>

#include "platform/wintypes.h"

class CBinData;
class CDrawObj;
class CProjButton;
class QWidget;
struct IProjImage;

// The byte-string editor on `bytes`, which holds the edited bytes after IDOK.
int RunBinDataDialog(CBinData& bytes, QWidget* parent = nullptr);
// The grid dialog on the open project's grid spacing; IDCANCEL at once without
// an open project.
int RunGridDialog(QWidget* parent = nullptr);
// The crop dialog on `image` for `widget`; after IDOK `rect` holds the chosen
// rectangle in picture pixels.
int RunImageCropDialog(IProjImage* image, const CDrawObj& widget, RECT& rect, QWidget* parent = nullptr);
// The button look manager on `look` for `widget`. IDOK only when confirmed with
// a change: `edited` then holds the edited look and `size` the new button size.
int RunButtonLookDialog(const CProjButton& look, CDrawObj& widget, std::unique_ptr<CProjButton>& edited, SIZE& size,
                        QWidget* parent = nullptr);
int RunBitButtonDialog(UINT& mask, QWidget* parent = nullptr);
int RunBitLampDialog(UINT& mask, BOOL& allBits, QWidget* parent = nullptr);
