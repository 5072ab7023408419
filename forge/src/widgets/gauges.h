// The register-driven gauges: needle, progress bar, bar graph, slider and bit
// lamp. The needle, the slider and the lamp make their pictures at build time
// (needle frames, slider background and thumb, lamp states); the progress bar
// and the bar graph are drawn by the module from colours alone.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/imagelib.h"
#include "pages/drawobj.h"
#include "pages/regref.h"

namespace ProjBuild {

class CDrawPointer final : public CDrawObj {
 public:
  CDrawPointer();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  // Counts the frames and renders them under the needle picture's id.
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  int GetFrameCount() override { return m_nFrames; }
  // The needle turned to the frame's angle about its centre of rotation.
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override;
  BOOL IsDynamic() override { return TRUE; }

  // The frame count of the angles, with the maximum as the frames reach it.
  static int CountFrames(float step, float minAngle, float& maxAngle);

 private:
  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  CVelObjPtr<IProjImage> m_image;
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  LONG m_nCenterX = -1;
  LONG m_nCenterY = -1;
  LONG m_nPivotX = -1;
  LONG m_nPivotY = -1;
  float m_fStep = 10.0f;
  float m_fMinAngle = 0.0f;
  float m_fMaxAngle = 180.0f;
  int m_nFrames = -1;
};

class CDrawProgress final : public CDrawObj {
 public:
  CDrawProgress();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return TRUE; }

 private:
  BOOL CheckText();

  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  LONG m_nDirection = 0;
  LONG m_nFgMode = 1;
  DWORD m_crFg = 0;
  LONG m_nBkMode = 1;
  DWORD m_crBk = 0;
  BOOL m_bShowText = FALSE;
  BOOL m_bPercentMode = FALSE;
  BOOL m_bShowPercent = FALSE;
  LONG m_nFont = -1;
  LONG m_nPrecision = 0;
  DWORD m_crText = 0;
  LONG m_nTextPos = 0;
};

class CDrawBar final : public CDrawObj {
 public:
  CDrawBar();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return TRUE; }

 private:
  // One message at most: the first register missing.
  BOOL CheckRegs();

  BOOL m_bHorz = TRUE;
  LONG m_nBkMode = 1;
  DWORD m_crBk = 0;
  CRegRef m_start{kRegMaskNumeric, GetRegOwner()};
  CRegRef m_end{kRegMaskNumeric, GetRegOwner()};
  CRegRef m_color{kRegMaskNumeric, GetRegOwner()};
};

class CDrawSlider final : public CDrawObj {
 public:
  CDrawSlider();
  void Load(const CVelXmlNode& item) override;
  // Ends with the track computed from the register's range.
  BOOL Check() override;
  // Renders the background with the ticks and the thumb, then the records.
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override;
  BOOL IsDynamic() override { return TRUE; }

  int GetSteps() const { return m_nStepCount; }
  double GetValuePerStep() const { return m_dValuePerStep; }

 private:
  bool TicksShown() const;
  BOOL ComputeTrack();
  void DrawTicks(CRenderGraphics& g);
  int ThumbScreenWidth() const { return m_bHorz ? m_nThumbWidth : m_nThumbHeight; }
  int ThumbScreenHeight() const { return m_bHorz ? m_nThumbHeight : m_nThumbWidth; }

  BOOL m_bHorz = TRUE;
  LONG m_nTouch = 0;
  LONG m_nNotification = 0;
  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  LONG m_nSteps = 0;
  LONG m_nBkMode = 1;
  DWORD m_crBk = 0;
  CVelObjPtr<IProjImage> m_bkImage;
  LONG m_nTickType = 0;
  LONG m_nTickDistance = 1;
  DWORD m_crTick = 0;
  BOOL m_bTickNumbers = FALSE;
  CVelObjPtr<IProjFont> m_tickFont;
  CVelObjPtr<IProjImage> m_thumb;
  LONG m_nThumbX = 0;
  LONG m_nThumbY = 0;
  LONG m_nThumbWidth = 24;
  LONG m_nThumbHeight = 24;

  // The track, set by a check that passed.
  int m_nStepCount = 0;
  double m_dMin = 0;
  double m_dValuePerStep = 0;
  double m_dPixelsPerStep = 0;
  int m_nTrackStart = 0;
  int m_nTrackEnd = 0;
  int m_nMinPos = 0;
  int m_nMaxPos = 0;
  int m_nCross = 0;
  int m_nFontHeight = 1;
};

class CDrawBitLamp final : public CDrawObj {
 public:
  CDrawBitLamp();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  // The unlit picture, then the lit one, each under its own id.
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override;
  BOOL IsDynamic() override { return TRUE; }

 private:
  CRegRef m_reg{kRegMaskInteger, GetRegOwner()};
  CVelObjPtr<IProjImage> m_lit;
  CVelObjPtr<IProjImage> m_unlit;
  UINT m_nMask = 0;
  BOOL m_bAllBits = FALSE;
  int m_nSelector = 1;  // 1 draws the unlit picture, 0 the lit one
};

}  // namespace ProjBuild
