// Scrolling text (type 29, tag "TextScrolling"): the value of a text register
// that the module moves across the box, every interval by the value of a
// numeric distance register, in one of four directions. The designer shows the
// text standing still on one line. A double-click chooses the text register.
#pragma once

#include "document/regowner.h"
#include "document/regref.h"
#include "widgets/drawtextbase.h"

// Change masks of the scrolling text's own properties; they share their values
// with the font, alignment, background-mode and margin bits of the text part.
enum : UINT {
  SCROLL_CHANGED_REG_TEXT = 64,
  SCROLL_CHANGED_REG_DISTANCE = 128,
  SCROLL_CHANGED_DIRECTION = 256,
  SCROLL_CHANGED_INTERVAL = 512,
};

class CDrawTextScrolling : public CDrawTextBase {
 public:
  static constexpr UINT kTextTypes = 0x80;
  static constexpr UINT kDistanceTypes = 0x7F;
  static constexpr int kMinInterval = 50;
  static constexpr int kMaxInterval = 5000;
  // Directions: left to right, right to left, top to bottom, bottom to top.
  enum { kL2R = 0, kR2L = 1, kT2B = 2, kB2T = 3 };

  CDrawTextScrolling(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The placeholder of the missing distance register, else of the missing
  // text register; else background and the text on one line.
  void Draw(CDrawCtx& ctx) override;
  // TRUE chooses the text register (one history entry). 1.
  BOOL Activate(BOOL start) override;
  BOOL IsEditing() override { return FALSE; }
  // The distance register's line, then the text register's.
  int GetRegisterText(QString& text) override;

  // Apply-only: rebind by address (-1: none).
  void SetRegText(int address);
  void SetRegDistance(int address);
  // These two record their pair while the history records.
  void SetDirection(int direction);
  BOOL SetInterval(int ms);  // 50..5000, else FALSE
  // The register manager on a reference; a confirmed choice records its pair.
  void ChooseRegText();
  void ChooseRegDistance();
  // Unbind a bound register and record the pair.
  void ClearRegText();
  void ClearRegDistance();

  const CRegRef& GetRegTextRef() const { return m_regText; }
  const CRegRef& GetRegDistanceRef() const { return m_regDistance; }
  int GetRegTextAddress() const;
  int GetRegDistanceAddress() const;
  int GetDirection() const { return m_nDirection; }
  int GetInterval() const { return m_nInterval; }

 private:
  void Changed(UINT mask);
  void SetRegOf(CRegRef& ref, int address, UINT mask);
  void Choose(CRegRef& ref, UINT mask);
  void Unbind(CRegRef& ref, UINT mask);
  void RecordReg(const CRegRef& ref, int before, UINT mask);

  CRegOwner m_owner{this};  // declared first: the references let go of it before it goes
  CRegRef m_regText;
  CRegRef m_regDistance;
  int m_nInterval = 160;
  int m_nDirection = kL2R;
};
