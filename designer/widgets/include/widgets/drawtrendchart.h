// The trend chart (type 21, tag "TrendChart"): up to eight curves of samples
// the host streams to the module. The designer keeps the settings and the
// channels and draws a made-up preview of each shown channel: a triangle,
// square or flat-then-peak wave by position, sized by one preview number per
// position. The numbers change at construction and whenever the settings
// dialog closes; they never change the project.
#pragma once

#include <array>
#include <optional>
#include <random>

#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "modelcore/format/prjbin.h"
#include "widgets/trendchannel.h"

enum : UINT {
  TREND_CHANGED_DIRECTION = 64,
  TREND_CHANGED_DEPTH = 128,
  TREND_CHANGED_COUNT = 256,
  TREND_CHANGED_CHANNELSEL = 512,
  TREND_CHANGED_CHANNELS = 1024,
};

class CDrawTrendChart : public CDrawObj {
 public:
  static constexpr UINT kChannelSelTypes = 0x02;  // U8 only

  CDrawTrendChart(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // "<趋势曲线>" without channels; nothing at all while the select register
  // shows none.
  void Draw(CDrawCtx& ctx) override;
  // A double-click edits the settings as the page's link does; always TRUE.
  BOOL Activate(BOOL start) override;

  // The settings dialog on this chart (it applies OK through the setters),
  // then new preview numbers whatever the answer.
  void EditSettings();
  // EditSettings as one undo step, pushed only when the chart changed.
  void EditSettingsRecorded();

  void SetDirection(int direction);  // 0..3
  void SetSampleDepth(int bits);     // 8, 16 or 32
  void SetSampleCount(int count);    // 1..kPrjMaxTrendSamples
  // Takes over `ref`'s types, register and owner when its address differs.
  void AssignRegChannelSel(const CRegRef& ref);
  // Rebinds by address (-1: none) when it differs.
  void SetRegChannelSel(int address);
  // Copies the channels unless they are equal.
  void SetChannels(const CTrendChannelList& channels);
  // Repaints and marks `mask`.
  void Changed(UINT mask);

  int GetDirection() const { return m_nDirection; }
  int GetSampleDepth() const { return m_nSampleDepth; }
  int GetSampleCount() const { return m_nSampleCount; }
  CRegRef& ChannelSel() { return m_channelSel; }
  CTrendChannelList& Channels() { return m_channels; }
  int GetPreview(int position) const { return m_preview[static_cast<size_t>(position)]; }

  // Every chart made from now on seeds its preview with `seed`; none: the time.
  static void SetPreviewSeed(std::optional<uint32_t> seed);

 private:
  void NewPreview();

  int m_nDirection = 0;
  int m_nSampleDepth = 8;
  int m_nSampleCount = 512;
  CRegOwner m_owner{this};  // before the references, which hold it
  CRegRef m_channelSel;
  CTrendChannelList m_channels;
  std::minstd_rand m_random;
  std::array<int, CTrendChannelList::kMaxChannels> m_preview{};
};
