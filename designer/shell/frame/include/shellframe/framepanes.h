// The frame's eight docking panes by designer id. Panes whose window is built
// elsewhere are made here; until then a pane is an empty placeholder with the
// right id and caption.
#pragma once

#include "platform/wintypes.h"

class CMyPane;
class QWidget;

// The pane of id 1101-1108, hidden, owned by `parent`.
CMyPane* CreateFramePane(UINT id, QWidget* parent);
// Whether the pane of that id is still a placeholder.
bool IsPlaceholderPane(UINT id);
