/*
 * Owns the registers of the loaded image, finds them by address and feeds the clock registers once
 * a second. Load first creates a register for each record and only then calls OnLoaded on them, so
 * that step runs with the address table filled. m_table holds plain pointers to objects owned by
 * m_regs, so the two must be cleared together.
 */
#include "simcore/regmgr.h"

#include "simcore/loadlimits.h"
#include "simcore/regenv.h"
#include "simcore/sysregs.h"

CRegMgr::CRegMgr() {
  m_clock.setInterval(1000);
  QObject::connect(&m_clock, &QTimer::timeout, [this] { OnClockTick(); });
}

CRegMgr::~CRegMgr() { Unload(); }

bool CRegMgr::Load(const CPrjBytes& main, const PRJ_MAIN_HEADER& header, const PRJ_INIT_PARAM& init, CRegEnv* env) {
  Unload();
  // Every string register copies its own value block: blocks shared by several
  // registers are counted for each of them.
  CUseBudget textBytes(main.Size());
  bool complete = true;
  for (uint32_t i = 0; i < header.regCount; ++i) {
    PRJ_REG record;
    if (!main.ReadAt(header.regTable, header.regCount, i, record)) {
      complete = false;
      break;
    }
    std::unique_ptr<CRegObj> reg = CreateRegObj(record.addr, env);
    if (!reg->Load(main, record, textBytes)) {
      complete = false;
      break;
    }
    // If two records share an address, the later one takes the table slot; the earlier object
    // stays in m_regs.
    m_table[record.addr] = reg.get();
    m_regs.push_back(std::move(reg));
  }
  for (auto& reg : m_regs) reg->OnLoaded(init);
  m_clock.start();
  return complete;
}

void CRegMgr::Unload() {
  m_clock.stop();
  m_table.fill(nullptr);
  m_regs.clear();
}

CRegObj* CRegMgr::Find(int address) const {
  return address >= 0 && address < kAddresses ? m_table[static_cast<size_t>(address)] : nullptr;
}

CRegObj* CRegMgr::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_regs[static_cast<size_t>(index)].get() : nullptr;
}

void CRegMgr::OnClockTick() {
  const QDateTime now = QDateTime::currentDateTime();
  // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0.
  const int values[7] = {now.date().year(), now.date().month(),  now.date().day(),   now.date().dayOfWeek() % 7,
                         now.time().hour(), now.time().minute(), now.time().second()};
  // The year goes to 0xFF03 and so on up to the second at 0xFF09; addresses without a register are
  // skipped.
  for (int i = 0; i < 7; ++i)
    if (CRegObj* reg = Find(0xFF03 + i)) reg->SetUInt(static_cast<unsigned>(values[i]), TRUE);
}
