/*
 * Fills the font table, scanning the stored rows for a duplicate id first; entries carrying
 * kPrjFontNoId skip that scan, so several unused ids can each keep a row.
 */
#include "build/fontpack.h"

#include <cstring>

#include "build/builderext.h"

namespace {
constexpr UINT kMsgFontIdTaken = 2500;  // "字体ID(%lu)已经存在。"
}

void CFontPack::AddEntry(const PRJ_FONT& entry) {
  if (entry.id != kPrjFontNoId) {
    for (UINT i = 0, n = GetCount(); i < n; ++i) {
      if (GetEntry(i)[offsetof(PRJ_FONT, id)] == entry.id)
        ProjBuild::BuildFailFormat(kMsgFontIdTaken, static_cast<UINT>(entry.id));
    }
  }
  AppendEntry(&entry);
}

void CFontPack::Write(IProjBinFileCreator* creator) {
  WriteResources(creator, PRJ_RES_FONT_MD5, PRJ_RES_FONT_TABLE, PRJ_RES_FONT_DATA);
}
