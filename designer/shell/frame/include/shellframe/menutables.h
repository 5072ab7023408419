// The frame's menus and accelerators as data: menu 101 (no project open) and
// menu 102 (a project is open), each a list of pop-ups, and accelerator table
// 100. The frame builds its menu bars from them.
#pragma once

#include <span>

#include "platform/wintypes.h"

struct CMenuItemDef {
  // A command id; 0 a separator; kRecentSubMenu the recent-project sub-menu.
  UINT id;
  // UTF-8; "\t" separates the shortcut shown beside the text.
  const char* text;
};

inline constexpr UINT kRecentSubMenu = 1;

struct CPopupDef {
  const char* title;
  std::span<const CMenuItemDef> items;
};

struct CAccelDef {
  UINT id;
  const char* key;  // Qt's portable key text
};

// Menu 100 is not built: the frame is never shown with it.
std::span<const CPopupDef> MenuNoProject();  // 101
std::span<const CPopupDef> MenuProject();    // 102
std::span<const CAccelDef> AccelTable();     // 100
// The placeholder item of the recent-project sub-menu.
inline constexpr const char* kRecentTitle = "最近的工程(&J)";
inline constexpr const char* kRecentPlaceholder = "<没有工程>";
