#include "reglibobj.h"

#include "regobj.h"

CRegLib::CRegLib() : m_table(kAddrCount, nullptr) { m_list.reserve(4096); }

CRegLib::~CRegLib() {
  // Registers that others still hold outlive the library, detached from it.
  std::vector<CRegObj*> held;
  for (CRegObj* reg : m_created) {
    reg->m_lib = nullptr;
    reg->m_slot = -1;
    reg->m_index = -1;
    if (reg->m_libRef) {
      reg->m_libRef = false;
      held.push_back(reg);
    }
  }
  m_created.clear();
  m_list.clear();
  for (CRegObj* reg : held) reg->Release();
}

void CRegLib::Unlink(CRegObj* reg) {
  if (reg->m_slot >= 0 && m_table[reg->m_slot] == reg) m_table[reg->m_slot] = nullptr;
  reg->m_slot = -1;
  m_created.erase(reg);
  // Releases come one by one (RemoveAll, a whole project closing): leave a hole
  // and close the holes at the next read instead of shifting the list each time.
  if (reg->m_index >= 0) {
    m_list[reg->m_index] = nullptr;
    ++m_holes;
  }
  reg->m_index = -1;
}

void CRegLib::Compact() {
  if (m_holes == 0) return;
  std::erase(m_list, nullptr);
  for (size_t i = 0; i < m_list.size(); ++i) m_list[i]->m_index = static_cast<int>(i);
  m_holes = 0;
}

int CRegLib::GetCount() {
  Compact();
  return static_cast<int>(m_list.size());
}

int CRegLib::FindFreeAddr(int first, int last, int fallback) {
  if (first < 0 || last > static_cast<int>(PROJ_REG_MAX_ADDR)) return fallback;
  for (int a = first; a <= last; ++a) {
    if (!m_table[a]) return a;
  }
  return fallback;
}

BOOL CRegLib::IsAddrUsed(UINT addr) { return addr <= PROJ_REG_MAX_ADDR && m_table[addr] ? TRUE : FALSE; }

HRESULT CRegLib::GetRegByAddr(UINT addr, IProjReg** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (addr > PROJ_REG_MAX_ADDR) return E_INVALIDARG;
  if (!m_table[addr]) return PROJ_E_REG_NOT_FOUND;
  *out = m_table[addr];
  (*out)->AddRef();
  return S_OK;
}

HRESULT CRegLib::GetRegAt(int index, IProjReg** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (index < 0 || index >= GetCount()) return E_INVALIDARG;
  *out = m_list[index];  // GetCount compacted the list
  (*out)->AddRef();
  return S_OK;
}

HRESULT CRegLib::CreateReg(IProjReg** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CRegObj* reg = nullptr;
  const HRESULT hr = ProjNewObject<CRegObj>(&reg, this);
  if (FAILED(hr)) return hr;
  try {
    m_created.insert(reg);
  } catch (...) {
    reg->m_lib = nullptr;
    reg->Release();
    return E_OUTOFMEMORY;
  }
  *out = reg;
  return S_OK;
}

HRESULT CRegLib::AddReg(IProjReg* reg) {
  if (!reg) return E_INVALIDARG;
  CVelObjPtr<IProjRegLib> regLib;
  if (FAILED(reg->GetLib(&regLib)) || regLib.get() != this) return E_FAIL;
  auto* obj = dynamic_cast<CRegObj*>(reg);
  // A register is added once; it is renumbered through MoveAddrs.
  if (!obj || obj->m_slot >= 0) return E_FAIL;
  const int addr = obj->GetAddr();
  if (addr < 0 || addr > static_cast<int>(PROJ_REG_MAX_ADDR) || m_table[addr]) return E_FAIL;
  try {
    m_list.push_back(obj);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  obj->AddRef();
  obj->m_libRef = true;
  obj->m_slot = addr;
  obj->m_index = static_cast<int>(m_list.size()) - 1;
  m_table[addr] = obj;
  return S_OK;
}

HRESULT CRegLib::RemoveReg(UINT addr) {
  if (addr > PROJ_REG_MAX_ADDR) return E_INVALIDARG;
  CRegObj* reg = m_table[addr];
  if (!reg) return E_FAIL;
  // The library's reference goes once; a second removal while others still hold
  // the register has nothing left to drop.
  if (reg->m_libRef) {
    reg->m_libRef = false;
    reg->Release();
  }
  return S_OK;
}

HRESULT CRegLib::RemoveAll() {
  std::vector<CRegObj*> held;
  for (CRegObj* reg : m_table) {
    if (reg && reg->m_libRef) {
      reg->m_libRef = false;
      held.push_back(reg);
    }
  }
  for (CRegObj* reg : held) reg->Release();
  return S_OK;
}

HRESULT CRegLib::MoveAddrs(const UINT* addrs, int count, UINT firstNewAddr) {
  if (!addrs || count <= 0 || firstNewAddr > PROJ_REG_MAX_ADDR) return E_INVALIDARG;

  // Plan the whole move before touching the table, so that it ends with one
  // register per address and nothing beyond 0xFFFF.
  struct Move {
    CRegObj* reg;
    int from;
    int64_t to;
    bool stays;
  };
  std::vector<Move> moves;
  std::vector<bool> moving(kAddrCount, false);
  for (int j = 0; j < count; ++j) {
    const UINT a = addrs[j];
    // An address without register, out of range or listed twice leaves its
    // position empty.
    if (a > PROJ_REG_MAX_ADDR || !m_table[a] || moving[a]) continue;
    moving[a] = true;
    moves.push_back({m_table[a], static_cast<int>(a), static_cast<int64_t>(firstNewAddr) + j, false});
  }

  // A register stays when its new address lies beyond the table or belongs to a
  // register that is not moved; a register that stays keeps its old address, so
  // the one that would have moved onto it stays as well, and so on.
  std::vector<int> byTarget(kAddrCount, -1);
  std::vector<size_t> staying;
  for (size_t k = 0; k < moves.size(); ++k) {
    Move& m = moves[k];
    if (m.to > static_cast<int64_t>(PROJ_REG_MAX_ADDR) || (m_table[m.to] && !moving[m.to])) {
      m.stays = true;
      staying.push_back(k);
    } else {
      byTarget[m.to] = static_cast<int>(k);
    }
  }
  while (!staying.empty()) {
    const int held = moves[staying.back()].from;
    staying.pop_back();
    const int k = byTarget[held];
    if (k >= 0 && !moves[k].stays) {
      moves[k].stays = true;
      staying.push_back(static_cast<size_t>(k));
    }
  }

  for (const Move& m : moves) {
    if (!m.stays) m_table[m.from] = nullptr;
  }
  for (const Move& m : moves) {
    if (m.stays) continue;
    const int to = static_cast<int>(m.to);
    m_table[to] = m.reg;
    m.reg->m_slot = to;
    m.reg->MovedTo(to);
  }
  return S_OK;
}

HRESULT CRegLib::LoadXml(CVelXmlNode& parent, const QString& group) {
  if (parent.IsNull() || group.isEmpty()) return E_INVALIDARG;
  try {
    const CVelXmlNode regs = parent.FindChild(group);
    if (regs.IsNull()) return S_OK;
    for (CVelXmlNode child = regs.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
      if (child.Kind() != XML_NODE_ELEMENT || child.Name() != QLatin1String("Reg")) return E_FAIL;
      CVelObjPtr<IProjReg> reg;
      if (FAILED(CreateReg(&reg)) || FAILED(reg->LoadXml(child)) || FAILED(AddReg(reg.get()))) return E_FAIL;
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CRegLib::SaveXml(CVelXmlNode& parent, const QString& group) {
  if (parent.IsNull() || group.isEmpty()) return E_INVALIDARG;
  try {
    CVelXmlNode regs;
    if (FAILED(parent.CreateElement(group, regs)) || FAILED(parent.AppendChild(regs))) return E_FAIL;
    Compact();
    for (CRegObj* reg : m_list) {
      CVelXmlNode element;
      if (FAILED(regs.CreateElement(QStringLiteral("Reg"), element))) return E_FAIL;
      // A register that refuses (not to be saved, no address) is left out.
      if (SUCCEEDED(reg->SaveXml(element)) && FAILED(regs.AppendChild(element))) return E_FAIL;
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}
