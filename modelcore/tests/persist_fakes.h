// A small image library for the persistence tests: it keeps each image's "ID"
// and "Src" and writes them back, refuses records without "Src", and counts the
// images alive.
#pragma once

#include <QImage>
#include <QString>

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/project/persistbase.h"
#include "stubimage.h"

namespace persist_test {

inline int g_imagesAlive = 0;

class CFakeImage final : public CStubImage {
 public:
  CFakeImage(int id, QString src) : m_id(id), m_src(std::move(src)) { ++g_imagesAlive; }
  ~CFakeImage() override { --g_imagesAlive; }

  int GetId() override { return m_id; }
  QString GetFilePath() override { return m_src; }
  QString GetFileName() override { return m_src; }
  HRESULT Save(CVelXmlNode& record) override {
    if (record.IsNull()) return E_INVALIDARG;
    record.WriteInt(QStringLiteral("ID"), m_id);
    record.WriteStr(QStringLiteral("Src"), m_src);
    return S_OK;
  }

 private:
  int m_id;
  QString m_src;
};

class CFakeImageLib final : public CStubImageLib {
 public:
  int GetCount() override { return g_imagesAlive; }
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
