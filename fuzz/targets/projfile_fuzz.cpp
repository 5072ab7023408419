// The project file with every widget kind: loaded through the persistence
// classes (with the real image and text-effect plug-ins), saved, and loaded again;
// what a loaded project saves must load back and save the same once more.
#include <cstdlib>

#include "fuzzsupport.h"
#include "modelcore/interfaces/imagelib.h"
#include "modelcore/interfaces/texteffect.h"
#include "modelcore/project/persistbase.h"
#include "projfilemodel.h"

namespace {

bool LoadModel(const QByteArray& xml, ProjFile::CProjFileModel& model) {
  CVelXmlDoc doc;
  QString error;
  return SUCCEEDED(doc.LoadFromString(xml)) && model.Load(doc, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  // The image folder stays empty: every picture is missing.
  IProjImageLib* images = nullptr;
  fuzz::PluginExport<PFN_CreateImageLibObject>("image.so", kCreateImageLibObjectName)(&images);
  if (images) images->OpenFolder(fuzz::Scratch().Path());
  IProjTextEffectLib* effects = nullptr;
  fuzz::PluginExport<PFN_CreateTextEffectLibObject>("text.so", "CreateTextEffectLibObject")(0, &effects);
  CPersistBase::SetImageLib(images);
  CPersistBase::SetTextEffectLib(effects);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QByteArray saved;
  {
    // One project at a time holds the library's image ids, as in the designer.
    ProjFile::CProjFileModel first;
    if (!LoadModel(xml, first)) return 0;
    saved = SaveModel(first);
  }
  ProjFile::CProjFileModel second;
  if (!LoadModel(saved, second)) {
    std::fprintf(stderr, "a saved project does not load back:\n%s\n", saved.constData());
    std::abort();
  }
  // Readers correct what they take in, so a project saved once saves the same again.
  const QByteArray again = SaveModel(second);
  if (again != saved) {
    std::fprintf(stderr, "a saved project saves differently:\n%s\n----\n%s\n", saved.constData(), again.constData());
    std::abort();
  }
  return 0;
}
