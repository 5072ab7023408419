// The register library: every register of a project in insertion order and in a
// table indexed by address.
#pragma once

#include <vector>

#include "modelcore/reglib.h"

class CRegObj;

class CRegLib final : public CObjBaseImpl<IProjRegLib> {
 public:
  CRegLib();

  int FindFreeAddr(int first, int last, int fallback) override;
  BOOL IsAddrUsed(UINT addr) override;
  int GetCount() override { return static_cast<int>(m_list.size()); }
  HRESULT GetRegByAddr(UINT addr, IProjReg** out) override;
  HRESULT GetRegAt(int index, IProjReg** out) override;
  HRESULT CreateReg(IProjReg** out) override;
  HRESULT AddReg(IProjReg* reg) override;
  HRESULT RemoveReg(UINT addr) override;
  HRESULT RemoveAll() override;
  HRESULT MoveAddrs(const UINT* addrs, int count, UINT firstNewAddr) override;
  HRESULT LoadXml(CVelXmlNode& parent, const QString& group) override;
  HRESULT SaveXml(CVelXmlNode& parent, const QString& group) override;

  // A register whose last reference is gone leaves the list and the table.
  void Unlink(CRegObj* reg);

 protected:
  ~CRegLib() override;

 private:
  static constexpr int kAddrCount = PROJ_REG_MAX_ADDR + 1;

  std::vector<CRegObj*> m_list;
  std::vector<CRegObj*> m_table;  // kAddrCount entries, null where no register lives
};
