// Stands in for the glyph-data side of CFontObj while fontdata.cpp is not part of
// the tree: the font list and dialog tests only drop glyph data.
#include "fontobj.h"

HRESULT CFontObj::GetSbcData(IProjFontData** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CFontObj::GetMbcData(IProjFontData** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CFontObj::LoadData() { return E_NOTIMPL; }

HRESULT CFontObj::UnloadData() {
  for (FontPart* part : {&m_info.sbc, &m_info.mbc}) {
    part->data.Reset();
    part->glyphCount = 0;
  }
  return S_OK;
}
