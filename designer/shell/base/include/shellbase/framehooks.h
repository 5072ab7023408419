// What the shell bases need of the main frame, installed by the frame when it
// is created. Without a frame (tests, start-up) each hook may be empty and the
// call does nothing.
#pragma once

#include <QString>
#include <functional>

#include "platform/wintypes.h"

class CMyLogWnd;

struct CFrameHooks {
  // Shows the text as the status bar's message.
  std::function<void(const QString& text)> setMessageText;
  // Shows or hides the pane of that designer id.
  std::function<void(UINT paneId, BOOL show)> showPaneById;
  // The build-log window.
  std::function<CMyLogWnd*()> buildLogWnd;
};

void SetFrameHooks(CFrameHooks hooks);
const CFrameHooks& FrameHooks();
