// CFontObj: the font plug-in's IProjFont, a FontInfo that belongs to one
// CFontLib. The library is not counted: it outlives its fonts in every host.
// The glyph-data side (GetSbcData, GetMbcData, LoadData, UnloadData, with the
// IProjFontData objects and their exports) lives in fontdata.cpp.
#pragma once

#include "fontinfo.h"
#include "modelcore/interfaces/font.h"

class CFontLib;

class CFontObj : public CObjBaseImpl<IProjFont> {
 public:
  CFontObj(CFontLib* lib, int id);

  FontInfo& Info() { return m_info; }
  const FontInfo& Info() const { return m_info; }
  CFontLib* Lib() const { return m_lib; }

  int GetId() override { return m_info.id; }
  QString GetName() override { return m_info.name; }
  int GetCharset() override { return m_info.charset; }
  QString GetCharsetName() override { return m_info.charsetName; }
  int GetCodePage() override { return m_info.codePage; }
  int GetHeight() override { return m_info.height; }

  BOOL HasSbc() override { return m_info.IsSbcComplete(); }
  int GetSbcWidth() override { return m_info.sbc.width; }
  int GetSbcGlyphSize() override { return m_info.sbc.glyphSize; }
  int GetSbcGlyphCount() override { return m_info.sbc.glyphCount; }
  QString GetSbcFile() override { return m_info.sbc.file; }
  HRESULT GetSbcFilePath(QString& path) override { return PartPath(m_info.sbc, path); }
  HRESULT GetSbcData(IProjFontData** out) override;

  BOOL HasMbc() override { return m_info.IsMbcComplete(); }
  int GetMbcWidth() override { return m_info.mbc.width; }
  int GetMbcGlyphSize() override { return m_info.mbc.glyphSize; }
  int GetMbcGlyphCount() override { return m_info.mbc.glyphCount; }
  QString GetMbcFile() override { return m_info.mbc.file; }
  HRESULT GetMbcFilePath(QString& path) override { return PartPath(m_info.mbc, path); }
  HRESULT GetMbcData(IProjFontData** out) override;

  HRESULT GetLib(IProjFontLib** out) override;
  HRESULT EditProperties(QWidget* parent, IProjReporter* reporter) override;
  HRESULT LoadData() override;
  HRESULT UnloadData() override;

 private:
  HRESULT PartPath(const FontPart& part, QString& path) const;

  CFontLib* m_lib;
  FontInfo m_info;
};
