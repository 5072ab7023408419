/*
 * Keeps a project's user images in order and moves them in and out of its XML. Images made or
 * loaded by the project's image library enter through Append, which also registers them with the
 * history. Add and RemoveAt broadcast events and mark the project modified, while LoadXml and
 * RemoveAll do neither. The free functions at the end create an image outside this list and read a
 * picture file's size.
 */
#include "document/userimagelist.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

#include "document/designerevents.h"
#include "document/project.h"
#include "modelcore/core/projplugins.h"
#include "platform/picturefile.h"
#include "shellbase/shellutil.h"

void CUserImageList::SetModified() {
  if (m_pProject) m_pProject->SetModified(TRUE);
}

void CUserImageList::Append(IProjImage* image) {
  m_images.push_back(image);
  if (m_pProject) m_pProject->GetSudoMgr().track_image(image);
}

BOOL CUserImageList::Add(const QString& file, int width, int height, IProjImage** out) {
  if (out) *out = nullptr;
  IProjImageLib* lib = m_pProject ? m_pProject->GetImageLib() : nullptr;
  if (file.isEmpty() || !lib) return FALSE;
  const int id = lib->FindFreeId(kProjUserImageFirstId, kProjUserImageLastId, -1);
  IProjImage* image = nullptr;
  if (id < 0 || FAILED(lib->AddImage(file, static_cast<UINT>(id), width, height, &image)) || !image) return FALSE;
  Append(image);
  if (out) *out = image;
  // Sent once the image is in the list, so a handler can already find it there.
  BroadcastEvent(EVT_IMAGE_ADDED, image, 0);
  SetModified();
  return TRUE;
}

void CUserImageList::RemoveAt(std::vector<int> indices) {
  // Each image leaves once, whatever order or repeats the caller passed.
  std::sort(indices.begin(), indices.end());
  // std::unique drops only adjacent repeats, hence the sort before it: {3, 1, 3} becomes {1, 3}.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::erase_if(indices, [this](int i) { return i < 0 || i >= GetCount(); });
  // All notices go out before the first erase, so listeners still see the full list.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) BroadcastEvent(EVT_IMAGE_REMOVING, m_images[*it], 0);
  // Going from the back keeps the remaining indices right: with {1, 3}, erasing 3 leaves 1 where
  // it was.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    IProjImage* image = m_images[*it];
    m_images.erase(m_images.begin() + *it);
    // Not released here, unlike in RemoveAll, because the history still tracks the image.
    BroadcastEvent(EVT_IMAGE_REMOVED, image, 0);
  }
  if (!indices.empty()) SetModified();
}

void CUserImageList::RemoveAll() {
  const std::vector<IProjImage*> images = std::move(m_images);
  m_images.clear();
  for (IProjImage* image : images) {
    // Untracked before the release, so the history keeps no pointer to an image that the release
    // may destroy.
    if (m_pProject) m_pProject->GetSudoMgr().untrack_image(image);
    image->Release();
  }
}

int CUserImageList::IndexOfId(int id) const {
  // GetIdAt answers -1 for a bad index, so -1 must not match an image.
  if (id == -1) return -1;
  const auto it = std::find_if(m_images.begin(), m_images.end(), [id](IProjImage* i) { return i->GetId() == id; });
  return it != m_images.end() ? static_cast<int>(it - m_images.begin()) : -1;
}

BOOL CUserImageList::FindById(int id, IProjImage** out) const { return GetAt(IndexOfId(id), out); }

// On success the caller gets a reference of its own and must release it. On failure *out stays
// untouched.
BOOL CUserImageList::GetAt(int index, IProjImage** out) const {
  if (!out || index < 0 || index >= GetCount()) return FALSE;
  *out = m_images[index];
  (*out)->AddRef();
  return TRUE;
}

int CUserImageList::GetIdAt(int index) const {
  return index >= 0 && index < GetCount() ? m_images[index]->GetId() : -1;
}

// The target is a gap between images, counted before the removal, so it may equal the count.
// Moving A in A B C D from 0 to 3 erases it, lowers the target to 2 and gives B C A D; the result
// is the new index, 2.
int CUserImageList::Move(int from, int to) {
  const int count = GetCount();
  if (from < 0 || from >= count || to < 0 || to > count) return -1;
  // The gaps on either side of the image leave it in place, so the project is not marked modified.
  if (to == from || to == from + 1) return from;
  IProjImage* image = m_images[from];
  m_images.erase(m_images.begin() + from);
  if (from < to) --to;
  m_images.insert(m_images.begin() + to, image);
  SetModified();
  return to;
}

void CUserImageList::LoadXml(const CVelXmlNode& project, const QString& group, const QString& item) {
  IProjImageLib* lib = m_pProject ? m_pProject->GetImageLib() : nullptr;
  if (group.isEmpty() || item.isEmpty() || !lib) return;
  const CVelXmlNode element = project.FindChild(group);
  if (!element) return;
  // Emptied only once the group is found; a project without it keeps the current list.
  RemoveAll();
  for (CVelXmlNode node = element.FirstChild(); node; node = node.NextSibling()) {
    if (node.Kind() != XML_NODE_ELEMENT || node.Name() != item) continue;
    IProjImage* image = nullptr;
    if (FAILED(lib->LoadImage(node, &image)) || !image) continue;
    const int id = image->GetId();
    if (id >= kProjUserImageFirstId && id <= kProjUserImageLastId) {
      // Tracked like added ones, so that one removed after loading is released.
      Append(image);
    } else {
      image->Release();
    }
  }
}

void CUserImageList::SaveXml(CVelXmlNode& project, const QString& group, const QString& item) const {
  CVelXmlNode element = project.AppendElement(group);
  for (IProjImage* image : m_images) {
    CVelXmlNode record = element.AppendElement(item);
    image->Save(record);
  }
}

BOOL CreateFileImage(CProject* project, const QString& file, IProjImage** out) {
  if (!out) return FALSE;
  *out = nullptr;
  IProjImageLib* lib = project ? project->GetImageLib() : nullptr;
  if (!lib) return FALSE;
  const int id = lib->FindFreeId(kProjFileImageFirstId, kProjFileImageLastId, -1);
  if (id < 0 || FAILED(lib->AddImage(file, static_cast<UINT>(id), 0, 0, out)) || !*out) return FALSE;
  project->SetModified(TRUE);
  return TRUE;
}

BOOL GetImageFileSize(const QString& file, SIZE* out) {
  *out = {0, 0};
  // Declared before the reader and so destroyed after it, which keeps the file alive for as long
  // as the reader may use it.
  QFile opened;
  QImageReader reader;
  if (!OpenWholePicture(file, opened, reader)) return FALSE;
  const QSize size = reader.size();
  if (!size.isValid()) return FALSE;
  *out = {size.width(), size.height()};
  return TRUE;
}
