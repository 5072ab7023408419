// Pointer gauge (type 19, tag "Pointer"): one needle image turned about a pivot
// by a numeric register's value. The designer draws the needle at its first
// position (MinAngle) over a dotted guide cross; the needle's look (image,
// size, pivot, rotation centre, step and angles) is edited in the pointer
// editor, which the page's appearance link and a double-click open.
//
// Every setter is apply-only; the page, the editor's callers and the
// double-click record the pairs (sudo::DrawPointerRd).
#pragma once

#include "document/drawobj.h"
#include "document/imageref.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "platform/wintypes.h"

// Change masks of the pointer's properties.
enum : UINT {
  POINTER_CHANGED_REG = 128,
  POINTER_CHANGED_IMAGE = 256,  // image or size
  POINTER_CHANGED_LOCATION = 512,
  POINTER_CHANGED_ROTATION = 1024,
  POINTER_CHANGED_STEP = 2048,
  POINTER_CHANGED_MINANGLE = 4096,
  POINTER_CHANGED_MAXANGLE = 8192,
};

class CDrawPointer : public CDrawObj {
 public:
  static constexpr UINT kRegTypes = 0x7F;  // S8 .. R32
  static constexpr int kMaxPointerExtent = 2048;
  static constexpr ValueRange<int> kPointerExtentRange{1, kMaxPointerExtent};

  CDrawPointer(int x, int y);
  ~CDrawPointer() override;

  // The fields as stored, but for the needle's size: a width or height
  // outside 1..2048 keeps the default.
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The placeholder without a register; else the guide cross and the needle
  // turned by MinAngle about the pivot.
  void Draw(CDrawCtx& ctx) override;
  int GetRegisterText(QString& text) override;
  // Asked to act: EditLook. 1.
  BOOL Activate(BOOL start) override;

  // The pointer editor on this pointer; one history entry when the look changed.
  void EditLook();

  void SetReg(int address);  // -1 unbinds
  // An empty path, or the held image's file, does nothing; FALSE when the file
  // cannot be taken (nothing changes).
  BOOL SetPointerImage(const QString& path);
  // Lets the needle image go (undo back to a pointer without one).
  void ReleasePointerImage();
  void SetPointerSize(int width, int height);  // both 1..2048
  void SetPointerLocation(int x, int y);
  void SetPointerRotation(int x, int y);
  void SetStep(float degrees);      // absolute value, at least 0.5
  void SetMinAngle(float degrees);  // clamped to 0..360
  void SetMaxAngle(float degrees);

  CRegRef& GetRegRef() { return m_reg; }
  int GetRegAddress() const;
  IProjImage* GetPointerImage() const { return m_image.get(); }
  int GetPointerWidth() const { return m_nWidth; }
  int GetPointerHeight() const { return m_nHeight; }
  POINT GetPointerLocation() const { return m_location; }
  POINT GetPointerRotation() const { return m_rotation; }
  float GetStep() const { return m_fStep; }
  float GetMinAngle() const { return m_fMinAngle; }
  float GetMaxAngle() const { return m_fMaxAngle; }

 private:
  void Changed(UINT mask);
  void SetAngle(float& field, float degrees, UINT mask);

  CRegOwner m_owner{this};
  CRegRef m_reg;
  float m_fStep = 10.0f;
  float m_fMinAngle = 0.0f;
  float m_fMaxAngle = 180.0f;
  POINT m_location{-1, -1};
  POINT m_rotation{-1, -1};
  int m_nWidth = 0;
  int m_nHeight = 0;
  CImageRef m_image;
};
