// The base of the text kinds (static text, the keyboard boxes, register text,
// scrolling text, clock): bitmap font, alignment, margins, line and character
// gaps, text colour, a background that is transparent, a colour or an
// optionally cropped image, the active-state colours and background of the
// kinds the module shows active, and the text. It draws background and text
// through the graph plug-in and edits the text in place over the widget.
//
// Every setter is apply-only: it repaints, marks its bit and never records;
// the property page records the pairs (sudo::TextBaseRd).
#pragma once

#include <QPointer>
#include <QString>

#include "document/drawobj.h"
#include "document/imageref.h"
#include "modelcore/format/prjbin.h"
#include "platform/wintypes.h"
#include "widgets/myinplaceedit.h"

class CDrawTextBasePersist;
class CDrawTextLabelPersist;

// Change masks of the text properties.
enum : UINT {
  TEXT_CHANGED_FONT = 64,
  TEXT_CHANGED_ALIGN = 128,
  TEXT_CHANGED_BKMODE = 256,
  TEXT_CHANGED_MARGINH = 512,
  TEXT_CHANGED_MARGINV = 1024,
  TEXT_CHANGED_LINEGAP = 2048,
  TEXT_CHANGED_CHARGAP = 4096,
  TEXT_CHANGED_TEXT = 8192,
  TEXT_CHANGED_COLOR = 0x4000,
  TEXT_CHANGED_BK = 0x8000,  // background colour or image
  TEXT_CHANGED_BKCROP = 0x10000,
  TEXT_CHANGED_BKCROPPOS = 0x20000,
  TEXT_CHANGED_COLOR_ACTIVE = 0x40000,
  TEXT_CHANGED_BK_ACTIVE = 0x80000,
  TEXT_CHANGED_BKCROP_ACTIVE = 0x100000,
  TEXT_CHANGED_BKCROPPOS_ACTIVE = 0x200000,
};

class CDrawTextBase : public CDrawObj {
 public:
  // Background modes.
  enum { kBkTransparent = 0, kBkColor = 1, kBkImage = 2 };
  // The alignments offered: top-left, top-centre, top-right.
  static constexpr int kAlignLeft = 9;
  static constexpr int kAlignCenter = 10;
  static constexpr int kAlignRight = 12;
  // The in-place editor's limit and the longest text taken from it.
  static constexpr int kEditLimit = 511;
  static constexpr int kMaxTakenText = 1030;
  // What the margin and gap setters store: the nearest the compiled record
  // holds in its byte (a negative number becomes 0).
  static constexpr ValueRange<int> kGapRange{0, static_cast<int>(kPrjMaxTextGap)};

  // Releases both background images and closes an open editor.
  ~CDrawTextBase() override;

  BOOL IsEditing() override { return m_pEdit ? TRUE : FALSE; }
  // TRUE opens the in-place editor over the widget; FALSE takes its text (one
  // history entry when the text changed) and closes it. 1.
  BOOL Activate(BOOL start) override;
  // While editing, the editor follows a moved or resized widget. Accepts.
  BOOL OnRectChanging(UINT mask, const RECT& newRect) override;

  // The current text does nothing; else the text is replaced, repainted and
  // marked 8192.
  virtual void SetText(const QString& text);

  // Mode 1 fills with the (active) background colour, mode 2 draws the (active)
  // background image; mode 0 nothing.
  void DrawBackground(CDrawCtx& ctx, const RECT* rect, BOOL normal);
  // The text in the inner rectangle (the widget shrunk by the margins), or the
  // placeholder of what prevents it ("<边距数值太大>", "<请设置字体>",
  // "<请增加控件高度>") and FALSE. TRUE also for an empty text; the dashed
  // border follows while the show-text-border setting is on.
  BOOL DrawText(CDrawCtx& ctx, const RECT* rect, DWORD color, const QString& text, int length, BOOL wrap);

  // Apply-only setters (see the mask of each).
  void SetFont(int id);
  void SetAlign(int align);     // 9, 10 or 12 only (IsOfferedAlign)
  void SetBkMode(int mode);     // 0 and 1 release both images
  void SetMarginH(int pixels);  // negative becomes 0
  void SetMarginV(int pixels);
  void SetLineGap(int pixels);
  void SetCharGap(int pixels);
  void SetColor(DWORD argb);    // 0 does nothing; becomes the last colour
  void SetBkColor(DWORD argb);  // only in mode 1
  // Empty releases; else the held image takes the file or a new image is
  // made. FALSE (and nothing changed) when the file cannot be taken.
  BOOL SetBkImage(const QString& path);
  void SetBkImageCrop(BOOL on);
  void SetBkImageCropPos(int x, int y);
  void SetColorActive(DWORD argb);
  void SetBkColorActive(DWORD argb);
  BOOL SetBkImageActive(const QString& path);
  void SetBkImageActiveCrop(BOOL on);
  void SetBkImageActiveCropPos(int x, int y);

  // 9, 10 or 12: the alignments the page offers.
  static bool IsOfferedAlign(int align) { return align == kAlignLeft || align == kAlignCenter || align == kAlignRight; }

  // The kind shows and stores the active state (the register text).
  BOOL HasActiveState() const { return m_bActiveKind; }
  int GetFont() const { return m_nFont; }
  int GetAlign() const { return m_nAlign; }
  int GetBkMode() const { return m_nBkMode; }
  int GetMarginH() const { return m_nMarginH; }
  int GetMarginV() const { return m_nMarginV; }
  int GetLineGap() const { return m_nLineGap; }
  int GetCharGap() const { return m_nCharGap; }
  DWORD GetColor() const { return m_crText; }
  DWORD GetColorActive() const { return m_crTextActive; }
  DWORD GetBkColor() const { return m_crBk; }
  DWORD GetBkColorActive() const { return m_crBkActive; }
  IProjImage* GetBkImage() const { return m_bkImage.get(); }
  IProjImage* GetBkImageActive() const { return m_bkImageActive.get(); }
  const QString& GetText() const { return m_strText; }
  CMyInplaceEdit* GetEditor() const { return m_pEdit; }

 protected:
  // The base defaults; each kind then sets its own and InitRectAt.
  CDrawTextBase();

  // Font, alignment, mode, margins, gaps, text colours, and what the mode uses
  // (mode 1 the background colours, mode 2 the images), from a loaded persist
  // object, alignment, margins and gaps held as their setters hold them; and
  // all of them back.
  void LoadTextBase(const CDrawTextBasePersist& persist);
  void SaveTextBase(CDrawTextBasePersist& persist) const;
  // The kinds that are this base plus a text: common fields, text base, text
  // (no longer than the in-place editor takes).
  void LoadLabel(const CDrawTextLabelPersist& persist);
  void SaveLabel(CDrawTextLabelPersist& persist) const;
  // The drawing of the keyboard boxes: background, text, and the hint over an
  // empty text when the text could be drawn.
  void DrawSampleBox(CDrawCtx& ctx, UINT hintId);

  BOOL m_bActiveKind = FALSE;
  int m_nFont = -1;
  int m_nAlign = kAlignLeft;
  int m_nBkMode = kBkTransparent;
  int m_nMarginH = 0;
  int m_nMarginV = 0;
  int m_nLineGap = 0;
  int m_nCharGap = 0;
  DWORD m_crText = 0xFF000000;
  DWORD m_crTextActive = 0;
  DWORD m_crBk = 0xFFFFFFFF;
  DWORD m_crBkActive = 0;
  CImageRef m_bkImage;
  CImageRef m_bkImageActive;
  QString m_strText;

 private:
  // A setter's last steps: repaint and mark.
  void Changed(UINT mask);
  BOOL SetImage(CImageRef& image, const QString& path, UINT mask);
  void SetCrop(CImageRef& image, BOOL on, UINT mask);
  void SetCropPos(CImageRef& image, int x, int y, UINT mask);
  void SetGap(int& field, int pixels, UINT mask);
  void SetAnyColor(DWORD& field, DWORD argb, UINT mask);
  void ReleaseImages();

  QPointer<CMyInplaceEdit> m_pEdit;
};
