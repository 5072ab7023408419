// Project-file fields of the nine button kinds. Each class works on the look of
// its widget (a CProjButton that it refers to and does not own) and writes it
// after the kind's nodes as the child element "LookAndFeel".
#pragma once

#include <QString>

#include "modelcore/project/bindata.h"
#include "modelcore/project/drawobjpersist.h"
#include "modelcore/project/projbutton.h"
#include "platform/velenum.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawButtonPersistBase : public CDrawObjPersist {
 public:
  explicit CDrawButtonPersistBase(CProjButton& button) : m_button(button) {}
  // A copy refers to the same look; there is no assignment.
  CDrawButtonPersistBase(const CDrawButtonPersistBase&) = default;

  CProjButton& m_button;

 protected:
  // "LookAndFeel", always.
  void SaveLook(CVelXmlNode& item) const;
  // With the image and text-effect plug-ins of CPersistBase.
  void LoadLook(const CVelXmlNode& item);
};

// Key of an on-screen keyboard.
class CDrawKeyButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagCode() { return QStringLiteral("Code"); }

  LONG m_nCode = 0;  // a character code or a control code
};

// Jumps to a page, keyboard or menu; its nodes lie in the child element "Link".
class CDrawLinkButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Link" with "Ctrl", "Target" (not -1), "Data" (not empty).
  void Save(CVelXmlNode& item) override;
  // Target -1 and control word 0x10000 unless "Link" says otherwise; bytes of
  // "Data" (the first 32) replace the held ones only when there is at least one.
  void Load(const CVelXmlNode& item) override;

  static QString TagLink() { return QStringLiteral("Link"); }
  static QString TagLinkCtrl() { return QStringLiteral("Ctrl"); }
  static QString TagLinkTarget() { return QStringLiteral("Target"); }
  static QString TagLinkData() { return QStringLiteral("Data"); }

  // Control word preset on loading: acts on release, no hold time.
  static constexpr LONG kLoadCtrl = 0x10000;

  LONG m_nTarget = -1;
  // Upper 16 bits the trigger (0 on press, 1 on release), lower 15 bits the
  // hold time in milliseconds.
  LONG m_nCtrl = 0;
  CBinData m_data;  // sent when the button acts
};

class CDrawCheckButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Value", "Reg" (-1 included).
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagValue() { return QStringLiteral("Value"); }
  static QString TagReg() { return QStringLiteral("Reg"); }

  LONG m_nReg = -1;
  UINT m_nValue = 1;  // written into the register
};

// Increments or decrements a register.
class CDrawSpinButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Wrap", "Delta", "Reg" (-1 included).
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagWrap() { return QStringLiteral("Wrap"); }
  static QString TagDelta() { return QStringLiteral("Delta"); }
  static QString TagReg() { return QStringLiteral("Reg"); }

  LONG m_nReg = -1;
  BOOL m_bWrap = FALSE;
  QString m_strDelta;  // the step, as text
};

// Assigns a fixed value, another register's value or a keyboard's input.
class CDrawAssignButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Reg", "SrcType" by name, then the one source node of that type: "SrcReg"
  // (1), "SrcInput" (2) or else "SrcStatic".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagSrcType() { return QStringLiteral("SrcType"); }
  static QString TagSrcStatic() { return QStringLiteral("SrcStatic"); }
  static QString TagSrcReg() { return QStringLiteral("SrcReg"); }
  static QString TagSrcInput() { return QStringLiteral("SrcInput"); }

  // 0 "Static", 1 "Reg", 2 "Input".
  static const VEL_INT_STR_PAIR m_srctypes[3];

  LONG m_nReg = -1;
  LONG m_nSrcType = -1;  // -1 until chosen; written as "Static"
  QString m_strSrcStatic;
  LONG m_nSrcReg = -1;
  LONG m_nSrcInput = -1;  // keyboard id
};

// An item of a pop-up menu: assigns a fixed value or another register's value.
class CDrawMenuItemPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Reg", "SrcType" by name, then "SrcReg" (1) or else "SrcStatic".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagSrcType() { return QStringLiteral("SrcType"); }
  static QString TagSrcStatic() { return QStringLiteral("SrcStatic"); }
  static QString TagSrcReg() { return QStringLiteral("SrcReg"); }

  // 0 "Static", 1 "Reg".
  static const VEL_INT_STR_PAIR m_srctypes[2];

  LONG m_nReg = -1;
  LONG m_nSrcType = -1;  // -1 until chosen; written as "Static"
  QString m_strSrcStatic;
  LONG m_nSrcReg = -1;
};

// Jog button: bytes on press and release, and bytes repeated while held.
class CDrawInchingButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Down", "Up", "Pulse" (each not when empty), "Interval".
  void Save(CVelXmlNode& item) override;
  // Each byte string is replaced by the node's first 32 bytes (a missing node
  // empties it); the interval is kept within 50..5000.
  void Load(const CVelXmlNode& item) override;

  static QString TagDataDown() { return QStringLiteral("Down"); }
  static QString TagDataUp() { return QStringLiteral("Up"); }
  static QString TagDataPulse() { return QStringLiteral("Pulse"); }
  static QString TagPulseInterval() { return QStringLiteral("Interval"); }

  static constexpr LONG kMinInterval = 50;
  static constexpr LONG kMaxInterval = 5000;

  CBinData m_dataUp;    // sent on release
  CBinData m_dataDown;  // sent on press
  CBinData m_dataPulse;
  LONG m_nInterval = 50;  // repeat interval in milliseconds
};

// Opens a pop-up menu.
class CDrawMenuButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Menu" (not -1).
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagMenu() { return QStringLiteral("Menu"); }

  LONG m_nMenu = -1;
};

// Sets, clears or toggles bits of a register. Its element carries the kind's
// attribute "Type" and the operation's child element "Type".
class CDrawBitButtonPersist : public CDrawButtonPersistBase {
 public:
  using CDrawButtonPersistBase::CDrawButtonPersistBase;
  // "Type", "Reg" (not -1), "Mask".
  void Save(CVelXmlNode& item) override;
  void Load(const CVelXmlNode& item) override;

  static QString TagType() { return QStringLiteral("Type"); }
  static QString TagReg() { return QStringLiteral("Reg"); }
  static QString TagMask() { return QStringLiteral("Mask"); }

  // 0 set the mask bits, 1 clear them, 2 toggle them, 3 set while pressed.
  LONG m_nType = 0;
  LONG m_nReg = -1;
  UINT m_nMask = 1;
};
