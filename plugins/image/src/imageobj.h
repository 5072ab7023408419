// One image of the library: id, Checked mark, display size, crop and a counted
// reference on the shared file entry.
#pragma once

#include "filecache.h"
#include "modelcore/interfaces/imagelib.h"

class CImageLib;

class CImageObj : public CObjBaseImpl<IProjImage> {
 public:
  // Takes over the caller's reference on `file`.
  CImageObj(CImageLib* lib, CImageFile* file);
  ~CImageObj() override;

  HRESULT GetLib(IProjImageLib** out) override;
  BOOL GetChecked() override { return m_checked; }
  BOOL SetChecked(BOOL checked) override;
  int GetId() override { return m_id; }
  HRESULT SetId(UINT id) override;
  QString GetFilePath() override;
  QString GetFileName() override;
  BOOL GetCropEnabled() override { return m_cropEnabled; }
  BOOL SetCropEnabled(BOOL enabled) override;
  POINT GetCropOrigin() override { return m_cropOrigin; }
  BOOL SetCropOrigin(int x, int y) override;
  SIZE GetImageSize() override;
  SIZE GetSize() override { return m_size; }
  BOOL SetSize(int width, int height) override;
  BOOL SetFile(const QString& path) override;
  BOOL Draw(CProjGraphics& g, const RECT* destination) override;
  BOOL DrawStretched(CProjGraphics& g, const RECT* destination) override;
  BOOL DrawPart(CProjGraphics& g, const RECT* destination, const POINT* sourceOrigin) override;
  void Unload() override;
  int GetImageType() override;
  int GetPixelFormat() override;
  QImage GetGdipImage() override;
  HRESULT Save(CVelXmlNode& record) override;
  HRESULT Clone(UINT newId, IProjImage** out) override;

  // Library side: the slot's id and the end of the library.
  void SetIdFromLib(int id) { m_id = id; }
  void Detach() { m_lib = nullptr; }
  // Copies the Checked mark, crop and display size.
  void CopyLook(const CImageObj& from);

 private:
  CImageLib* m_lib;
  CImageFile* m_file;
  int m_id = -1;
  BOOL m_checked = TRUE;
  BOOL m_cropEnabled = FALSE;
  POINT m_cropOrigin{};
  SIZE m_size{};
};
