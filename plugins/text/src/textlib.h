// CTextLib: the text-effect library, its class table and its enumerator.
#pragma once

#include <span>

#include "logfont.h"
#include "modelcore/interfaces/texteffect.h"

class CTextBase;
class CTextLib;

struct TextEffectClass {
  const char* name;
  UINT displayId;
  CTextBase* (*create)(CTextLib* lib, const TextEffectClass* cls);
};

std::span<const TextEffectClass> TextEffectClasses();

class CTextLib : public CObjBaseImpl<IProjTextEffectLib> {
 public:
  HRESULT CreateEnum(IProjTextEffectEnum** out) override;
  HRESULT CreateEffect(const QString& className, IProjTextEffect** out) override;
  HRESULT LoadEffect(CVelXmlNode& element, IProjTextEffect** out) override;

  // Creates an effect of the class named exactly `className`.
  HRESULT CreateBase(const QString& className, CTextBase** out);

  // The font new effects start with: the font of the last effect dialog that
  // ended with OK.
  const CWuxGdipLogFont& LastFont() const { return m_lastFont; }
  void SetLastFont(const CWuxGdipLogFont& font) { m_lastFont = font; }

 private:
  CWuxGdipLogFont m_lastFont;
};

class CTextEnum : public CObjBaseImpl<IProjTextEffectEnum> {
 public:
  UINT GetCount() override;
  HRESULT Reset() override;
  HRESULT Next(QString* className, QString* displayName) override;

 private:
  size_t m_pos = 0;
};
