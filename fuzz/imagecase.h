// A compiled image as a fuzz input: its records, not its container. The parts are
// the target model's id, the description, then resources 0 to 8 in order (an
// empty part: that resource is absent). They are written through the container
// writer, so the digest is right and what a reader meets is the mutated records.
#pragma once

#include <QString>

#include "fuzzsupport.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"

namespace fuzz {

inline constexpr int kImageCaseParts = 2 + PRJ_RES_IMAGE_MD5 + 1;

// Writes the case's image to `path`; false when the writer refuses it (a target
// it cannot hold) and for a case without resources, which the loader refuses by
// design.
inline bool WriteImageCase(const uint8_t* data, size_t size, const QString& path) {
  const std::vector<QByteArray> parts = Parts(data, size, kImageCaseParts);
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(QString::fromUtf8(parts[0]))) ||
      FAILED(creator->SetDescription(QString::fromUtf8(parts[1]))))
    return false;
  bool any = false;
  for (UINT id = 0; id + 2 < parts.size(); ++id) {
    const QByteArray& bytes = parts[id + 2];
    if (bytes.isEmpty()) continue;
    if (FAILED(creator->AddResource(bytes.constData(), static_cast<UINT>(bytes.size()), id))) return false;
    any = true;
  }
  return any && SUCCEEDED(creator->Save(path));
}

}  // namespace fuzz
