// A compiled image as a fuzz input: its records, not its container. The parts are
// the target model's id, the description, then resources 0 to 8 in order (an
// empty part: that resource is absent). They are written through the container
// writer, so the digest is right and what a reader meets is the mutated records.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "fuzzsupport.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"

namespace fuzz {

inline constexpr int kImageCaseParts = 2 + PRJ_RES_IMAGE_MD5 + 1;

// What a case writes: the texts and the resources present, by id.
struct ImageCase {
  QString target;
  QString description;
  std::vector<std::pair<UINT, QByteArray>> resources;
};

inline ImageCase ReadImageCase(const uint8_t* data, size_t size) {
  const std::vector<QByteArray> parts = Parts(data, size, kImageCaseParts);
  ImageCase c{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), {}};
  for (UINT id = 0; id + 2 < parts.size(); ++id)
    if (!parts[id + 2].isEmpty()) c.resources.emplace_back(id, parts[id + 2]);
  return c;
}

// Writes the case's image to `path`; false when the writer refuses it (a target
// it cannot hold) and for a case without resources, which the loader refuses by
// design.
inline bool WriteImageCase(const ImageCase& c, const QString& path) {
  CVelObjPtr<IProjBinFileCreator> creator;
  if (c.resources.empty() || FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(c.target)) ||
      FAILED(creator->SetDescription(c.description)))
    return false;
  for (const auto& [id, bytes] : c.resources)
    if (FAILED(creator->AddResource(bytes.constData(), static_cast<UINT>(bytes.size()), id))) return false;
  return SUCCEEDED(creator->Save(path));
}

inline bool WriteImageCase(const uint8_t* data, size_t size, const QString& path) {
  return WriteImageCase(ReadImageCase(data, size), path);
}

}  // namespace fuzz
