// Bit lamp (type 22, tag "BitLamp"): shows the On image while the BitMask bits
// of its integer register light it (all of them with AllBits, else any), the
// Off image otherwise. The editor draws the On image, or "<位状态灯>".
//
// Register, bits and images record themselves while recording; crops are
// recorded by the page (one pair of flag, origin and size).
#pragma once

#include "document/drawobj.h"
#include "document/imageref.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "widgets/drawbuttonbase.h"

enum : UINT {
  LAMP_CHANGED_REG = 64,
  LAMP_CHANGED_BITS = 128,
  LAMP_CHANGED_ON = 256,
  LAMP_CHANGED_ON_CROP = 512,
  LAMP_CHANGED_ON_CROPPOS = 1024,
  LAMP_CHANGED_OFF = 2048,
  LAMP_CHANGED_OFF_CROP = 4096,
  LAMP_CHANGED_OFF_CROPPOS = 8192,
};

class CDrawBitLamp : public CDrawObj {
 public:
  CDrawBitLamp(int x, int y);
  ~CDrawBitLamp() override;

  int GetRegisterText(QString& text) override;
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;
  // TRUE edits the bits. 1.
  BOOL Activate(BOOL start) override;
  // Forgets the view and unloads both pictures.
  void DetachView() override;

  // The bit dialog; a confirmed change is one history entry.
  void EditBits();

  void SetReg(int address);
  void SetBitMask(UINT mask, BOOL allBits);
  // Paths are compared as canonical paths, exactly. Empty releases. FALSE when
  // the file cannot be taken.
  BOOL SetOnImage(const QString& path);
  BOOL SetOffImage(const QString& path);
  void SetOnImageCrop(BOOL on);
  void SetOnImageCropPos(int x, int y);
  void SetOffImageCrop(BOOL on);
  void SetOffImageCropPos(int x, int y);

  CRegRef& GetReg() { return m_reg; }
  UINT GetBitMask() const { return m_nBitMask; }
  BOOL GetAllBits() const { return m_bAllBits; }
  IProjImage* GetOnImage() const { return m_on.get(); }
  IProjImage* GetOffImage() const { return m_off.get(); }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  BOOL SetImage(CImageRef& image, const QString& path, UINT mask);
  void SetCrop(CImageRef& image, BOOL on, UINT mask);
  void SetCropPos(CImageRef& image, int x, int y, UINT mask);
  void Changed(UINT mask);

  CRegOwner m_regOwner{this};
  CRegRef m_reg;
  CImageRef m_on;
  CImageRef m_off;
  UINT m_nBitMask = 0;
  BOOL m_bAllBits = TRUE;
};

namespace sudo {
using DrawBitLampRd = FieldRd<CDrawBitLamp>;
}
