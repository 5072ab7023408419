// The project's user images (ids 0..8191) as the ordered list of the user-image
// pane. Every image in the list holds one reference and is live in the undo
// history; one taken out keeps that reference for undo, and the history
// releases it when it is cleared. RemoveAll releases and untracks what the list
// holds. User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "modelcore/interfaces/imagelib.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CProject;

class CUserImageList {
 public:
  explicit CUserImageList(CProject* project) : m_pProject(project) {}
  CUserImageList(const CUserImageList&) = delete;
  CUserImageList& operator=(const CUserImageList&) = delete;
  ~CUserImageList() { RemoveAll(); }

  // Imports the file as the image with the lowest free user id and appends it
  // (event 25); `out`, when given, receives it without a reference of its own.
  BOOL Add(const QString& file, int width, int height, IProjImage** out = nullptr);
  // Takes the images at the indices out (they stay alive for undo): event 26
  // for every one, last first, then 27 for each as it leaves, last first.
  void RemoveAt(std::vector<int> indices);
  void RemoveAll();
  int IndexOfId(int id) const;
  // A new reference, FALSE when none or `out` is null.
  BOOL FindById(int id, IProjImage** out) const;
  BOOL GetAt(int index, IProjImage** out) const;
  int GetIdAt(int index) const;
  int GetCount() const { return static_cast<int>(m_images.size()); }
  // Same rules as the page list's move; no event.
  int Move(int from, int to);
  int MoveToTop(int index) { return Move(index, 0); }
  int MoveUp(int index) { return Move(index, index - 1); }
  int MoveDown(int index) { return Move(index, index + 2); }
  int MoveToBottom(int index) { return Move(index, GetCount()); }
  // The group replaces the list; a file without it leaves the list alone.
  // Images outside the user range are released.
  void LoadXml(const CVelXmlNode& project, const QString& group, const QString& item);
  // The group is written even when empty.
  void SaveXml(CVelXmlNode& project, const QString& group, const QString& item) const;

  const std::vector<IProjImage*>& GetImages() const { return m_images; }
  // The whole array at once (undo records).
  void SetImages(const std::vector<IProjImage*>& images) { m_images = images; }

 private:
  void Append(IProjImage* image);
  void SetModified();

  CProject* m_pProject;
  std::vector<IProjImage*> m_images;
};

// A new file image (ids 8192..28191) of the file; FALSE when no image library
// is loaded, the range is full or the library refuses the file.
BOOL CreateFileImage(CProject* project, const QString& file, IProjImage** out);
// The picture's width and height as its header states them; FALSE (and 0 x 0)
// when the file cannot be read (picturefile.h: its whole picture is not there).
BOOL GetImageFileSize(const QString& file, SIZE* out);
