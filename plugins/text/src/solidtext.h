// CSolidText (".solid"): a text in one font and one solid colour.
#pragma once

#include "logfont.h"
#include "textbase.h"

// Keeps the font and colour here, while alignment and direction come from CTextBase. Nothing is
// computed ahead, so a changed value shows at the next measuring or drawing.
class CSolidText : public CTextBase {
 public:
  CSolidText(CTextLib* lib, const TextEffectClass* cls);
  static CTextBase* Create(CTextLib* lib, const TextEffectClass* cls);

  BOOL MeasureText(CProjGraphics& graphics, const QString& text, float size[2]) override;
  BOOL DrawText(CProjGraphics& graphics, const QString& text, const RECT& rect) override;
  int FreeResource() override { return 0; }  // nothing is cached
  HRESULT SaveXml(CVelXmlNode& element) override;
  int EditProperties(QWidget* parent) override;
  HRESULT Clone(IProjTextEffect** out) override;
  HRESULT LoadXml(CVelXmlNode& element) override;

  const CWuxGdipLogFont& Font() const { return m_font; }
  void SetFont(const CWuxGdipLogFont& font) { m_font = font; }
  ULONG Color() const { return m_color; }
  void SetColor(ULONG argb) { m_color = argb; }

 private:
  CWuxGdipLogFont m_font;
  // ARGB with alpha in the top byte, so the default is opaque black; the XML form drops the alpha.
  ULONG m_color = 0xFF000000;
};
