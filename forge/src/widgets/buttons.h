// The nine button kinds: assign button and menu item, check, spin, inching, key,
// link, menu and bit button. Each loads its fields through its persistence
// class onto its own look, checks them, and emits its detail record.
#pragma once

#include "modelcore/project/bindata.h"
#include "pages/regref.h"
#include "widgets/buttonbase.h"

namespace ProjBuild {

// Assign button and menu item: write a fixed value, another register's value
// or (assign button only) a keyboard's input into the target register.
class CDrawAssignBase : public CDrawButtonBase {
 public:
  // The messages of a kind, by fault.
  struct Messages {
    UINT noTarget;
    UINT noSource;
    UINT mismatch;
    UINT notSigned;
    UINT notUnsigned;
    UINT notFloat;
  };

  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

  uint8_t GetValueType() const { return m_valueType; }
  uint32_t GetValue() const { return m_value; }

 protected:
  CDrawAssignBase(int typeCode, const Messages& messages) : CDrawButtonBase(typeCode), m_msg(messages) {}

  // The fixed text converted for the target register's type (C locale, the
  // number at the start of the text, range-checked).
  BOOL ParseStatic();
  // A numeric target takes a numeric source, any other target its own type.
  BOOL CheckSource();
  // The fixed value, or the fixed text in the string area.
  void EmitValue(CMainPack& pack, PRJ_ASSIGN_BTN& detail);

  const Messages& m_msg;
  CRegRef m_target{kRegMaskAny, nullptr};
  CRegRef m_source{kRegMaskAny, nullptr};
  LONG m_nSrcType = PRJ_ASSIGN_FIXED;
  QString m_strSrcStatic;
  LONG m_nSrcInput = -1;  // keyboard id
  uint8_t m_valueType = 0;
  uint32_t m_value = 0;
};

class CDrawAssignButton final : public CDrawAssignBase {
 public:
  CDrawAssignButton();
  void Load(const CVelXmlNode& item) override;
};

class CDrawMenuItem final : public CDrawAssignBase {
 public:
  CDrawMenuItem();
  void Load(const CVelXmlNode& item) override;
};

class CDrawCheckButton final : public CDrawButtonBase {
 public:
  CDrawCheckButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

 private:
  CRegRef m_reg{kRegMaskNumeric, GetRegOwner()};
  UINT m_nValue = 1;
};

class CDrawSpinButton final : public CDrawButtonBase {
 public:
  CDrawSpinButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

  float GetStep() const { return m_step; }

 private:
  CRegRef m_reg{kRegMaskNumeric, nullptr};
  BOOL m_bWrap = FALSE;
  QString m_strDelta;
  float m_step = 0;
};

class CDrawInchingButton final : public CDrawButtonBase {
 public:
  CDrawInchingButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override { return CheckButton(); }
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

 private:
  CBinData m_down;
  CBinData m_up;
  CBinData m_pulse;
  LONG m_nInterval = 50;
};

class CDrawKeyButton final : public CDrawButtonBase {
 public:
  CDrawKeyButton();
  void Load(const CVelXmlNode& item) override;
  // A code without a character in the page's code page, and code 0, give 5350.
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override { LinkButton(pack); }

 private:
  LONG m_nCode = 0;
  uint8_t m_lower[2]{};
  uint8_t m_upper[2]{};
};

class CDrawLinkButton final : public CDrawButtonBase {
 public:
  CDrawLinkButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

 private:
  LONG m_nTarget = -1;
  LONG m_nCtrl = 0;
  CBinData m_data;
};

class CDrawMenuButton final : public CDrawButtonBase {
 public:
  CDrawMenuButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

 private:
  LONG m_nMenu = -1;
};

class CDrawBitButton final : public CDrawButtonBase {
 public:
  CDrawBitButton();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  // The looks are rendered into the object and written at the link.
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;

 private:
  CRegRef m_reg{kRegMaskInteger, GetRegOwner()};
  LONG m_nType = 0;
  UINT m_nMask = 1;
  PRJ_IMAGE_REF m_released{};
  PRJ_IMAGE_REF m_pressed{};
};

}  // namespace ProjBuild
