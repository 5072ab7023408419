// The font plug-in's string table (the font dialog's messages).
#pragma once

#include "platform/strtable.h"

// Each id has its entry in the table in fontstrings.cpp. The values are set by hand and leave gaps
// at 21754 and 21756.
enum FontStringId : UINT {
  IDS_FONT_NEED_ID = 21745,
  IDS_FONT_BAD_ID = 21746,
  IDS_FONT_NEED_NAME = 21747,
  IDS_FONT_NAME_EXISTS = 21748,
  IDS_FONT_NEED_CHARSET = 21749,
  IDS_FONT_BAD_CHARSET = 21750,
  IDS_FONT_NEED_HEIGHT = 21751,
  IDS_FONT_BAD_HEIGHT = 21752,
  IDS_FONT_BAD_MBC_WIDTH = 21753,
  IDS_FONT_BAD_SBC_WIDTH = 21755,
  IDS_FONT_NEED_PART = 21757,
};

const CStringTable& FontStrings();
