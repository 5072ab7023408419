// Device-model files of the install folder "models": the input is one model file
// beside a copy of itself in upper case, and the library lists them and looks
// every model up by its ID.
#include "fuzzsupport.h"
#include "modelcore/project/devlib.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz::Scratch().Clear();
  fuzz::Scratch().Write(QStringLiteral("model.xml"), bytes);
  fuzz::Scratch().Write(QStringLiteral("COPY.XML"), bytes);
  CVelObjPtr<IProjDevLib> lib;
  if (FAILED(CreateDevLibObject(&lib)) || FAILED(lib->Load(fuzz::Scratch().Path()))) return 0;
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
