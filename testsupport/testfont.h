// A font held in memory, for drawing text without the font plug-in. Glyph data
// may leave out chosen glyphs so that their fetch fails.
#pragma once

#include <set>
#include <vector>

#include "modelcore/text/charset.h"
#include "modelcore/interfaces/font.h"

// Builds solid glyph bitmaps in memory and serves them by byte offset. The font's constructor
// fills one buffer per present part, and each request for a part's data returns the same shared
// object, so its fetch count adds up over all holders. Height and widths can be changed later and
// alter the reported metrics, but the buffers keep the layout they were built with.
class CTestFontData : public CObjBaseImpl<IProjFontData> {
 public:
  CTestFontData(std::vector<BYTE> bytes, UINT glyphSize, std::set<UINT> missing)
      : m_bytes(std::move(bytes)), m_glyphSize(glyphSize), m_missing(std::move(missing)) {}
  UINT GetSize() override { return static_cast<UINT>(m_bytes.size()); }
  // The offset alone decides which glyph is tested: with 32-byte glyphs, offset 64 is glyph 2.
  // Failed fetches are counted too. The pointer leads into this object's own buffer, so the caller
  // must hold a reference while using it.
  const BYTE* GetData(UINT offset, UINT size) override {
    ++fetches;
    if (!m_missing.empty() && m_missing.count(offset / m_glyphSize)) return nullptr;
    // Widened to 64 bits so that a huge offset plus size cannot wrap round and pass.
    if (static_cast<uint64_t>(offset) + size > m_bytes.size()) return nullptr;
    return m_bytes.data() + offset;
  }
  int fetches = 0;

 private:
  std::vector<BYTE> m_bytes;
  UINT m_glyphSize;
  std::set<UINT> m_missing;
};

// Every glyph is a solid block of its part's width and the font's height, so
// that drawn glyphs show as filled cells.
class CTestFont : public CObjBaseImpl<IProjFont> {
 public:
  struct Part {
    int width = 0;
    int glyphs = 0;  // 0: the part is absent
    std::set<UINT> missing;
  };
  CTestFont(int charset, int height, Part sbc) : CTestFont(charset, height, std::move(sbc), Part()) {}
  // m_height must stay declared before m_sbc and m_mbc, because MakePart reads it through
  // GlyphSize.
  CTestFont(int charset, int height, Part sbc, Part mbc)
      : m_height(height),
        m_sbcWidth(sbc.width),
        m_mbcWidth(mbc.width),
        m_sbc(MakePart(sbc)),
        m_mbc(MakePart(mbc)),
        m_charset(charset) {}

  int GetId() override { return 0; }
  QString GetName() override { return "test"; }
  int GetCharset() override { return m_charset; }
  QString GetCharsetName() override { return {}; }
  int GetCodePage() override {
    CVelObjPtr<IProjCharset> c;
    return SUCCEEDED(CreateCharsetObject(m_charset, &c)) ? static_cast<int>(c->GetCodePage()) : 0;
  }
  int GetHeight() override { return m_height; }
  BOOL HasSbc() override { return m_sbc ? TRUE : FALSE; }
  int GetSbcWidth() override { return m_sbcWidth; }
  int GetSbcGlyphSize() override { return GlyphSize(m_sbcWidth); }
  int GetSbcGlyphCount() override { return 0; }
  QString GetSbcFile() override { return {}; }
  HRESULT GetSbcFilePath(QString& path) override { return path.clear(), S_OK; }
  HRESULT GetSbcData(IProjFontData** out) override { return Hand(m_sbc, out); }
  BOOL HasMbc() override { return m_mbc ? TRUE : FALSE; }
  int GetMbcWidth() override { return m_mbcWidth; }
  int GetMbcGlyphSize() override { return GlyphSize(m_mbcWidth); }
  int GetMbcGlyphCount() override { return 0; }
  QString GetMbcFile() override { return {}; }
  HRESULT GetMbcFilePath(QString& path) override { return path.clear(), S_OK; }
  HRESULT GetMbcData(IProjFontData** out) override { return Hand(m_mbc, out); }
  HRESULT GetLib(IProjFontLib**) override { return E_FAIL; }
  HRESULT EditProperties(QWidget*, IProjReporter*) override { return E_NOTIMPL; }
  HRESULT LoadData() override { return S_OK; }
  HRESULT UnloadData() override { return S_OK; }

  // Lets a test change what the font reports after it was selected.
  int m_height;
  int m_sbcWidth = 0;
  int m_mbcWidth = 0;
  CVelObjPtr<CTestFontData> m_sbc;
  CVelObjPtr<CTestFontData> m_mbc;

 private:
  // Rows are padded to whole bytes: width 12 and height 16 give 2 bytes a row, 32 a glyph.
  int GlyphSize(int width) const { return m_height * ((width + 7) / 8); }
  CVelObjPtr<CTestFontData> MakePart(const Part& p) {
    if (!p.glyphs) return {};
    const int size = GlyphSize(p.width);
    std::vector<BYTE> bytes(static_cast<size_t>(size) * p.glyphs);
    const int rowBytes = (p.width + 7) / 8;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const int col = static_cast<int>(i % rowBytes) * 8;
      // The leftmost pixel is the highest bit. At width 12 the second byte has col 8, and 0xFF00
      // >> 4 cut to a byte is 0xF0: four set pixels, then padding.
      bytes[i] = col + 8 <= p.width ? 0xFF : static_cast<BYTE>(0xFF00 >> (p.width - col));
    }
    return CVelObjPtr<CTestFontData>::Adopt(new CTestFontData(std::move(bytes), size, p.missing));
  }
  static HRESULT Hand(const CVelObjPtr<CTestFontData>& d, IProjFontData** out) {
    *out = nullptr;
    // S_FALSE still passes SUCCEEDED, so a caller must also check the pointer for null.
    if (!d) return S_FALSE;
    // This reference belongs to the caller, who has to release it.
    d->AddRef();
    *out = d.get();
    return S_OK;
  }
  int m_charset;
};
