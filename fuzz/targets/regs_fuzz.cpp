// The "Regs" part of a project file through the register plug-in: loaded, every
// register formatted, saved, and loaded back. The input is a document whose root
// holds the "Regs" element.
#include "fuzzsupport.h"
#include "modelcore/interfaces/reglib.h"

namespace {

PFN_CreateRegLibObject g_create;

void Walk(IProjRegLib* lib) {
  for (int i = 0; i < lib->GetCount(); ++i) {
    CVelObjPtr<IProjReg> reg;
    if (FAILED(lib->GetRegAt(i, &reg))) continue;
    QString text;
    reg->FormatValue(text, 64, 3);
    reg->FormatMin(text, 64, 3);
    reg->FormatMax(text, 64, 3);
    reg->GetValueStr();
    reg->GetValueBin();
    double d;
    reg->GetValueDouble(&d);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  g_create = fuzz::PluginExport<PFN_CreateRegLibObject>("varbank.so", "CreateRegLibObject");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVelXmlDoc doc;
  if (FAILED(doc.LoadFromString(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))))
    return 0;
  CVelXmlNode root = doc.Root();
  CVelObjPtr<IProjRegLib> lib;
  if (FAILED(g_create(&lib))) return 0;
  lib->LoadXml(root, QStringLiteral("Regs"));
  Walk(lib.get());

  CVelXmlDoc out;
  CVelXmlNode project = CVelXmlNode::NewElement(QStringLiteral("Project"));
  if (FAILED(out.SetRoot(project)) || FAILED(lib->SaveXml(project, QStringLiteral("Regs")))) return 0;
  CVelXmlDoc back;
  if (FAILED(back.LoadFromString(out.SaveToString()))) return 0;
  CVelXmlNode backRoot = back.Root();
  CVelObjPtr<IProjRegLib> again;
  if (SUCCEEDED(g_create(&again))) {
    again->LoadXml(backRoot, QStringLiteral("Regs"));
    Walk(again.get());
  }
  return 0;
}
