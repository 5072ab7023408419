// The image plug-in's interfaces: the library of a project's images, the images
// themselves and the enumerator over them. The plug-in exports
// CreateImageLibObject; hosts load it by file name and keep the library alive
// while any image or enumerator of it lives.
#pragma once

#include <QImage>
#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/graphics/pixelformat.h"
#include "modelcore/interfaces/projgraphics.h"
#include "platform/velxml.h"
#include "platform/winerror.h"
#include "platform/wintypes.h"

struct IProjImageLib;

// Image ids are slot indexes 0 .. kProjImageMaxId.
inline constexpr UINT kProjImageMaxId = 65535;

// Results of the image library besides the common ones.
inline constexpr HRESULT kProjImageNotFound = HResultFromWin32(1168);                    // 0x80070490
inline constexpr HRESULT kProjImageIdTaken = HResultFromWin32(ERROR_ALREADY_EXISTS);     // 0x800700B7
inline constexpr HRESULT kProjImageNoMoreItems = HResultFromWin32(ERROR_NO_MORE_ITEMS);  // 0x80070103

// Image types as GetImageType answers them.
inline constexpr int kProjImageTypeUnknown = 0;
inline constexpr int kProjImageTypeBitmap = 1;
inline constexpr int kProjImageTypeMetafile = 2;

// One picture of a project: an id in its library, a file in the project's image
// folder, a Checked mark, a display size and an optional crop origin. Setters
// change only this image; hosts raise events and record undo themselves.
struct IProjImage : IObjBase {
  // S_OK with a reference to the library; E_INVALIDARG for null; E_FAIL once
  // the library is gone.
  virtual HRESULT GetLib(IProjImageLib** out) = 0;
  virtual BOOL GetChecked() = 0;
  virtual BOOL SetChecked(BOOL checked) = 0;
  virtual int GetId() = 0;
  // The result of IProjImageLib::ChangeId for this image.
  virtual HRESULT SetId(UINT id) = 0;
  // The file's real path on disk (found without regard to case inside the image
  // folder); the stored path with its upper-case name when the file is missing.
  virtual QString GetFilePath() = 0;
  // The file-name part in upper case, as image records store it.
  virtual QString GetFileName() = 0;
  virtual BOOL GetCropEnabled() = 0;
  virtual BOOL SetCropEnabled(BOOL enabled) = 0;
  virtual POINT GetCropOrigin() = 0;
  virtual BOOL SetCropOrigin(int x, int y) = 0;
  // Natural pixel size of the file; (-1, -1) when it cannot be read.
  virtual SIZE GetImageSize() = 0;
  // Display size; 0 means unset.
  virtual SIZE GetSize() = 0;
  virtual BOOL SetSize(int width, int height) = 0;
  // Imports `path` into the image folder and switches the image to that file;
  // id, size, crop and Checked stay. FALSE for an empty path or a failed import.
  virtual BOOL SetFile(const QString& path) = 0;
  // DrawPart at the crop origin when cropping is on, else DrawStretched.
  virtual BOOL Draw(CProjGraphics& g, const RECT* destination) = 0;
  // The whole picture scaled into the destination.
  virtual BOOL DrawStretched(CProjGraphics& g, const RECT* destination) = 0;
  // The destination-sized part of the picture at `sourceOrigin`, unscaled.
  virtual BOOL DrawPart(CProjGraphics& g, const RECT* destination, const POINT* sourceOrigin) = 0;
  // Drops the decoded picture (shared by every image of the same file) and its
  // failure mark.
  virtual void Unload() = 0;
  // kProjImageTypeBitmap, kProjImageTypeMetafile or kProjImageTypeUnknown.
  virtual int GetImageType() = 0;
  // GDI+ pixel format of the file (pixelformat.h); 0 when unreadable.
  virtual int GetPixelFormat() = 0;
  // The decoded picture, shared with the file entry (a copy of it shares its
  // pixels, so it stays whole whatever the entry drops); null when it cannot be
  // decoded.
  virtual QImage GetGdipImage() = 0;
  // Writes the image record (ID, Checked, Src, Width, Height, Crop) into
  // `record`: S_OK; E_FAIL when the image has no file; E_INVALIDARG for a null node.
  virtual HRESULT Save(CVelXmlNode& record) = 0;
  // A new image in the same library on the same file with `newId`.
  virtual HRESULT Clone(UINT newId, IProjImage** out) = 0;

 protected:
  ~IProjImage() = default;
};

// Walks the library's images in ascending id order.
struct IProjImageEnum : IObjBase {
  virtual int GetCount() = 0;
  virtual HRESULT Reset() = 0;
  // S_OK with a new reference; kProjImageNoMoreItems at the end; E_INVALIDARG for null.
  virtual HRESULT Next(IProjImage** out) = 0;

 protected:
  ~IProjImageEnum() = default;
};

// The images of one project by id, and the store of its image folder.
struct IProjImageLib : IObjBase {
  // Reserves first .. last (inclusive) for re-numbering loaded images whose id is
  // taken. FALSE when first >= last or 8 ranges exist.
  virtual BOOL AddIdRange(int first, int last) = 0;
  // Lowest free id in first .. last; `fallback` when first < 0, last > 65535 or
  // none is free.
  virtual int FindFreeId(int first, int last, int fallback) = 0;
  virtual BOOL IsIdUsed(UINT id) = 0;
  virtual int GetCount() = 0;
  // S_OK with a new reference; E_INVALIDARG; kProjImageNotFound for an empty slot.
  virtual HRESULT GetImage(UINT id, IProjImage** out) = 0;
  virtual HRESULT CreateEnum(IProjImageEnum** out) = 0;
  // S_OK; kProjImageIdTaken; E_INVALIDARG for null, a foreign image, an image
  // not in its slot or an id above 65535.
  virtual HRESULT ChangeId(IProjImage* image, UINT newId) = 0;
  // Renumbers the listed images consecutively from `firstNewId`; an image whose
  // target is taken keeps its id.
  virtual HRESULT MoveIds(const UINT* ids, int count, UINT firstNewId) = 0;
  // Reads (or builds) the digest index of the project's image folder.
  virtual HRESULT OpenFolder(const QString& folder) = 0;
  // Writes "files.xml" when the index changed.
  virtual HRESULT SaveFileIndex() = 0;
  // Imports `sourceFile` into the image folder and makes image `id` of it.
  virtual HRESULT AddImage(const QString& sourceFile, UINT id, int width, int height, IProjImage** out) = 0;
  // Makes the image of an image record; a taken id moves into the reserved
  // range holding it.
  virtual HRESULT LoadImage(const CVelXmlNode& record, IProjImage** out) = 0;

 protected:
  ~IProjImageLib() = default;
};

// The plug-in's factory export.
extern "C" HRESULT CreateImageLibObject(IProjImageLib** out);
using PFN_CreateImageLibObject = HRESULT (*)(IProjImageLib** out);
inline constexpr const char* kCreateImageLibObjectName = "CreateImageLibObject";
