// Inching (jog) button (type 17, tag "InchingBtn"): sends Down when pressed,
// Pulse every Interval milliseconds (50..5000) while held and Up when released.
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT {
  INCHBTN_CHANGED_UP = 128,
  INCHBTN_CHANGED_DOWN = 256,
  INCHBTN_CHANGED_PULSE = 512,
  INCHBTN_CHANGED_INTERVAL = 1024,
};

class CDrawInchingButton : public CDrawButtonBase {
 public:
  static constexpr int kMinInterval = 50;
  static constexpr int kMaxInterval = 5000;

  CDrawInchingButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;

  // Each: nothing only when old and new bytes are both non-empty and equal.
  void SetUpData(const BYTE* data, UINT length);
  void SetDownData(const BYTE* data, UINT length);
  // Marks the interval too (its edit depends on Pulse).
  void SetPulseData(const BYTE* data, UINT length);
  // FALSE outside 50..5000; TRUE when taken or unchanged.
  BOOL SetInterval(int ms);

  const CBinData& GetUpData() const { return m_up; }
  const CBinData& GetDownData() const { return m_down; }
  const CBinData& GetPulseData() const { return m_pulse; }
  int GetInterval() const { return m_nInterval; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  void SetBytes(CBinData& field, const BYTE* data, UINT length, UINT mask, UINT marks);

  CBinData m_up;
  CBinData m_down;
  CBinData m_pulse;
  int m_nInterval = kMinInterval;
};

namespace sudo {
using DrawInchingButtonRd = FieldRd<CDrawInchingButton>;
}
