// The frame's eight docking panes by designer id.
#pragma once

#include "platform/wintypes.h"

class CMyPane;
class QWidget;

// The pane of id 1101-1108, hidden, owned by `parent`; null for another id.
CMyPane* CreateFramePane(UINT id, QWidget* parent);
