// The register library: every register of a project in insertion order and in a
// table indexed by address.
#pragma once

#include <unordered_set>
#include <vector>

#include "modelcore/interfaces/reglib.h"

class CRegObj;

class CRegLib final : public CObjBaseImpl<IProjRegLib> {
 public:
  CRegLib();

  int FindFreeAddr(int first, int last, int fallback) override;
  BOOL IsAddrUsed(UINT addr) override;
  int GetCount() override;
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

  // Closes the holes that released registers left in the list.
  void Compact();

  std::vector<CRegObj*> m_list;  // insertion order; null holes until compacted
  size_t m_holes = 0;
  std::unordered_set<CRegObj*> m_created;  // every live register of this library, added or not
  std::vector<CRegObj*> m_table;           // kAddrCount entries, null where no register lives
};
