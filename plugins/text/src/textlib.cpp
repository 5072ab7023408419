/*
 * Creates text effects by class name, fresh or from a saved element, and lists the classes. Both
 * ways of creating go through the same table, whose matching row supplies the function that builds
 * the object. Loading first creates the effect by its Class attribute and then lets it read its
 * own fields.
 */
#include "textlib.h"

#include "solidtext.h"
#include "textstrings.h"

namespace {

// Each effect is given the address of its row, so the table has to live as long as the program.
constexpr TextEffectClass kClasses[] = {
    {".solid", 20000, &CSolidText::Create},
};

}  // namespace

std::span<const TextEffectClass> TextEffectClasses() { return kClasses; }

HRESULT CTextLib::CreateEnum(IProjTextEffectEnum** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CTextEnum>(out);
}

HRESULT CTextLib::CreateBase(const QString& className, CTextBase** out) {
  *out = nullptr;
  for (const TextEffectClass& cls : kClasses) {
    if (className == QLatin1String(cls.name)) {
      // No exception may pass through the HRESULT interface, so whatever building throws is
      // reported as lack of memory.
      try {
        *out = cls.create(this, &cls);
      } catch (...) {
        return E_OUTOFMEMORY;
      }
      return S_OK;
    }
  }
  return PROJ_E_TEXT_CLASS_NOT_FOUND;
}

HRESULT CTextLib::CreateEffect(const QString& className, IProjTextEffect** out) {
  if (!out) return E_INVALIDARG;
  CTextBase* effect = nullptr;
  const HRESULT hr = CreateBase(className, &effect);
  *out = effect;
  // On failure effect is still null, so the caller's pointer is cleared too.
  return hr;
}

HRESULT CTextLib::LoadEffect(CVelXmlNode& element, IProjTextEffect** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (element.IsNull()) return E_INVALIDARG;
  QString className;
  if (!element.ReadAttrStr("Class", className)) return E_FAIL;
  CTextBase* effect = nullptr;
  HRESULT hr = CreateBase(className, &effect);
  if (FAILED(hr)) return hr;
  hr = effect->LoadXml(element);
  if (FAILED(hr)) {
    // A half-loaded effect is dropped here and the caller's pointer stays null.
    effect->Release();
    return hr;
  }
  *out = effect;
  return S_OK;
}

UINT CTextEnum::GetCount() { return UINT(TextEffectClasses().size()); }

HRESULT CTextEnum::Reset() {
  m_pos = 0;
  return S_OK;
}

HRESULT CTextEnum::Next(QString* className, QString* displayName) {
  const auto classes = TextEffectClasses();
  if (m_pos >= classes.size()) return PROJ_E_TEXT_NO_MORE_ITEMS;
  // The position advances even if both output pointers are null.
  const TextEffectClass& cls = classes[m_pos++];
  if (className) *className = QString::fromLatin1(cls.name);
  if (displayName) *displayName = TextStr(cls.displayId);
  return S_OK;
}

extern "C" HRESULT CreateTextEffectLibObject(int, IProjTextEffectLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CTextLib>(out);
}
