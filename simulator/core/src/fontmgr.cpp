/*
 * Loads the project's fonts from a table of entries and one shared glyph section, and finds them
 * by id or position. Load checks that an entry's glyph parts lie inside the section before Fill
 * points the font at them, so glyphs are never copied. The fonts therefore depend on the section
 * staying loaded, and Unload drops them first.
 */
#include "simcore/fontmgr.h"

#include <algorithm>

namespace {

struct CodePageRow {
  int entry;     // the entry's code-page field
  int charset;   // charset type of the graph plug-in
  int codePage;  // the code page text is converted with
};
// Entries 936 and 10936 convert text with the same code page and differ only in charset type.
constexpr CodePageRow kCodePages[] = {
    {932, 3, 932}, {936, 1, 936}, {949, 4, 949}, {950, 5, 950}, {1252, 0, 1252}, {10936, 2, 936},
};

// Whether `count` glyphs of `size` bytes at `offset` lie inside the glyph section.
bool PartFits(uint32_t offset, uint16_t count, uint16_t size, const CPrjBytes& glyphs) {
  // An offset of kPrjNone32 means the font lacks this part, which is allowed.
  return offset == kPrjNone32 || glyphs.Contains(offset, static_cast<uint64_t>(count) * size);
}

}  // namespace

const BYTE* CFontData::GetData(UINT offset, UINT size) {
  // The sum is made in 64 bits so that it cannot wrap: offset 0xFFFFFFF0 with size 0x20 is refused
  // instead of ending at 0x10.
  const uint64_t end = static_cast<uint64_t>(offset) + size;
  if (!m_data || end > 0xFFFFFFFFull || end > m_size) return nullptr;
  return m_data + offset;
}

// Adds the offsets to the glyph base without checking them, so PartFits must have accepted both
// parts. An unknown code-page field refuses the font.
bool CFontObj::Fill(const PRJ_FONT& entry, const CPrjBytes& glyphs) {
  const auto row = std::find_if(std::begin(kCodePages), std::end(kCodePages),
                                [&](const CodePageRow& r) { return r.entry == entry.charset; });
  if (row == std::end(kCodePages)) return false;
  m_id = entry.id;
  m_charset = row->charset;
  m_codePage = row->codePage;
  // A font without glyphs keeps a height of 1. With both parts present, the multi-byte height
  // replaces the single-byte one.
  m_height = 1;
  if (entry.sbcData != kPrjNone32) {
    m_height = entry.sbcHeight;
    m_sbcWidth = entry.sbcWidth;
    m_sbcGlyphSize = entry.sbcGlyphSize;
    m_sbcGlyphCount = entry.sbcCount;
    m_sbcData = CFontData(glyphs.Data() ? glyphs.Data() + entry.sbcData : nullptr,
                          static_cast<UINT>(entry.sbcCount) * entry.sbcGlyphSize);
  }
  if (entry.mbcData != kPrjNone32) {
    m_height = entry.mbcHeight;
    m_mbcWidth = entry.mbcWidth;
    m_mbcGlyphSize = entry.mbcGlyphSize;
    m_mbcGlyphCount = entry.mbcCount;
    m_mbcData = CFontData(glyphs.Data() ? glyphs.Data() + entry.mbcData : nullptr,
                          static_cast<UINT>(entry.mbcCount) * entry.mbcGlyphSize);
  }
  return true;
}

// The path is left empty yet reported as a success; the glyphs come from memory through CFontData.
HRESULT CFontObj::GetSbcFilePath(QString& path) {
  path.clear();
  return S_OK;
}

HRESULT CFontObj::GetMbcFilePath(QString& path) {
  path.clear();
  return S_OK;
}

HRESULT CFontObj::GetLib(IProjFontLib** out) {
  if (out) *out = nullptr;
  return E_FAIL;
}

HRESULT CFontObj::GiveData(CFontData& data, IProjFontData** out) {
  if (!out) return E_INVALIDARG;
  if (!data.IsPresent()) {
    *out = nullptr;
    // S_FALSE passes a FAILED test, so a caller must also look at the pointer. On S_OK it points
    // to a member of this font and is valid only as long as the font.
    return S_FALSE;
  }
  *out = &data;
  return S_OK;
}

void CFontMgr::Load(IProjBinFileLoader* reader) {
  Unload();
  CProjRes table;
  PRJ_TABLE_HEAD head;
  if (FAILED(table.Load(reader, PRJ_RES_FONT_TABLE)) || !table.View().Read(0, head) ||
      head.entrySize != sizeof(PRJ_FONT) || head.count == 0)
    return;
  m_glyphs.Load(reader, PRJ_RES_FONT_DATA);  // without it, only fonts without glyphs fit
  const CPrjBytes entries = table.View();
  const CPrjBytes glyphs = m_glyphs.View();
  for (uint32_t p = 0; p < head.count; ++p) {
    PRJ_FONT entry;
    if (!entries.ReadAt(sizeof(PRJ_TABLE_HEAD), head.count, p, entry)) break;  // the table ends early
    // An entry counts only at the position equal to its id, which also rules out duplicate ids.
    if (entry.id != p) continue;
    if (!PartFits(entry.sbcData, entry.sbcCount, entry.sbcGlyphSize, glyphs) ||
        !PartFits(entry.mbcData, entry.mbcCount, entry.mbcGlyphSize, glyphs))
      continue;
    auto font = std::make_unique<CFontObj>();
    if (!font->Fill(entry, glyphs)) break;
    m_fonts.push_back(std::move(font));
  }
  // Find searches by halves and needs the fonts in ascending id order.
  std::sort(m_fonts.begin(), m_fonts.end(), [](const auto& a, const auto& b) { return a->GetId() < b->GetId(); });
}

void CFontMgr::Unload() {
  // The fonts hold pointers into the glyph section, so they go before it is freed.
  m_fonts.clear();
  m_glyphs.Free();
}

CFontObj* CFontMgr::Find(int id) const {
  const auto it = std::lower_bound(m_fonts.begin(), m_fonts.end(), id,
                                   [](const auto& font, int key) { return font->GetId() < key; });
  return it != m_fonts.end() && (*it)->GetId() == id ? it->get() : nullptr;
}

// Takes a position, not an id. They differ once an entry was skipped: without id 1, the font with
// id 2 is at position 1.
CFontObj* CFontMgr::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_fonts[static_cast<size_t>(index)].get() : nullptr;
}
