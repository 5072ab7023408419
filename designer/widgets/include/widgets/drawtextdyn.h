// Register text (type 11, tag "Input"): shows the value of one register and,
// on the module, lets the user enter a new one through the host, key buttons or
// a popped-up on-screen keyboard. The only text kind with the active state; its
// own text plays no part. A double-click chooses the register.
#pragma once

#include "document/regowner.h"
#include "document/regref.h"
#include "widgets/drawtextbase.h"

// Change masks of the register text's own properties.
enum : UINT {
  TEXTDYN_CHANGED_REG = 0x400000,
  TEXTDYN_CHANGED_PRECISION = 0x800000,
  TEXTDYN_CHANGED_KEYBOARD = 0x1000000,
  TEXTDYN_CHANGED_PASSWORD = 0x2000000,
  TEXTDYN_CHANGED_KBAPPEND = 0x4000000,
};

class CDrawTextDyn : public CDrawTextBase {
 public:
  // Input methods besides a keyboard id: the host command alone, or the host
  // command and key buttons.
  static constexpr int kInputHost = 0xFFFE;
  static constexpr int kInputHostAndKeys = 0xFFFF;
  static constexpr int kFirstKeyboardId = 4096;
  static constexpr int kLastKeyboardId = 5119;
  static constexpr int kMinPrecision = -1;
  static constexpr int kMaxPrecision = 24;
  static constexpr ValueRange<int> kPrecisionRange{kMinPrecision, kMaxPrecision};

  CDrawTextDyn(int x, int y);

  // The fields as stored, the precision held to its setter's range (else -1).
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The placeholder without a register; else background and the value, a text
  // register's value as "*" characters while password is on.
  void Draw(CDrawCtx& ctx) override;
  // TRUE chooses the register (one history entry); no in-place editing. 1.
  BOOL Activate(BOOL start) override;
  BOOL IsEditing() override { return FALSE; }
  int GetRegisterText(QString& text) override;
  // A keyboard renumbered (kind 1) takes the register text's id with it.
  void OnProjectChange(int kind, int newValue, int oldValue) override;

  // Apply-only: rebinds by address (-1: none).
  void SetReg(int address);
  // The setters below record their pair while the history records.
  BOOL SetPrecision(int digits);  // -1..24, else FALSE
  void SetKeyboard(int value);    // 0xFFFE, 0xFFFF or 4096..5119
  void SetPassword(BOOL on);
  void SetKbAppendMode(BOOL on);
  // The register manager on the reference; a confirmed choice records its pair.
  void ChooseReg();
  // Unbinds a bound register and records the pair.
  void ClearReg();

  const CRegRef& GetRegRef() const { return m_reg; }
  int GetRegAddress() const;
  int GetPrecision() const { return m_nPrecision; }
  int GetKeyboard() const { return m_nKeyboard; }
  BOOL GetPassword() const { return m_bPassword; }
  BOOL GetKbAppendMode() const { return m_bKbAppendMode; }
  // The text drawn for the bound register's value; empty without one.
  QString ShownText() const;

 private:
  void Changed(UINT mask);
  void RecordReg(int before);

  CRegOwner m_owner{this};  // declared first: the references let go of it before it goes
  CRegRef m_reg;
  int m_nPrecision = -1;
  int m_nKeyboard = kInputHostAndKeys;
  BOOL m_bPassword = FALSE;
  BOOL m_bKbAppendMode = FALSE;
};
