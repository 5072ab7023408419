// The bitmap fonts of the loaded image (sections 3 and 4), served through the
// font interfaces that the graph plug-in draws text with. Fonts and their glyph
// bytes belong to the font manager: AddRef and Release do nothing.
#pragma once

#include <memory>
#include <vector>

#include "modelcore/interfaces/font.h"
#include "simcore/projres.h"

// The glyphs of one font part: a view into section 4.
class CFontData : public CObjStaticImpl<IProjFontData> {
 public:
  CFontData() = default;
  CFontData(const BYTE* data, UINT size) : m_data(data), m_size(size) {}
  virtual ~CFontData() = default;

  UINT GetSize() override { return m_size; }
  const BYTE* GetData(UINT offset, UINT size) override;
  bool IsPresent() const { return m_data && m_size; }

 private:
  const BYTE* m_data = nullptr;
  UINT m_size = 0;
};

class CFontObj : public CObjStaticImpl<IProjFont> {
 public:
  CFontObj() = default;
  virtual ~CFontObj() = default;

  // Takes the entry's values; false for a code page the simulator does not know.
  // The glyph areas must already be known to lie inside `glyphs`.
  bool Fill(const PRJ_FONT& entry, const CPrjBytes& glyphs);

  int GetId() override { return m_id; }
  QString GetName() override { return {}; }
  int GetCharset() override { return m_charset; }
  QString GetCharsetName() override { return {}; }
  int GetCodePage() override { return m_codePage; }
  int GetHeight() override { return m_height; }

  BOOL HasSbc() override { return m_sbcData.IsPresent(); }
  int GetSbcWidth() override { return m_sbcWidth; }
  int GetSbcGlyphSize() override { return m_sbcGlyphSize; }
  int GetSbcGlyphCount() override { return m_sbcGlyphCount; }
  QString GetSbcFile() override { return {}; }
  HRESULT GetSbcFilePath(QString& path) override;
  HRESULT GetSbcData(IProjFontData** out) override { return GiveData(m_sbcData, out); }

  BOOL HasMbc() override { return m_mbcData.IsPresent(); }
  int GetMbcWidth() override { return m_mbcWidth; }
  int GetMbcGlyphSize() override { return m_mbcGlyphSize; }
  int GetMbcGlyphCount() override { return m_mbcGlyphCount; }
  QString GetMbcFile() override { return {}; }
  HRESULT GetMbcFilePath(QString& path) override;
  HRESULT GetMbcData(IProjFontData** out) override { return GiveData(m_mbcData, out); }

  HRESULT GetLib(IProjFontLib** out) override;
  HRESULT EditProperties(QWidget*, IProjReporter*) override { return E_NOTIMPL; }
  HRESULT LoadData() override { return S_OK; }
  HRESULT UnloadData() override { return S_OK; }

 private:
  static HRESULT GiveData(CFontData& data, IProjFontData** out);

  int m_id = -1;
  int m_charset = 0;
  int m_codePage = 0;
  int m_height = 1;
  int m_sbcWidth = 0, m_sbcGlyphSize = 0, m_sbcGlyphCount = 0;
  int m_mbcWidth = 0, m_mbcGlyphSize = 0, m_mbcGlyphCount = 0;
  CFontData m_sbcData;
  CFontData m_mbcData;
};

class CFontMgr {
 public:
  // Reads the font table and keeps the glyph section; an image without a usable
  // table has no fonts. Entries whose id byte is not their position, or whose
  // glyphs do not lie inside the glyph section, are skipped; an unknown code
  // page ends the table.
  void Load(IProjBinFileLoader* reader);
  void Unload();

  // Binary search by font id; null when absent.
  CFontObj* Find(int id) const;
  int GetCount() const { return static_cast<int>(m_fonts.size()); }
  CFontObj* GetAt(int index) const;

 private:
  CProjRes m_glyphs;
  std::vector<std::unique_ptr<CFontObj>> m_fonts;  // sorted by id
};
