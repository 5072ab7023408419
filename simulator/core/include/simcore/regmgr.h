// The registers of the loaded image: created from its register table, found by
// address, owned here. While registers are loaded a 1000 ms timer marks the
// clock registers changed so that widgets showing the time redraw.
#pragma once

#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "simcore/regobj.h"

class CRegMgr {
 public:
  static constexpr int kAddresses = 0x10000;

  CRegMgr();
  ~CRegMgr();
  CRegMgr(const CRegMgr&) = delete;
  CRegMgr& operator=(const CRegMgr&) = delete;

  // Creates a register for each record of the main data's register table,
  // stopping at the first that cannot be created, then starts the clock timer.
  // A later record with the same address takes the address; both stay owned.
  // false when a record was left out. String values that break the image's
  // limits, or together copy more than the main data holds, refuse the image.
  bool Load(const CPrjBytes& main, const PRJ_MAIN_HEADER& header, const PRJ_INIT_PARAM& init, CRegEnv* env);
  // Stops the timer and deletes every register.
  void Unload();

  // The register at an address; null when none or outside 0..0xFFFF.
  CRegObj* Find(int address) const;
  int GetCount() const { return static_cast<int>(m_regs.size()); }
  // Register `index` in load order; null outside.
  CRegObj* GetAt(int index) const;

  // What one clock tick does: marks the seven clock registers changed.
  void OnClockTick();

 private:
  std::array<CRegObj*, kAddresses> m_table{};
  std::vector<std::unique_ptr<CRegObj>> m_regs;
  QTimer m_clock;
};
