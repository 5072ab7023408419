// Stand-ins for the image and text-effect plug-ins in the button-look tests:
// they remember what they were asked to draw, write small records and refuse
// records that lack their fields. The real plug-ins are loaded where their own
// behaviour matters (cloning, ids).
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/project/persistbase.h"
#include "modelcore/interfaces/texteffect.h"
#include "stubimage.h"

namespace look_test {

// Shared by the fake images and effects, so a test can check drawing and clean-up without keeping
// hold of the objects.
struct CDrawLog {
  std::vector<RECT> imageRects;
  std::vector<std::pair<QString, RECT>> texts;
  int unloads = 0;
  int freed = 0;
};

// One log for the whole test program, since an inline variable is shared by the files that include
// this header. Nothing here clears it: a test that counts calls has to reset it first.
inline CDrawLog g_log;

class CLookImage final : public CStubImage {
 public:
  CLookImage(int id, QString src) : m_id(id), m_src(std::move(src)) {}

  int GetId() override { return m_id; }
  // Keeps a copy of the rectangle, so the caller's may go away. The pointer must not be null.
  BOOL Draw(CProjGraphics&, const RECT* destination) override {
    g_log.imageRects.push_back(*destination);
    return TRUE;
  }
  // Just counted; the image stays usable afterwards.
  void Unload() override { ++g_log.unloads; }
  // Writes the two fields that CLookImageLib::LoadImage asks for, so a saved record can be loaded
  // again.
  HRESULT Save(CVelXmlNode& record) override {
    if (record.IsNull()) return E_INVALIDARG;
    record.WriteInt(QStringLiteral("ID"), m_id);
    record.WriteStr(QStringLiteral("Src"), m_src);
    return S_OK;
  }

  QString GetFilePath() override { return m_src; }
  QString GetFileName() override { return m_src; }

 private:
  int m_id;
  QString m_src;
};

class CLookImageLib final : public CStubImageLib {
 public:
  HRESULT LoadImage(const CVelXmlNode& record, IProjImage** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // Both fields are needed: a record without an ID or without a source is refused, and the
    // caller's pointer has already been set to null by then.
    int32_t id = -1;
    QString src;
    if (!record.ReadInt(QStringLiteral("ID"), id) || !record.ReadStr(QStringLiteral("Src"), src)) return E_FAIL;
    return ProjNewObject<CLookImage>(out, id, src);
  }
};

// An effect of class ".fake" with one colour; its clone fails when asked to.
class CLookEffect final : public CObjBaseImpl<IProjTextEffect> {
 public:
  explicit CLookEffect(DWORD color, bool cloneFails = false) : m_color(color), m_cloneFails(cloneFails) {}

  DWORD Color() const { return m_color; }

  BOOL DrawText(CProjGraphics&, const QString& text, const RECT& rect) override {
    g_log.texts.emplace_back(text, rect);
    return TRUE;
  }
  // Returns the running total over the effects, not a count for this one.
  int FreeResource() override { return ++g_log.freed; }
  HRESULT SaveXml(CVelXmlNode& element) override {
    if (element.IsNull()) return E_INVALIDARG;
    // The class goes into an attribute and the colour into a hexadecimal field; LoadEffect checks
    // for both.
    element.SetAttribute(QStringLiteral("Class"), QStringLiteral(".fake"));
    element.WriteULongH(QStringLiteral("Color"), m_color);
    return S_OK;
  }
  HRESULT Clone(IProjTextEffect** out) override {
    *out = nullptr;
    // Lets a test follow the path where copying a look fails half-way. The result is already null
    // at this point.
    if (m_cloneFails) return E_OUTOFMEMORY;
    return ProjNewObject<CLookEffect>(out, m_color);
  }

  HRESULT GetLib(IProjTextEffectLib** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  QString GetClassName() override { return QStringLiteral(".fake"); }
  QString GetDisplayName() override { return GetClassName(); }
  UINT GetAlign() override { return 0; }
  HRESULT SetAlign(UINT) override { return S_OK; }
  BOOL MeasureText(CProjGraphics&, const QString&, float[2]) override { return FALSE; }
  int HasProperties() override { return 0; }
  int EditProperties(QWidget*) override { return 1; }

 private:
  DWORD m_color;
  bool m_cloneFails;
};

// Held by value in CLookLibScope, so its life ends with that scope.
class CLookEffectLib final : public CObjStaticImpl<IProjTextEffectLib> {
 public:
  HRESULT LoadEffect(CVelXmlNode& element, IProjTextEffect** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    uint32_t color = 0;
    // An element of another class is refused before its colour is read, and one without a colour
    // is refused too.
    if (element.Attribute(QStringLiteral("Class")) != ".fake" || !element.ReadULongH(QStringLiteral("Color"), color))
      return E_FAIL;
    return ProjNewObject<CLookEffect>(out, color);
  }
  HRESULT CreateEnum(IProjTextEffectEnum** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT CreateEffect(const QString&, IProjTextEffect** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
};

// p is not released here: Adopt takes over the reference that ProjNewObject handed out, and the
// returned pointer owns the image.
inline CVelObjPtr<IProjImage> NewLookImage(int id, const QString& src) {
  IProjImage* p = nullptr;
  ProjNewObject<CLookImage>(&p, id, src);
  return CVelObjPtr<IProjImage>::Adopt(p);
}

inline CVelObjPtr<IProjTextEffect> NewLookEffect(DWORD color, bool cloneFails = false) {
  IProjTextEffect* p = nullptr;
  ProjNewObject<CLookEffect>(&p, color, cloneFails);
  return CVelObjPtr<IProjTextEffect>::Adopt(p);
}

// Publishes stand-in image and text-effect libraries for the life of the scope.
class CLookLibScope {
 public:
  // The library pointers are process-wide and refer to the members below, so they are valid just
  // as long as this object. Scopes must not be nested: the destructor sets null and does not
  // restore earlier libraries.
  CLookLibScope() {
    CPersistBase::SetImageLib(&m_images);
    CPersistBase::SetTextEffectLib(&m_effects);
  }
  ~CLookLibScope() {
    // Runs before the members are destroyed, so the published pointers are cleared while the
    // libraries still exist.
    CPersistBase::SetImageLib(nullptr);
    CPersistBase::SetTextEffectLib(nullptr);
  }

 private:
  CLookImageLib m_images;
  CLookEffectLib m_effects;
};

}  // namespace look_test
