// The "Regs" part of a project file through the register plug-in: loaded, every
// register formatted, saved, loaded back and saved the same again. The input is a
// document whose root holds the "Regs" element.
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

QByteArray Save(IProjRegLib* lib) {
  CVelXmlDoc out;
  CVelXmlNode project = CVelXmlNode::NewElement(QStringLiteral("Project"));
  if (FAILED(out.SetRoot(project))) return {};
  lib->SaveXml(project, QStringLiteral("Regs"));
  return out.SaveToString();
}

[[noreturn]] void Fail(const char* what, const QByteArray& first, const QByteArray& second) {
  std::fprintf(stderr, "%s:\n%s\n----\n%s\n", what, first.constData(), second.constData());
  std::abort();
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
  const QByteArray saved = Save(lib.get());

  // What the library saves loads back whole and saves the same again.
  CVelXmlDoc back;
  if (FAILED(back.LoadFromString(saved))) Fail("saved registers are no document", saved, {});
  CVelXmlNode backRoot = back.Root();
  CVelObjPtr<IProjRegLib> again;
  if (FAILED(g_create(&again))) return 0;
  if (FAILED(again->LoadXml(backRoot, QStringLiteral("Regs")))) Fail("saved registers do not load back", saved, {});
  Walk(again.get());
  const QByteArray resaved = Save(again.get());
  if (resaved != saved) Fail("saved registers save differently", saved, resaved);
  return 0;
}
