// The channels of a trend chart: each plots one of the module's eight sample
// channels in a colour, shifted and scaled by four optional registers. The
// chart and its settings dialog (on a copy) both hold a list of them.
#pragma once

#include <memory>
#include <vector>

#include "document/regref.h"

class CTrendChannel {
 public:
  enum { kOffsetX, kOffsetY, kMultiplierX, kMultiplierY, kRegCount };
  // Number registers of 8 to 32 bits.
  static constexpr UINT kRegTypes = 0x3F;

  // Opaque black, four unbound references held for `owner`.
  CTrendChannel(int id, IProjRegOwner* owner);
  CTrendChannel(const CTrendChannel&) = delete;
  // Id, colour and each reference's types, register and owner.
  CTrendChannel& operator=(const CTrendChannel& other);

  // Same id, colour and register address (or none) in each reference.
  bool Equals(const CTrendChannel& other) const;

  int m_nId;
  DWORD m_crColor = 0xFF000000;
  CRegRef m_regs[kRegCount];
};

class CTrendChannelList {
 public:
  static constexpr int kMaxChannels = 8;

  CTrendChannelList() = default;
  CTrendChannelList(const CTrendChannelList&) = delete;
  CTrendChannelList& operator=(const CTrendChannelList&) = delete;

  // The owner every channel added from now on holds.
  void SetOwner(IProjRegOwner* owner) { m_owner.Reset(owner); }
  IProjRegOwner* GetOwner() const { return m_owner.get(); }

  // The new channel's index (its id too); -1 when eight exist.
  int AddChannel();
  // Later channels move down; ids stay. Ignored for a bad index.
  void RemoveChannel(int index);
  void RemoveAll();
  // Same count and every pair at the same index equal.
  bool Equals(const CTrendChannelList& other) const;

  int GetCount() const { return static_cast<int>(m_channels.size()); }
  CTrendChannel& GetAt(int index) { return *m_channels[static_cast<size_t>(index)]; }
  const CTrendChannel& GetAt(int index) const { return *m_channels[static_cast<size_t>(index)]; }

 private:
  CVelObjPtr<IProjRegOwner> m_owner;
  std::vector<std::unique_ptr<CTrendChannel>> m_channels;
};
