// Register-selected image (type 9, tag "ImageDyn"): the user image whose id is
// the base plus the register's value. Its setters are apply-only; the page
// records the base.
#pragma once

#include "widgets/drawimagesel.h"

class CDrawImageDyn : public CDrawImageSel {
 public:
  CDrawImageDyn(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;

  // Apply-only; FALSE when unchanged. Any value is taken.
  BOOL SetIDBase(int id);

 protected:
  void RecordReg(int oldAddress, int newAddress) override;
  UINT NoRegHint() const override;
  UINT NoImageHint() const override;
};
