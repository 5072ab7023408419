// The image folder as a project holds it: "files.xml" with its records, a
// picture file, and an image record of the project file naming it. The library
// opens the folder, loads the record (which must save and load back the same),
// decodes the picture, imports a picture and saves the index.
//
// Input: files.xml, the picture file's name, its bytes, the image record, each
// part ended by the separator line of fuzzsupport.h.
#include "fuzzsupport.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/velxml.h"

namespace {

PFN_CreateImageLibObject g_create;

QByteArray SaveRecord(IProjImage* image) {
  CVelXmlDoc doc;
  CVelXmlNode rec = CVelXmlNode::NewElement(QStringLiteral("Image"));
  if (FAILED(doc.SetRoot(rec)) || FAILED(image->Save(rec))) return {};
  return doc.SaveToString();
}

// The record a loaded image saves loads in another library of the same folder
// and saves the same again.
void RoundTrip(IProjImage* image, const QString& folder) {
  const QByteArray saved = SaveRecord(image);
  CVelXmlDoc doc;
  CVelObjPtr<IProjImageLib> lib;
  CVelObjPtr<IProjImage> back;
  if (FAILED(doc.LoadFromString(saved)) || FAILED(g_create(&lib)) || FAILED(lib->OpenFolder(folder)) ||
      FAILED(lib->LoadImage(doc.Root(), &back))) {
    std::fprintf(stderr, "a saved image record does not load back:\n%s\n", saved.constData());
    std::abort();
  }
  if (SaveRecord(back.get()) != saved) {
    std::fprintf(stderr, "a saved image record saves differently:\n%s\n", saved.constData());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  g_create = fuzz::PluginExport<PFN_CreateImageLibObject>("image.so", kCreateImageLibObjectName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<QByteArray> parts = fuzz::Parts(data, size, 4);
  fuzz::Scratch().Clear();
  QDir(fuzz::Scratch().Path()).mkpath(QStringLiteral("images"));
  const QString folder = fuzz::Scratch().FilePath(QStringLiteral("images"));
  QString name = QString::fromUtf8(parts[1]).trimmed();
  // The picture is written inside the folder only; what the record names is free.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith('.'))
    name = QStringLiteral("PIC.PNG");
  fuzz::Scratch().Write(QStringLiteral("images/files.xml"), parts[0]);
  fuzz::Scratch().Write(QStringLiteral("images/") + name, parts[2]);

  CVelObjPtr<IProjImageLib> lib;
  if (FAILED(g_create(&lib)) || FAILED(lib->OpenFolder(folder))) return 0;
  CVelXmlDoc doc;
  if (SUCCEEDED(doc.LoadFromString(parts[3]))) {
    CVelObjPtr<IProjImage> image;
    if (SUCCEEDED(lib->LoadImage(doc.Root(), &image))) {
      image->GetImageSize();
      image->GetImageType();
      image->GetPixelFormat();
      image->GetGdipImage();
      image->GetFilePath();
      image->Unload();
      RoundTrip(image.get(), folder);
    }
  }
  // The picture imported from outside the folder, as the designer adds one.
  const QString source = fuzz::Scratch().FilePath(QStringLiteral("source.png"));
  fuzz::Scratch().Write(QStringLiteral("source.png"), parts[2]);
  CVelObjPtr<IProjImage> added;
  if (SUCCEEDED(lib->AddImage(source, 1, 0, 0, &added))) added->GetImageSize();
  lib->SaveFileIndex();
  return 0;
}
