// The buttons of a page: link (and menu) buttons, key buttons of keyboards,
// check, spin, assign (and menu items), inching and bit buttons. All but the
// bit button share the two looks and the momentary or latching touch of
// CDrawButtonBase, which ends in OnClick.
#pragma once

#include "simcore/drawobj.h"

class CDrawButtonBase : public CDrawObj {
 public:
  static constexpr uint8_t kPressed = 0x01;
  static constexpr uint8_t kLatched = 0x02;

  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTouchDown(int x, int y) override;
  void OnTouchUp(int x, int y) override;
  void OnCaptureLost() override;
  // 13 and 48 click; every code counts as handled.
  bool OnKey(int code) override;
  bool CanFocus() override { return !m_noFocus; }
  virtual void OnClick() {}

  uint8_t GetState() const { return m_head.state; }

 protected:
  // Loads the detail record of type T whose first member is the look; id,
  // flags and rectangle follow.
  template <class T>
  bool LoadButton(CProjRuntime& runtime, const PRJ_CTRL& record, T& detail, int kind) {
    if (!ReadDetail(runtime, record, detail)) return false;
    m_head = detail.head;
    m_head.state = 0;
    m_kind = kind;
    return LoadCommon(record);
  }
  // Only in the momentary look; repaints at once when the bit changed.
  void SetPressed(bool on);
  // Only in the latching look.
  void SetLatched(bool on);
  bool IsMomentary() const { return m_head.kind == PRJ_BTN_MOMENTARY; }

  PRJ_BTN_HEAD m_head{};
};

class CDrawLinkButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void OnTouchDown(int x, int y) override;
  void OnTouchUp(int x, int y) override;
  void OnCaptureLost() override;
  void OnTimer(int id) override;
  void OnClick() override;

 private:
  PRJ_LINK_BTN m_detail{};
  bool m_armed = false;
};

// The caps state is one flag for all key buttons of all keyboards.
class CDrawKeyButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  bool CanFocus() override { return false; }
  void OnPageShown(CPageScreen* screen) override;
  void OnClick() override;
  static bool IsCaps();
  static void SetCaps(bool on);

 private:
  PRJ_KEY_BTN m_detail{};
};

class CDrawCheckButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTouchDown(int x, int y) override;
  bool IsDirty() override;
  void ClearDirty() override;

 private:
  PRJ_CHECK_BTN m_detail{};
  CRegObj* m_reg = nullptr;
};

class CDrawSpinButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void OnClick() override;

 private:
  PRJ_SPIN_BTN m_detail{};
  CRegObj* m_reg = nullptr;
};

class CDrawAssignButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void OnClick() override;

 private:
  PRJ_ASSIGN_BTN m_detail{};
  CRegObj* m_target = nullptr;
  CPrjBytes m_main;
};

class CDrawInchingButton : public CDrawButtonBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void OnTouchDown(int x, int y) override;
  void OnCaptureLost() override;
  void OnTimer(int id) override;

 private:
  void Send(uint32_t offset);

  PRJ_INCHING_BTN m_detail{};
};

class CDrawBitButton : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTouchDown(int x, int y) override;
  void OnTouchUp(int x, int y) override;
  void OnCaptureLost() override;
  bool OnKey(int code) override;
  bool CanFocus() override { return !m_noFocus; }
  bool IsDirty() override;
  void ClearDirty() override;

 private:
  void Operate();

  PRJ_BIT_BTN m_detail{};
  CRegObj* m_reg = nullptr;
};
