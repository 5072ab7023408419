// Test helper: loads a project file through the persistence classes and saves it
// again, so that what they keep and what they change shows with diff and
// xmllint.
//
//   resaveproj <input.vrkprj> <output.vrkprj>
//
// Image references and the text effects of button looks are kept as their
// records (no image or text-effect plug-in is loaded).
// Skipped nodes are listed on standard error. Exit status: 0 saved, 1 usage,
// 2 input unreadable or not a project, 3 output not written.

#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "modelcore/interfaces/imagelib.h"
#include "modelcore/project/persistbase.h"
#include "modelcore/interfaces/texteffect.h"
#include "platform/hresult_text.h"
#include "projfilemodel.h"
#include "stubimage.h"

namespace {

// An image that is nothing but its record, written back as it was read.
class CRecordImage final : public CStubImage {
 public:
  explicit CRecordImage(const CVelXmlNode& record) : m_record(CVelXmlNode::NewElement(record.Name())) {
    for (CVelXmlNode c = record.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      CVelXmlNode copy = c;
      if (c.Kind() == XML_NODE_ELEMENT) m_record.AppendChild(copy);
    }
  }

  HRESULT Save(CVelXmlNode& record) override {
    if (record.IsNull()) return E_INVALIDARG;
    for (CVelXmlNode c = m_record.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      CVelXmlNode copy = c;
      record.AppendChild(copy);
    }
    return S_OK;
  }
  int GetId() override {
    int32_t id = -1;
    m_record.ReadInt(QStringLiteral("ID"), id);
    return id;
  }

  BOOL SetChecked(BOOL) override { return FALSE; }
  BOOL SetCropEnabled(BOOL) override { return FALSE; }
  BOOL SetCropOrigin(int, int) override { return FALSE; }
  BOOL SetSize(int, int) override { return FALSE; }

 private:
  CVelXmlNode m_record;
};

class CRecordImageLib final : public CStubImageLib {
 public:
  HRESULT LoadImage(const CVelXmlNode& record, IProjImage** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (record.IsNull()) return E_INVALIDARG;
    return ProjNewObject<CRecordImage>(out, record);
  }
};

// The attribute naming an effect's class.
constexpr char kClass[] = "Class";

// A text effect that is nothing but its element ("Class" and the child
// elements), written back as it was read.
class CRecordTextEffect final : public CObjBaseImpl<IProjTextEffect> {
 public:
  explicit CRecordTextEffect(const CVelXmlNode& element)
      : m_class(element.Attribute(kClass)), m_record(CVelXmlNode::NewElement(element.Name())) {
    for (CVelXmlNode c = element.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      CVelXmlNode copy = c;
      if (c.Kind() == XML_NODE_ELEMENT) m_record.AppendChild(copy);
    }
  }

  HRESULT SaveXml(CVelXmlNode& element) override {
    if (element.IsNull()) return E_INVALIDARG;
    element.SetAttribute(kClass, m_class);
    for (CVelXmlNode c = m_record.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      CVelXmlNode copy = c;
      element.AppendChild(copy);
    }
    return S_OK;
  }
  QString GetClassName() override { return m_class; }

  HRESULT GetLib(IProjTextEffectLib** out) override {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  QString GetDisplayName() override { return m_class; }
  UINT GetAlign() override { return 0; }
  HRESULT SetAlign(UINT) override { return E_NOTIMPL; }
  BOOL MeasureText(CProjGraphics&, const QString&, float[2]) override { return FALSE; }
  BOOL DrawText(CProjGraphics&, const QString&, const RECT&) override { return TRUE; }
  int FreeResource() override { return 0; }
  int HasProperties() override { return 0; }
  int EditProperties(QWidget*) override { return 1; }
  HRESULT Clone(IProjTextEffect** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }

 private:
  QString m_class;
  CVelXmlNode m_record;
};

class CRecordTextEffectLib final : public CObjStaticImpl<IProjTextEffectLib> {
 public:
  HRESULT LoadEffect(CVelXmlNode& element, IProjTextEffect** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (element.IsNull()) return E_INVALIDARG;
    if (!element.HasAttribute(kClass)) return E_FAIL;
    return ProjNewObject<CRecordTextEffect>(out, element);
  }

  HRESULT CreateEnum(IProjTextEffectEnum** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT CreateEffect(const QString&, IProjTextEffect** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
};

int Resave(const QString& in, const QString& out, QTextStream& err) {
  CVelXmlDoc input;
  const HRESULT hrLoad = input.Load(in);
  if (FAILED(hrLoad)) {
    err << in << ": " << DescribeHResult(hrLoad) << Qt::endl;
    return 2;
  }
  ProjFile::CProjFileModel model;
  QString error;
  const bool loaded = model.Load(input, error);
  for (const QString& w : model.warnings) err << in << ": " << w << Qt::endl;
  if (!loaded) {
    err << in << ": " << error << Qt::endl;
    return 2;
  }
  CVelXmlDoc output;
  model.Save(output);
  const HRESULT hrSave = output.Save(out);
  if (FAILED(hrSave)) {
    err << out << ": " << DescribeHResult(hrSave) << Qt::endl;
    return 3;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QTextStream err(stderr);
  if (argc != 3) {
    err << "usage: resaveproj <input.vrkprj> <output.vrkprj>" << Qt::endl;
    return 1;
  }
  CRecordImageLib images;
  CRecordTextEffectLib effects;
  CPersistBase::SetImageLib(&images);
  CPersistBase::SetTextEffectLib(&effects);
  const int rc = Resave(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), err);
  CPersistBase::SetTextEffectLib(nullptr);
  CPersistBase::SetImageLib(nullptr);
  return rc;
}
