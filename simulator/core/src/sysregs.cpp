/*
 * Backs the registers at 0xFF00 to 0xFF0F, whose reads and writes reach into the running
 * simulator. CreateRegObj picks a class by address, the OnLoaded methods preset start values from
 * the project, and most setters check a value, let CRegObj store it and then act through the
 * shared CRegEnv. The environment and its members can be null, so each use is guarded. Focus and
 * key writes are not stored but go to the page that answers EVT_QUERY_PAGE.
 */
#include "simcore/sysregs.h"

#include <cmath>
#include <cstring>

#include "modelcore/core/eventlib.h"
#include "regconv.h"
#include "simcore/logmgr.h"
#include "simcore/regapi.h"
#include "simcore/regenv.h"
#include "simcore/simevents.h"

namespace {

constexpr int kBrightnessReg = 0xFF01;

CPageObj* CurrentPage(CRegEnv* env) {
  CPageObj* page = nullptr;
  // The event carries the address of the local variable, so a listener has to fill it in before
  // Broadcast returns. With no environment or no answer the result stays null.
  if (env && env->events) env->events->Broadcast(EVT_QUERY_PAGE, reinterpret_cast<ULONG_PTR>(&page), 0);
  return page;
}

void LogWarning(CRegEnv* env, const char* text) {
  if (env && env->log) env->log->LogText(LOG_WARNING, QString::fromUtf8(text));
}

}  // namespace

// ---- CSysRegBase ---------------------------------------------------------------

int CSysRegBase::GetUInt(unsigned* value) {
  if (!value) return REG_NULL_ARG;
  int v;
  const int r = GetInt(&v);
  // A negative result leaves the caller's value untouched. The bits are kept, so -1 reads as
  // 4294967295.
  if (r >= 0) *value = static_cast<unsigned>(v);
  return r;
}

int CSysRegBase::SetUInt(unsigned value, BOOL notify) { return SetInt(static_cast<int>(value), notify); }

int CSysRegBase::SetFloat(float value, BOOL notify) {
  // Converting a float beyond the 64-bit range would be undefined, so this test comes first. The
  // fraction is then cut towards zero, 2.9 to 2 and -2.9 to -2, and the low 32 bits are kept.
  if (!RegConv::FitsInt64(value)) return REG_OUT_OF_RANGE;
  return SetInt(static_cast<int>(static_cast<int64_t>(std::trunc(value))), notify);
}

int CSysRegBase::GetIntAsDouble(double* value) {
  if (!value) return REG_NULL_ARG;
  int v;
  const int r = GetInt(&v);
  if (r >= 0) *value = v;
  return r;
}

// Writes the stored value directly, without the range check or notification of a normal write. The
// number is narrowed to the register's type: 255 stays 255 in REG_U8 but becomes -1 in REG_S8.
void CSysRegBase::Preset(int value) {
  switch (m_value.type) {
    case REG_S8: m_value.value.i = static_cast<int8_t>(value); break;
    case REG_U8: m_value.value.u = static_cast<uint8_t>(value); break;
    case REG_S16: m_value.value.i = static_cast<int16_t>(value); break;
    case REG_U16: m_value.value.u = static_cast<uint16_t>(value); break;
    case REG_S32: m_value.value.i = value; break;
    case REG_U32: m_value.value.u = static_cast<unsigned>(value); break;
    case REG_R32: m_value.value.f = static_cast<float>(value); break;
    default: break;
  }
}

void CSysRegBase::PresetText(const char* text) {
  if (m_value.type != REG_STR) return;
  // For a text register the maximum is the buffer's size in bytes and must be at least 1. Copying
  // at most one byte less keeps the final zero: with 8 bytes, NORMAL fills six and two stay zero.
  const size_t capacity = static_cast<size_t>(m_value.maximum.i);
  std::memset(m_value.text.get(), 0, capacity);
  std::memcpy(m_value.text.get(), text, strnlen(text, capacity - 1));
}

// ---- 0xFF00 -------------------------------------------------------------------

void CSysRegPowerControl::OnLoaded(const PRJ_INIT_PARAM&) { PresetText("NORMAL"); }

int CSysRegPowerControl::SetString(const char* text, BOOL notify) {
  static const char* const kStates[] = {"NORMAL", "SUSPEND", "IDLE", "REBOOT", "SHUTDOWN"};
  int state = -1;
  for (int i = 0; text && i < 5; ++i)
    if (std::strcmp(text, kStates[i]) == 0) state = i;
  // Null or an unknown name is refused before anything is stored. The comparison is exact, so
  // lower case does not match.
  if (state < 0) return REG_NOT_APPLY;
  const int r = CRegObj::SetString(text, notify);
  // Only REG_OK goes on to the effects below; other results are returned as they are, even
  // non-negative ones.
  if (r != REG_OK) return r;
  int lo = 0, hi = 0;
  // The first three states go through the brightness register, so its own SetInt repaints the
  // screen. NORMAL takes its maximum, SUSPEND its minimum and IDLE half the maximum, for example
  // 127 of 255.
  switch (state) {
    case 0:
      if (RegGetRange(kBrightnessReg, &lo, &hi) >= 0) RegSetInt(kBrightnessReg, hi, TRUE);
      break;
    case 1:
      if (RegGetRange(kBrightnessReg, &lo, &hi) >= 0) RegSetInt(kBrightnessReg, lo, TRUE);
      break;
    case 2:
      if (RegGetRange(kBrightnessReg, &lo, &hi) >= 0) RegSetInt(kBrightnessReg, hi / 2, TRUE);
      break;
    case 3: LogWarning(m_env, "重启命令不被支持"); break;
    default:
      if (m_env && m_env->closeMainWindow) m_env->closeMainWindow();
      break;
  }
  return r;
}

// ---- 0xFF01 -------------------------------------------------------------------

void CSysRegCurrentScreenBrightness::OnLoaded(const PRJ_INIT_PARAM& init) {
  // The project's brightness is reported but not applied; the register starts at 255 whatever the
  // project says.
  if (init.NormalBrightness != 255)
    LogWarning(m_env, "仿真状态下受显示器亮度影响，没有使用工程设置好的屏幕亮度，当前仿真界面的亮度值被设置为最大值");
  Preset(255);
}

int CSysRegCurrentScreenBrightness::SetInt(int value, BOOL notify) {
  const int r = CRegObj::SetInt(value, notify);
  if (r == REG_OK && m_env && m_env->events) m_env->events->Broadcast(EVT_REPAINT, 0, 0);
  return r;
}

// ---- 0xFF02 -------------------------------------------------------------------

int CSysRegCurrentPage::SetInt(int value, BOOL notify) {
  IRegPages* pages = m_env ? m_env->pages : nullptr;
  CPageObj* page = pages ? pages->FindPage(value) : nullptr;
  // Checked before storing, so an unknown id or a page that is not a normal one leaves the
  // register's value alone.
  if (!page || !pages->IsNormalPage(page)) return REG_NOT_APPLY;
  const int r = CRegObj::SetInt(value, notify);
  // Shown again also when unchanged; a refused write leaves the page as it is.
  if (r >= 0) pages->ShowPage(page);
  return r;
}

// ---- 0xFF03..0xFF09 -------------------------------------------------------------

int CSysRegRTC::GetInt(int* value) {
  if (!value) return REG_NULL_ARG;
  const QDateTime now = m_env ? m_env->LocalNow() : QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // One class serves seven addresses, and the address chooses the field. Each read asks the clock
  // anew, so two registers read in turn can fall in different seconds.
  switch (m_value.address) {
    case 0xFF03: *value = d.year(); break;
    case 0xFF04: *value = d.month(); break;
    case 0xFF05: *value = d.day(); break;
    // The remainder turns Sunday into 0 and leaves Monday to Saturday at 1 to 6.
    case 0xFF06: *value = d.dayOfWeek() % 7; break;  // Qt counts Monday 1 .. Sunday 7
    case 0xFF07: *value = t.hour(); break;
    case 0xFF08: *value = t.minute(); break;
    default: *value = t.second(); break;
  }
  return REG_OK;
}

int CSysRegRTC::SetInt(int, BOOL) {
  // The simulated clock cannot be set; the write only marks the register changed.
  m_value.changed = 1;
  return REG_OK;
}

// ---- 0xFF0A, 0xFF0B ---------------------------------------------------------------

void CSysRegBuzzer::OnLoaded(const PRJ_INIT_PARAM& init) { Preset(init.SoundEnable ? 1 : 0); }

// Any non-zero value is stored as 1, so writing 5 reads back as 1.
int CSysRegBuzzer::SetInt(int value, BOOL notify) { return CRegObj::SetInt(value ? 1 : 0, notify); }

void CSysRegTouchEnable::OnLoaded(const PRJ_INIT_PARAM& init) { Preset(init.TouchEnable ? 1 : 0); }

int CSysRegTouchEnable::SetInt(int value, BOOL notify) { return CRegObj::SetInt(value ? 1 : 0, notify); }

// ---- 0xFF0C, 0xFF0D -----------------------------------------------------------------

int CSysRegControlEnable::SetInt(int, BOOL) { return REG_OK; }

int CSysRegControlDisable::SetInt(int, BOOL) { return REG_OK; }

// ---- 0xFF0E, 0xFF0F ------------------------------------------------------------------

int CSysRegControlSetFocus::GetInt(int* value) {
  if (!value) return REG_NULL_ARG;
  *value = 0xFFFF;
  CPageObj* page = CurrentPage(m_env);
  // A page is found only through an environment, so m_env needs no test of its own here. On
  // failure the caller still gets 0xFFFF along with REG_NOT_APPLY.
  if (!page || !m_env->pages) return REG_NOT_APPLY;
  const int id = m_env->pages->FocusedControlId(page);
  if (id < 0) return REG_NOT_APPLY;
  *value = id;
  return REG_OK;
}

int CSysRegControlSetFocus::SetInt(int value, BOOL) {
  CPageObj* page = CurrentPage(m_env);
  if (!page || !m_env->pages) return REG_NOT_APPLY;
  return m_env->pages->FocusControl(page, value) ? REG_OK : REG_NOT_APPLY;
}

// The key is handed to the shown page and not stored. The result tells that a page received it,
// not that a control used it.
int CSysRegControlKeyInput::SetInt(int value, BOOL) {
  CPageObj* page = CurrentPage(m_env);
  if (!page || !m_env->pages) return REG_NOT_APPLY;
  m_env->pages->PassKey(page, value);
  return REG_OK;
}

// ---- Factory -----------------------------------------------------------------------

std::unique_ptr<CRegObj> CreateRegObj(int address, CRegEnv* env) {
  switch (address) {
    case 0xFF00: return std::make_unique<CSysRegPowerControl>(env);
    case 0xFF01: return std::make_unique<CSysRegCurrentScreenBrightness>(env);
    case 0xFF02: return std::make_unique<CSysRegCurrentPage>(env);
    case 0xFF03:
    case 0xFF04:
    case 0xFF05:
    case 0xFF06:
    case 0xFF07:
    case 0xFF08:
    case 0xFF09: return std::make_unique<CSysRegRTC>(env);
    case 0xFF0A: return std::make_unique<CSysRegBuzzer>(env);
    case 0xFF0B: return std::make_unique<CSysRegTouchEnable>(env);
    case 0xFF0C: return std::make_unique<CSysRegControlEnable>(env);
    case 0xFF0D: return std::make_unique<CSysRegControlDisable>(env);
    case 0xFF0E: return std::make_unique<CSysRegControlSetFocus>(env);
    case 0xFF0F: return std::make_unique<CSysRegControlKeyInput>(env);
    // Addresses without special behaviour get a plain register, so the factory returns an object
    // for every address.
    default: return std::make_unique<CRegObj>(env);
  }
}
