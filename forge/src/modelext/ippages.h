// The six pages of the start-up parameter dialog, in tab order. Control ids are
// the controls' object names.
#pragma once

#include "modelext/ippage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace ProjInit {

// Serial link: baud rate, CRC and acknowledgement, byte order, frame header.
class CIPComm final : public CIPPage {
 public:
  static constexpr int kBaudCombo = 1031;
  static constexpr int kCrcCheck = 1032;
  static constexpr int kAckCheck = 1033;
  static constexpr int kHeader1Edit = 1034;
  static constexpr int kHeader2Edit = 1035;
  static constexpr int kLittleEndianCheck = 1036;

  explicit CIPComm(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QComboBox* m_baud;
  QCheckBox* m_crc;
  QCheckBox* m_ack;
  QCheckBox* m_littleEndian;
  QLineEdit* m_header1;
  QLineEdit* m_header2;
};

// Refresh interval and the two backlight levels.
class CIPScreen final : public CIPPage {
 public:
  static constexpr int kNormalSlider = 1010;
  static constexpr int kStandbySlider = 1011;
  static constexpr int kIntervalCombo = 1013;

  explicit CIPScreen(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QComboBox* m_interval;
  QSlider* m_normal;
  QSlider* m_standby;
};

// Touch screen on or off. How touches are reported has no control here, so the
// loaded setting is kept.
class CIPTouch final : public CIPPage {
 public:
  static constexpr int kEnableCheck = 1042;

  explicit CIPTouch(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QCheckBox* m_enable;
};

// Buzzer on or off and when it sounds.
class CIPSound final : public CIPPage {
 public:
  static constexpr int kAlertCombo = 1050;
  static constexpr int kEnableCheck = 1051;

  explicit CIPSound(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QCheckBox* m_enable;
  QComboBox* m_alert;
};

// Time without touch before standby.
class CIPPower final : public CIPPage {
 public:
  static constexpr int kStandbyCombo = 1020;

  explicit CIPPower(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QComboBox* m_standby;
};

// Byte sizes of the eight trend-curve buffers, 1 to 2048 each.
class CIPCurveBuf final : public CIPPage {
 public:
  static constexpr int kFirstEdit = 4025;  // buffer i is edit kFirstEdit + i
  static constexpr int kMaxBytes = 2048;

  explicit CIPCurveBuf(PRJ_INIT_PARAM& record);
  void UpdateControls() override;
  bool ApplyControls() override;

 private:
  QLineEdit* m_edits[8];
};

}  // namespace ProjInit
