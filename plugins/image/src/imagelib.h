// The image library: a project's images by id (65536 slots that hold no
// reference), the reserved id ranges, the image folder's index and the shared
// decoded pictures.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "filecache.h"
#include "filemgr.h"
#include "modelcore/interfaces/imagelib.h"

class CImageObj;
class CImageEnum;

class CImageLib : public CObjBaseImpl<IProjImageLib> {
 public:
  CImageLib();
  ~CImageLib() override;

  BOOL AddIdRange(int first, int last) override;
  int FindFreeId(int first, int last, int fallback) override;
  BOOL IsIdUsed(UINT id) override;
  int GetCount() override { return m_count; }
  HRESULT GetImage(UINT id, IProjImage** out) override;
  HRESULT CreateEnum(IProjImageEnum** out) override;
  HRESULT ChangeId(IProjImage* image, UINT newId) override;
  HRESULT MoveIds(const UINT* ids, int count, UINT firstNewId) override;
  HRESULT OpenFolder(const QString& folder) override;
  HRESULT SaveFileIndex() override;
  HRESULT AddImage(const QString& sourceFile, UINT id, int width, int height, IProjImage** out) override;
  HRESULT LoadImage(const CVelXmlNode& record, IProjImage** out) override;

  // For the images and enumerators of this library.
  CImageObj* SlotAt(UINT id) const { return id <= kProjImageMaxId ? m_slots[id] : nullptr; }
  // Takes `image` out of its slot when it is the one there.
  void Vacate(CImageObj* image);
  // Imports `source` and returns the cache entry of the imported file with a
  // reference taken; null when the import fails.
  CImageFile* ImportFile(const QString& source);
  // Makes image `id` on `file` (whose reference passes to the image) and places
  // it in its slot; the slot must be empty.
  HRESULT MakeImage(CImageFile* file, int id, IProjImage** out, CImageObj** made = nullptr);
  void Forget(CImageEnum* e) { m_enums.erase(e); }

 private:
  void Place(CImageObj* image, UINT id);

  ImageFileCache m_cache;
  CImageFileMgr m_files;
  int m_count = 0;
  std::vector<CImageObj*> m_slots;
  std::vector<std::pair<int, int>> m_ranges;
  std::set<CImageEnum*> m_enums;
};
