// The system registers 0xFF00..0xFF0F: their records come from the image like
// any other register's, and each address gets a class whose reads and writes act
// on the simulated module (power, brightness, current page, clock, buzzer,
// touch, focus and keys). The host's writes and the widgets' act alike.
#pragma once

#include <memory>

#include "simcore/regobj.h"

class CSysRegBase : public CRegObj {
 public:
  using CRegObj::CRegObj;
  // Read through this class's GetInt.
  int GetUInt(unsigned* value) override;
  // Written through this class's SetInt.
  int SetUInt(unsigned value, BOOL notify) override;
  // Written through this class's SetInt, truncated toward zero; -6 for NaN,
  // infinities and values beyond 64 bits.
  int SetFloat(float value, BOOL notify) override;
  // The value read through this class's GetInt, as a double.
  virtual int GetIntAsDouble(double* value);

 protected:
  // Sets the value at load time, without checks or notification.
  void Preset(int value);
  void PresetText(const char* text);
};

// 0xFF00: the power state "NORMAL", "SUSPEND", "IDLE", "REBOOT" or "SHUTDOWN".
class CSysRegPowerControl : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  void OnLoaded(const PRJ_INIT_PARAM& init) override;
  int SetString(const char* text, BOOL notify) override;
};

// 0xFF01: the brightness of the simulated screen, 255 at load.
class CSysRegCurrentScreenBrightness : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  void OnLoaded(const PRJ_INIT_PARAM& init) override;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF02: the id of the page on show; writing it shows that page.
class CSysRegCurrentPage : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF03..0xFF09: year, month, day, day of week (0 Sunday), hour, minute and
// second of the PC's local clock; writes are accepted and change nothing.
class CSysRegRTC : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int GetInt(int* value) override;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF0A: the buzzer, 0 or 1.
class CSysRegBuzzer : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  void OnLoaded(const PRJ_INIT_PARAM& init) override;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF0B: touches are ignored while it is 0.
class CSysRegTouchEnable : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  void OnLoaded(const PRJ_INIT_PARAM& init) override;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF0C and 0xFF0D: take the id of a control to enable or disable; a write is
// accepted and stores nothing.
class CSysRegControlEnable : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int SetInt(int value, BOOL notify) override;
};

class CSysRegControlDisable : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF0E: the id of the focused control of the current page; writing moves the focus.
class CSysRegControlSetFocus : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int GetInt(int* value) override;
  int SetInt(int value, BOOL notify) override;
};

// 0xFF0F: writing hands a key code to the focused control.
class CSysRegControlKeyInput : public CSysRegBase {
 public:
  using CSysRegBase::CSysRegBase;
  int SetInt(int value, BOOL notify) override;
};

// The register object for an address: a system-register class for 0xFF00..0xFF0F,
// a plain CRegObj elsewhere.
std::unique_ptr<CRegObj> CreateRegObj(int address, CRegEnv* env);
