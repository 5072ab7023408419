/*
 * Implements trend chart channels, each with an id, a color and a fixed set of register
 * references, and the bounded list that owns them.
 */
#include "widgets/trendchannel.h"

#include "widgets/widgetkinds.h"

CTrendChannel::CTrendChannel(int id, IProjRegOwner* owner) : m_nId(id) {
  for (CRegRef& ref : m_regs) ref.Set(kRegTypes, nullptr, owner);
}

// Rebinds each reference to the other channel's register and owner, so both channels then refer to
// the same registers.
CTrendChannel& CTrendChannel::operator=(const CTrendChannel& other) {
  if (this == &other) return *this;
  m_nId = other.m_nId;
  m_crColor = other.m_crColor;
  for (int i = 0; i < kRegCount; ++i)
    m_regs[i].Set(other.m_regs[i].GetAllowedTypes(), other.m_regs[i].GetReg(), other.m_regs[i].GetOwner());
  return *this;
}

// Registers match by address, and two unbound ones match as -1.
bool CTrendChannel::Equals(const CTrendChannel& other) const {
  if (m_nId != other.m_nId || m_crColor != other.m_crColor) return false;
  for (int i = 0; i < kRegCount; ++i) {
    if (RegAddressOf(m_regs[i]) != RegAddressOf(other.m_regs[i])) return false;
  }
  return true;
}

int CTrendChannelList::AddChannel() {
  if (GetCount() >= kMaxChannels) return -1;
  // Room for the maximum is reserved up front, so later additions do not reallocate.
  m_channels.reserve(kMaxChannels);
  const int index = GetCount();
  m_channels.push_back(std::make_unique<CTrendChannel>(index, m_owner.get()));
  return index;
}

void CTrendChannelList::RemoveChannel(int index) {
  // An index out of range is ignored.
  if (index < 0 || index >= GetCount()) return;
  m_channels.erase(m_channels.begin() + index);
}

void CTrendChannelList::RemoveAll() { m_channels.clear(); }

bool CTrendChannelList::Equals(const CTrendChannelList& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i) {
    if (!GetAt(i).Equals(other.GetAt(i))) return false;
  }
  return true;
}
