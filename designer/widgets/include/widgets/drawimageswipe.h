// Swiped image (type 26, tag "ImageSwipe"): the register-selected image that the
// module also lets the user drag to the next or previous image, horizontally
// or vertically, stepping the register when the drag covers the distance (a
// percentage of the image's width or height). Its setters record themselves.
#pragma once

#include "widgets/drawimagesel.h"

class CDrawImageSwipe : public CDrawImageSel {
 public:
  enum { kSwipeNone = 0, kSwipeHorz = 1, kSwipeVert = 2 };
  static constexpr int kDefaultDistance = 50;

  CDrawImageSwipe(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;

  // Self-recording; FALSE when unchanged. Any value is taken.
  BOOL SetIDBase(int id);
  BOOL SetDistance(int percent);
  // Self-recording; 0..2, anything else refused (FALSE); unchanged is TRUE.
  BOOL SetSwipeMode(int mode);

  int GetDistance() const { return m_nDistance; }
  int GetSwipeMode() const { return m_nSwipeMode; }

 protected:
  void RecordReg(int oldAddress, int newAddress) override;
  UINT NoRegHint() const override;
  UINT NoImageHint() const override;

 private:
  int m_nDistance = kDefaultDistance;
  int m_nSwipeMode = kSwipeNone;
};
