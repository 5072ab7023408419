/*
 * Holds images in a table with one slot per id and moves them between slots. The slots are plain
 * pointers without a reference: MakeImage puts an image in and raises the count, Vacate takes it
 * out and lowers it, and the caller owns the reference it is handed. AddImage first brings its
 * source into the folder through the file index, while LoadImage takes the name from a record;
 * both then pass a file entry to MakeImage.
 */
#include "imagelib.h"

#include <algorithm>

#include "imageenum.h"
#include "imageobj.h"
#include "pathresolve.h"

namespace {

constexpr size_t kMaxRanges = 8;

}  // namespace

CImageLib::CImageLib() : m_slots(kProjImageMaxId + 1, nullptr) {}

CImageLib::~CImageLib() {
  // Images and enumerators still held elsewhere lose their library and die by
  // their own count; the file entries they use outlive the cache.
  for (CImageObj*& slot : m_slots) {
    if (slot) slot->Detach();
    slot = nullptr;
  }
  for (CImageEnum* e : m_enums) e->Detach();
}

// A range of a single id is refused, since first must lie below last. Ranges may overlap;
// LoadImage uses the first that holds the id.
BOOL CImageLib::AddIdRange(int first, int last) {
  if (first >= last || m_ranges.size() >= kMaxRanges) return FALSE;
  m_ranges.emplace_back(first, last);
  return TRUE;
}

int CImageLib::FindFreeId(int first, int last, int fallback) {
  // The bounds are tested up front because the loop indexes m_slots directly; a range reaching
  // past the table yields the fallback even if some ids in it are free.
  if (first < 0 || last > static_cast<int>(kProjImageMaxId)) return fallback;
  for (int id = first; id <= last; ++id) {
    if (!m_slots[id]) return id;
  }
  return fallback;
}

BOOL CImageLib::IsIdUsed(UINT id) { return SlotAt(id) ? TRUE : FALSE; }

HRESULT CImageLib::GetImage(UINT id, IProjImage** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (id > kProjImageMaxId) return E_INVALIDARG;
  CImageObj* image = m_slots[id];
  if (!image) return kProjImageNotFound;
  image->AddRef();
  *out = image;
  return S_OK;
}

HRESULT CImageLib::CreateEnum(IProjImageEnum** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  IProjImageEnum* e = nullptr;
  const HRESULT hr = ProjNewObject<CImageEnum>(&e, this);
  if (FAILED(hr)) return hr;
  try {
    m_enums.insert(static_cast<CImageEnum*>(e));
  } catch (...) {
    // Detach comes before Release, as the destructor would otherwise call Forget for an enumerator
    // that never got into m_enums.
    static_cast<CImageEnum*>(e)->Detach();
    e->Release();
    return E_OUTOFMEMORY;
  }
  *out = e;
  return S_OK;
}

// Neither checks nor empties anything: the caller makes sure that `id` is within the table and its
// slot free, clears an old slot and keeps m_count.
void CImageLib::Place(CImageObj* image, UINT id) {
  m_slots[id] = image;
  image->SetIdFromLib(static_cast<int>(id));
}

void CImageLib::Vacate(CImageObj* image) {
  const int id = image->GetId();
  // An image that is not in the slot its id names leaves the table and the count alone.
  if (id < 0 || id > static_cast<int>(kProjImageMaxId) || m_slots[id] != image) return;
  m_slots[id] = nullptr;
  --m_count;
}

HRESULT CImageLib::ChangeId(IProjImage* image, UINT newId) {
  if (!image || newId > kProjImageMaxId) return E_INVALIDARG;
  const int oldId = image->GetId();
  if (oldId < 0 || oldId > static_cast<int>(kProjImageMaxId)) return E_INVALIDARG;
  CImageObj* obj = m_slots[oldId];
  // Covers a foreign image too: only this library's images sit in its slots.
  if (!obj || static_cast<IProjImage*>(obj) != image) return E_INVALIDARG;
  if (newId == static_cast<UINT>(oldId)) return S_OK;
  if (m_slots[newId]) return kProjImageIdTaken;
  m_slots[oldId] = nullptr;
  Place(obj, newId);
  return S_OK;
}

HRESULT CImageLib::MoveIds(const UINT* ids, int count, UINT firstNewId) {
  if (!ids || count <= 0 || firstNewId > kProjImageMaxId) return E_INVALIDARG;
  struct Move {
    CImageObj* image;
    UINT oldId;
    UINT target;  // may lie above 65535
    bool stays;
  };
  std::vector<Move> moves;
  try {
    // Room is reserved before any slot is emptied, so push_back cannot throw midway and lose
    // images from the table.
    moves.reserve(static_cast<size_t>(count));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  for (int j = 0; j < count; ++j) {
    CImageObj* image = SlotAt(ids[j]);
    if (!image) continue;  // an empty entry: its target stays unused
    // Emptied at once, so an id listed twice is found empty the second time and moved once.
    m_slots[ids[j]] = nullptr;
    const uint64_t target = uint64_t{firstNewId} + static_cast<uint64_t>(j);
    moves.push_back({image, ids[j], static_cast<UINT>(std::min<uint64_t>(target, UINT32_MAX)), false});
  }
  // Targets are judged once every listed image is out of its slot.
  for (Move& m : moves) m.stays = m.target > kProjImageMaxId || m_slots[m.target];
  // An image that stays needs its old slot back, so an image targeted at that
  // slot stays too; repeat until nothing changes, so every image ends in exactly
  // one slot.
  for (bool again = true; again;) {
    again = false;
    for (Move& m : moves) {
      if (m.stays) continue;
      for (const Move& s : moves) {
        // Take ids 5 and 6 moved to 6 and 7 with 7 taken: 6 stays, and then 5 stays too, as its
        // target is the slot 6 goes back to.
        if (s.stays && s.oldId == m.target) {
          m.stays = true;
          again = true;
          break;
        }
      }
    }
  }
  for (const Move& m : moves) Place(m.image, m.stays ? m.oldId : m.target);
  return S_OK;
}

HRESULT CImageLib::OpenFolder(const QString& folder) { return m_files.OpenFolder(folder) ? S_OK : E_FAIL; }

HRESULT CImageLib::SaveFileIndex() { return m_files.SaveIndex(); }

CImageFile* CImageLib::ImportFile(const QString& source) {
  const QString path = m_files.Import(source);
  if (path.isEmpty()) return nullptr;
  return m_cache.Acquire(m_files.Folder(), path);
}

// Takes over the caller's reference to `file` and releases it on failure, so callers must not.
// `id` has to be valid and free, as Place overwrites the slot.
HRESULT CImageLib::MakeImage(CImageFile* file, int id, IProjImage** out, CImageObj** made) {
  IProjImage* image = nullptr;
  const HRESULT hr = ProjNewObject<CImageObj>(&image, this, file);
  if (FAILED(hr)) {
    file->Release();
    return hr;
  }
  CImageObj* obj = static_cast<CImageObj*>(image);
  Place(obj, static_cast<UINT>(id));
  ++m_count;
  if (made) *made = obj;
  *out = image;
  return S_OK;
}

HRESULT CImageLib::AddImage(const QString& sourceFile, UINT id, int width, int height, IProjImage** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (sourceFile.isEmpty() || id > kProjImageMaxId) return E_INVALIDARG;
  // Tested before the import, so a refused id copies no file into the folder.
  if (m_slots[id]) return kProjImageIdTaken;
  CImageFile* file = ImportFile(sourceFile);
  if (!file) return E_FAIL;
  CImageObj* obj = nullptr;
  const HRESULT hr = MakeImage(file, static_cast<int>(id), out, &obj);
  if (SUCCEEDED(hr)) obj->SetSize(width, height);
  return hr;
}

HRESULT CImageLib::LoadImage(const CVelXmlNode& record, IProjImage** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  int id = -1;
  QString src;
  if (record.IsNull() || !record.ReadInt(QStringLiteral("ID"), id)) return E_FAIL;
  if (!record.ReadStr(QStringLiteral("Src"), src) || src.isEmpty()) return E_FAIL;
  BOOL checked = TRUE;
  record.ReadBool(QStringLiteral("Checked"), checked);
  int width = 0;
  int height = 0;
  // Width and height count only as a pair; with one missing SetSize is not called.
  const bool sized = record.ReadInt(QStringLiteral("Width"), width) && record.ReadInt(QStringLiteral("Height"), height);
  int cropX = 0;
  int cropY = 0;
  const CVelXmlNode crop = record.FindChild(QStringLiteral("Crop"));
  const bool cropped =
      !crop.IsNull() && crop.ReadInt(QStringLiteral("X"), cropX) && crop.ReadInt(QStringLiteral("Y"), cropY);

  if (id < 0 || id > static_cast<int>(kProjImageMaxId)) return E_INVALIDARG;
  if (m_slots[id]) {
    int moved = -1;
    for (const auto& [first, last] : m_ranges) {
      if (first <= id && id <= last) {
        // With a range 100 to 199, id 100 taken and 101 free, the image loads as 101. Only the
        // first range holding the id is searched; when it is full, or no range holds the id, the
        // load is refused.
        moved = FindFreeId(first, last, -1);
        break;
      }
    }
    if (moved < 0) return kProjImageIdTaken;
    id = moved;
  }

  // A name that is absolute or climbs out of the image folder is never opened:
  // the image loads as if its file were missing.
  const QString path = imgpath::Join(m_files.Folder(), src);
  CImageFile* file = imgpath::StaysInside(src) ? m_cache.Acquire(m_files.Folder(), path)
                                               : ImageFileCache::Refused(m_files.Folder(), path);
  if (!file) return E_OUTOFMEMORY;
  CImageObj* obj = nullptr;
  const HRESULT hr = MakeImage(file, id, out, &obj);
  if (FAILED(hr)) return hr;
  obj->SetChecked(checked);
  if (sized) obj->SetSize(width, height);
  if (cropped) {
    obj->SetCropEnabled(TRUE);
    obj->SetCropOrigin(cropX, cropY);
  }
  return S_OK;
}
