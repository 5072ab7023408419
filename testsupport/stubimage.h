// An image and an image library that do nothing: the stand-ins of the tests and
// test helpers derive from them and override only what they need.
#pragma once

#include <QImage>
#include <QString>

#include "modelcore/interfaces/imagelib.h"

// Answers image and image library calls with fixed values and keeps no state, so a setter that
// returns TRUE changes nothing a getter reports later. Requests for another object fail with an
// error code and leave the out pointer unwritten, so callers must test the result before using it.
// Drawing reports FALSE, while the library describes itself as empty.
class CStubImage : public CObjBaseImpl<IProjImage> {
 public:
  HRESULT GetLib(IProjImageLib**) override { return E_NOTIMPL; }
  BOOL GetChecked() override { return TRUE; }
  BOOL SetChecked(BOOL) override { return TRUE; }
  HRESULT SetId(UINT) override { return E_NOTIMPL; }
  QString GetFilePath() override { return {}; }
  QString GetFileName() override { return {}; }
  BOOL GetCropEnabled() override { return FALSE; }
  BOOL SetCropEnabled(BOOL) override { return TRUE; }
  POINT GetCropOrigin() override { return {}; }
  BOOL SetCropOrigin(int, int) override { return TRUE; }
  SIZE GetImageSize() override { return {-1, -1}; }
  SIZE GetSize() override { return {}; }
  BOOL SetSize(int, int) override { return TRUE; }
  BOOL SetFile(const QString&) override { return FALSE; }
  BOOL Draw(CProjGraphics&, const RECT*) override { return FALSE; }
  BOOL DrawStretched(CProjGraphics&, const RECT*) override { return FALSE; }
  BOOL DrawPart(CProjGraphics&, const RECT*, const POINT*) override { return FALSE; }
  void Unload() override {}
  int GetImageType() override { return kProjImageTypeUnknown; }
  int GetPixelFormat() override { return 0; }
  QImage GetGdipImage() override { return {}; }
  HRESULT Clone(UINT, IProjImage**) override { return E_NOTIMPL; }
};

class CStubImageLib : public CObjStaticImpl<IProjImageLib> {
 public:
  BOOL AddIdRange(int, int) override { return FALSE; }
  // No id is ever found free, so the caller gets back its own fallback.
  int FindFreeId(int, int, int fallback) override { return fallback; }
  BOOL IsIdUsed(UINT) override { return FALSE; }
  int GetCount() override { return 0; }
  // Fits the count of 0: a lookup fails as "not found" rather than as unimplemented.
  HRESULT GetImage(UINT, IProjImage**) override { return kProjImageNotFound; }
  HRESULT CreateEnum(IProjImageEnum**) override { return E_NOTIMPL; }
  HRESULT ChangeId(IProjImage*, UINT) override { return E_NOTIMPL; }
  HRESULT MoveIds(const UINT*, int, UINT) override { return E_NOTIMPL; }
  // Opening a folder and saving the index succeed without touching the disk, whereas AddImage
  // still fails.
  HRESULT OpenFolder(const QString&) override { return S_OK; }
  HRESULT SaveFileIndex() override { return S_OK; }
  HRESULT AddImage(const QString&, UINT, int, int, IProjImage**) override { return E_NOTIMPL; }
};
