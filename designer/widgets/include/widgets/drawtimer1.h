// Increment/decrement timer (type 28, tag "Timer1", pages only): on the module
// it adds a value to a numeric register every interval, a number of times or
// endlessly, optionally wrapping at the register's limits and optionally only
// after a command starts it. The designer keeps its settings and shows a
// placeholder frame. Every setter is apply-only; the page records.
#pragma once

#include <QString>

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "modelcore/format/prjbin.h"

// Change masks of the timer's properties.
enum : UINT {
  TIMER1_CHANGED_REG = 64,
  TIMER1_CHANGED_VALUE = 128,
  TIMER1_CHANGED_INTERVAL = 256,
  TIMER1_CHANGED_LOOP = 512,
  TIMER1_CHANGED_WRAP = 1024,
  TIMER1_CHANGED_DISABLED = 2048,
};

class CDrawTimer1 : public CDrawObj {
 public:
  static constexpr UINT kRegTypes = 0x7F;
  static constexpr UINT kMinInterval = 10;
  // The edges the compiled control record holds. Other widgets must meet the
  // page, which keeps them far inside; a timer need not.
  static constexpr ValueRange<LONG> kEdgeRange{kPrjMinCoord, kPrjMaxCoord};

  CDrawTimer1(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Always the grey frame with "<增减定时器>".
  void Draw(CDrawCtx& ctx) override;
  // Nothing; 1.
  BOOL Activate(BOOL) override { return 1; }
  int GetRegisterText(QString& text) override;
  // Vetoes a rectangle with an edge outside kEdgeRange.
  BOOL OnRectChanging(UINT mask, const RECT& newRect) override;

  void SetReg(int address);          // -1: none; repaints
  void SetValue(const QString& text);
  BOOL SetInterval(UINT ms);         // below 10 FALSE
  BOOL SetLoop(int count);           // -1 or 0 and more, else FALSE
  void SetWrap(BOOL on);
  void SetDisabled(BOOL on);
  // The register manager on the reference; TRUE when confirmed (repainted).
  BOOL ChooseReg();
  // Unbinds a bound register.
  void ClearReg();

  const CRegRef& GetRegRef() const { return m_reg; }
  int GetRegAddress() const;
  const QString& GetValue() const { return m_strValue; }
  UINT GetInterval() const { return m_nInterval; }
  int GetLoop() const { return m_nLoop; }
  BOOL GetWrap() const { return m_bWrap; }
  BOOL GetDisabled() const { return m_bDisabled; }

 private:
  CRegOwner m_owner{this};  // declared first: the references let go of it before it goes
  CRegRef m_reg;
  QString m_strValue;
  UINT m_nInterval = 50;
  int m_nLoop = -1;
  BOOL m_bWrap = FALSE;
  BOOL m_bDisabled = FALSE;
};
