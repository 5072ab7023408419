// What the register-selected image (type 9, "ImageDyn") and the swiped image
// (type 26, "ImageSwipe") share: they show the user image whose id is the
// image-id base plus the value of a numeric register, drawn at its own size
// from the widget's top-left and cut off at the widget's edges.
#pragma once

#include <QString>

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "platform/wintypes.h"

struct IProjImage;

enum : UINT {
  IMAGESEL_CHANGED_REG = 64,
  IMAGESEL_CHANGED_IDBASE = 128,
  IMAGESEL_CHANGED_DISTANCE = 256,  // the swiped image only
  IMAGESEL_CHANGED_SWIPEMODE = 512,
};

class CDrawImageSel : public CDrawObj {
 public:
  // S8, U8, S16, U16, S32, U32 and R32.
  static constexpr UINT kRegTypes = 0x7F;
  static constexpr int kMaxUserImageId = 8191;

  ~CDrawImageSel() override;

  void Draw(CDrawCtx& ctx) override;
  // The double-click chooses the register.
  BOOL Activate(BOOL start) override;
  // The shown user image drops its decoded picture.
  void DetachView() override;
  int GetRegisterText(QString& text) override;

  // The register manager on the reference; on OK a recorded pair for mask 64
  // (old address, new address) while recording, a repaint and mask 64. FALSE
  // when cancelled.
  BOOL ChooseReg();
  // Apply-only: an unchanged address does nothing; else clear and bind by
  // address (-1: none). FALSE when no register of an allowed type is there.
  BOOL SetReg(int address);

  const CRegRef& GetReg() const { return m_reg; }
  // The bound register's address; -1 when none.
  int GetRegAddress() const;
  int GetIDBase() const { return m_nIDBase; }
  // The user image shown now (a new reference); null when none matches.
  IProjImage* FindShownImage() const;

 protected:
  CDrawImageSel(int type, int x, int y);
  // The kind's recorded pair of a register change.
  virtual void RecordReg(int oldAddress, int newAddress) = 0;
  // The placeholders without a register and without a matching image.
  virtual UINT NoRegHint() const = 0;
  virtual UINT NoImageHint() const = 0;
  void LoadSel(int address, int idBase);
  void Changed(UINT mask);

  CRegOwner m_owner{this};  // before the reference, which it outlives
  CRegRef m_reg;
  int m_nIDBase = 0;
};
