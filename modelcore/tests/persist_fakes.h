// A small image library for the persistence tests: it keeps each image's "ID"
// and "Src" and writes them back, refuses records without "Src", and counts the
// images alive.
#pragma once

#include <QImage>
#include <QString>

#include "modelcore/imagelib.h"
#include "modelcore/persistbase.h"

namespace persist_test {

inline int g_imagesAlive = 0;

class CFakeImage final : public CObjBaseImpl<IProjImage> {
 public:
  CFakeImage(int id, QString src) : m_id(id), m_src(std::move(src)) { ++g_imagesAlive; }
  ~CFakeImage() override { --g_imagesAlive; }

  HRESULT GetLib(IProjImageLib**) override { return E_NOTIMPL; }
  BOOL GetChecked() override { return TRUE; }
  BOOL SetChecked(BOOL) override { return TRUE; }
  int GetId() override { return m_id; }
  HRESULT SetId(UINT) override { return E_NOTIMPL; }
  QString GetFilePath() override { return m_src; }
  QString GetFileName() override { return m_src; }
  BOOL GetCropEnabled() override { return FALSE; }
  BOOL SetCropEnabled(BOOL) override { return TRUE; }
  POINT GetCropOrigin() override { return {}; }
  BOOL SetCropOrigin(int, int) override { return TRUE; }
  SIZE GetImageSize() override { return {-1, -1}; }
  SIZE GetSize() override { return {}; }
  BOOL SetSize(int, int) override { return TRUE; }
  BOOL SetFile(const QString&) override { return FALSE; }
  BOOL Draw(CProjGraphics&, const RECT*) override { return FALSE; }
  BOOL DrawStretched(CProjGraphics&, const RECT*) override { return FALSE; }
  BOOL DrawPart(CProjGraphics&, const RECT*, const POINT*) override { return FALSE; }
  void Unload() override {}
  int GetImageType() override { return kProjImageTypeUnknown; }
  int GetPixelFormat() override { return 0; }
  const QImage* GetGdipImage() override { return nullptr; }
  HRESULT Save(CVelXmlNode& record) override {
    if (record.IsNull()) return E_INVALIDARG;
    record.WriteInt(QStringLiteral("ID"), m_id);
    record.WriteStr(QStringLiteral("Src"), m_src);
    return S_OK;
  }
  HRESULT Clone(UINT, IProjImage**) override { return E_NOTIMPL; }

 private:
  int m_id;
  QString m_src;
};

class CFakeImageLib final : public CObjStaticImpl<IProjImageLib> {
 public:
  BOOL AddIdRange(int, int) override { return FALSE; }
  int FindFreeId(int, int, int fallback) override { return fallback; }
  BOOL IsIdUsed(UINT) override { return FALSE; }
  int GetCount() override { return g_imagesAlive; }
  HRESULT GetImage(UINT, IProjImage**) override { return kProjImageNotFound; }
  HRESULT CreateEnum(IProjImageEnum**) override { return E_NOTIMPL; }
  HRESULT ChangeId(IProjImage*, UINT) override { return E_NOTIMPL; }
  HRESULT MoveIds(const UINT*, int, UINT) override { return E_NOTIMPL; }
  HRESULT OpenFolder(const QString&) override { return S_OK; }
  HRESULT SaveFileIndex() override { return S_OK; }
  HRESULT AddImage(const QString&, UINT, int, int, IProjImage**) override { return E_NOTIMPL; }
  HRESULT LoadImage(const CVelXmlNode& record, IProjImage** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    int32_t id = -1;
    QString src;
    if (!record.ReadInt(QStringLiteral("ID"), id) || !record.ReadStr(QStringLiteral("Src"), src) || src.isEmpty()) {
      return E_FAIL;
    }
    return ProjNewObject<CFakeImage>(out, id, src);
  }
};

// Publishes a fake image library for the life of the scope.
class CImageLibScope {
 public:
  CImageLibScope() { CPersistBase::SetImageLib(&m_lib); }
  ~CImageLibScope() { CPersistBase::SetImageLib(nullptr); }
  CFakeImageLib& Lib() { return m_lib; }

 private:
  CFakeImageLib m_lib;
};

inline CVelObjPtr<IProjImage> NewImage(int id, const QString& src) {
  IProjImage* p = nullptr;
  ProjNewObject<CFakeImage>(&p, id, src);
  return CVelObjPtr<IProjImage>::Adopt(p);
}

// The element's child elements as "name=text" (leaves) or "name", for comparing
// what was written.
inline QString Dump(const CVelXmlNode& element) {
  QString out;
  for (CVelXmlNode c = element.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Kind() != XML_NODE_ELEMENT) continue;
    if (!out.isEmpty()) out += u' ';
    out += c.Name();
    bool leaf = true;
    for (CVelXmlNode g = c.FirstChild(); !g.IsNull(); g = g.NextSibling()) leaf &= g.Kind() != XML_NODE_ELEMENT;
    if (leaf) out += u'=' + c.Text();
  }
  return out;
}

}  // namespace persist_test
