// Message boxes: the style's low four bits give the buttons, bits 0x70 the icon,
// 0x100 makes the second button the default; the result is a Windows button id.
// Text is always shown as plain text. Tests install a presenter that answers
// without blocking.
#pragma once

#include <QString>
#include <functional>

#include "platform/wintypes.h"

using MsgBoxPresenter = std::function<int(const QString& text, UINT style)>;

// Shows the text; 0 when no box can be shown (no application object).
int ShowMessageBox(const QString& text, UINT style);
// Replaces the presenter for the process; an empty function restores the real box.
void SetMsgBoxPresenter(MsgBoxPresenter presenter);
