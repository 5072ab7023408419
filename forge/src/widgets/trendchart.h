// The trend chart: up to eight channels of samples that the host sends into the
// module's sample buffers, each with a colour and registers that shift and
// scale its curve.
#pragma once

#include <memory>
#include <vector>

#include "pages/drawobj.h"
#include "pages/regref.h"

namespace ProjBuild {

class CTrendChannel {
 public:
  CTrendChannel(LONG buffer, IProjRegOwner* owner)
      : m_nBuffer(buffer),
        m_offsetX(kRegMaskInteger, owner),
        m_offsetY(kRegMaskInteger, owner),
        m_scaleX(kRegMaskInteger, owner),
        m_scaleY(kRegMaskInteger, owner) {}

  LONG m_nBuffer;
  DWORD m_crColor = 0xFF000000;
  CRegRef m_offsetX;
  CRegRef m_offsetY;
  CRegRef m_scaleX;
  CRegRef m_scaleY;
};

class CTrendChannelList {
 public:
  static constexpr int kMaxChannels = 8;

  explicit CTrendChannelList(IProjRegOwner* owner) : m_owner(owner) {}
  // A channel on the buffer of its own index; -1 when eight exist.
  int AddChannel();
  int GetCount() const { return static_cast<int>(m_channels.size()); }
  CTrendChannel& operator[](int i) { return *m_channels[static_cast<size_t>(i)]; }
  const CTrendChannel& operator[](int i) const { return *m_channels[static_cast<size_t>(i)]; }

 private:
  IProjRegOwner* m_owner;
  std::vector<std::unique_ptr<CTrendChannel>> m_channels;
};

class CDrawTrendChart final : public CDrawObj {
 public:
  CDrawTrendChart();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics&, int, BOOL) override {}
  void FreeLook() override {}
  BOOL IsDynamic() override { return TRUE; }

  LONG GetDirection() const { return m_nDirection; }
  const CTrendChannelList& GetChannels() const { return m_channels; }

 private:
  BOOL CheckSettings();
  BOOL CheckChannels();

  LONG m_nDirection = 1;
  LONG m_nDepth = 8;
  LONG m_nSamples = 256;
  CRegRef m_select{0x02, GetRegOwner()};  // U8 only
  CTrendChannelList m_channels{GetRegOwner()};
};

}  // namespace ProjBuild
