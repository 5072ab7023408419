// Device-model files of the install folder "models": the input is one model file
// beside a copy of itself in upper case, and the library lists them and looks
// every model up by its ID.
#include "fuzzsupport.h"
#include "modelcore/project/devlib.h"

namespace {

fuzz::ScratchDir* g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  g_dir = new fuzz::ScratchDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  g_dir->Clear();
  g_dir->Write(QStringLiteral("model.xml"), bytes);
  g_dir->Write(QStringLiteral("COPY.XML"), bytes);
  CVelObjPtr<IProjDevLib> lib;
  if (FAILED(CreateDevLibObject(&lib)) || FAILED(lib->Load(g_dir->Path()))) return 0;
  for (int i = 0; i < lib->GetCount(); ++i) {
    lib->GetSeries(i);
    CVelObjPtr<IProjDev> dev;
    if (FAILED(lib->FindByID(lib->GetID(i), &dev))) continue;
    dev->GetResolution();
    dev->GetDescription();
    dev->GetBuilderExtension();
    dev->GetModelExt();
    dev->GetImageLib();
  }
  return 0;
}
