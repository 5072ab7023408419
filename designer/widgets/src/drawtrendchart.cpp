/*
 * Models the trend chart at design time, where made-up waves stand in for samples. Their size
 * comes from the random numbers in m_preview, which are renewed on construction and after each
 * settings edit, so ordinary repaints keep the same picture. Activate leads to the settings dialog
 * through EditSettingsRecorded, which compares snapshots taken before and after it. Setters
 * silently ignore equal values, and Changed repaints and marks when something was really replaced.
 */
#include "widgets/drawtrendchart.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/shellservices.h"
#include "document/sudoscope.h"
#include "modelcore/project/trendpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtrendchartprop.h"
#include "widgets/sudodrawtrendchartrd.h"
#include "widgets/widgetkinds.h"

namespace {

// When set, charts built from then on get repeatable previews; when empty, the clock supplies the
// seed.
std::optional<uint32_t> g_previewSeed;

uint32_t PreviewSeed() {
  if (g_previewSeed) return *g_previewSeed;
  // Only the low 32 bits of the clock count are kept, which is enough to vary the seed.
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Existing charts are unaffected, because the seed is read only in the constructor.
void CDrawTrendChart::SetPreviewSeed(std::optional<uint32_t> seed) { g_previewSeed = seed; }

CDrawTrendChart::CDrawTrendChart(int x, int y) : m_random(PreviewSeed()) {
  m_nType = DRAWOBJ_TREND_CHART;
  m_pPageClass = &CDrawTrendChartProp::staticMetaObject;
  m_channelSel.Set(kChannelSelTypes, nullptr, &m_owner);
  m_channels.SetOwner(&m_owner);
  NewPreview();
  InitRectAt(x, y);
}

// Draw indexes m_preview by channel, so it must have a slot for every channel the list can hold.
void CDrawTrendChart::NewPreview() {
  // minstd_rand gives 1 .. 2^31 - 2: every number fits an int and is positive.
  for (int& number : m_preview) number = static_cast<int>(m_random());
}

void CDrawTrendChart::Load(const CVelXmlNode& item) {
  CDrawTrendChartPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nDirection = persist.m_nDirection;
  m_nSampleDepth = persist.m_nSampleDepth;
  m_nSampleCount = persist.m_nSampleCount;
  BindRegAddress(m_channelSel, persist.m_nRegChannelSel);
  // Emptied first, so loading into a chart that already has channels replaces them instead of
  // appending.
  m_channels.RemoveAll();
  // The second bound keeps the index within the stored channel array even if the stored count is
  // larger.
  for (int i = 0; i < persist.m_nChannelCount && i < CDrawTrendChartPersist::kMaxChannels; ++i) {
    const int index = m_channels.AddChannel();
    // A negative index means no channel was added, and the remaining stored ones are dropped.
    if (index < 0) break;
    const CDrawTrendChartChannelPersist& stored = persist.m_channels[i];
    CTrendChannel& channel = m_channels.GetAt(index);
    channel.m_nId = stored.m_nID;
    channel.m_crColor = stored.m_color;
    // The order must follow the CTrendChannel register indices, since the loop below binds by
    // position while Save picks the same registers by name.
    const LONG addresses[] = {stored.m_nRegOffsetX, stored.m_nRegOffsetY, stored.m_nRegMultiplierX,
                              stored.m_nRegMultiplierY};
    for (int r = 0; r < CTrendChannel::kRegCount; ++r) BindRegAddress(channel.m_regs[r], addresses[r]);
  }
}

void CDrawTrendChart::Save(CVelXmlNode& item) {
  CDrawTrendChartPersist persist;
  SaveCommon(persist);
  persist.m_nDirection = m_nDirection;
  persist.m_nSampleDepth = m_nSampleDepth;
  persist.m_nSampleCount = m_nSampleCount;
  persist.m_nRegChannelSel = RegAddressOf(m_channelSel);
  persist.m_nChannelCount = m_channels.GetCount();
  // Channels and stored slots share the index, so the list must not hold more channels than
  // persist.m_channels has slots.
  for (int i = 0; i < m_channels.GetCount(); ++i) {
    const CTrendChannel& channel = m_channels.GetAt(i);
    CDrawTrendChartChannelPersist& stored = persist.m_channels[i];
    stored.m_nID = channel.m_nId;
    stored.m_color = channel.m_crColor;
    stored.m_nRegOffsetX = RegAddressOf(channel.m_regs[CTrendChannel::kOffsetX]);
    stored.m_nRegOffsetY = RegAddressOf(channel.m_regs[CTrendChannel::kOffsetY]);
    stored.m_nRegMultiplierX = RegAddressOf(channel.m_regs[CTrendChannel::kMultiplierX]);
    stored.m_nRegMultiplierY = RegAddressOf(channel.m_regs[CTrendChannel::kMultiplierY]);
  }
  persist.Save(item);
}

void CDrawTrendChart::Draw(CDrawCtx& ctx) {
  const RECT& r = GetRect();
  if (m_channels.GetCount() == 0) {
    DrawPlaceholder(ctx, r, kStrTrendChartHint);
    return;
  }
  // Bit i shows channel i. With no select register all bits are set and every channel is drawn. A
  // register value of 5, binary 101, shows channels 0 and 2, and a failed read hides them all.
  UINT shown = 0xFFFFFFFFu;
  if (IProjReg* select = m_channelSel.GetReg()) {
    if (!select->GetValueUInt(&shown)) shown = 0;
  }
  IProjGraph* graph = ctx.Graph();
  if (shown == 0 || !graph) return;
  const int width = r.right - r.left, height = r.bottom - r.top;
  for (int i = 0; i < m_channels.GetCount(); ++i) {
    if (!(shown & (1u << i))) continue;
    const int v = m_preview[static_cast<size_t>(i)];
    const DWORD color = m_channels.GetAt(i).m_crColor;
    // Horizontal step of the wave. At width 200 the divisor is 10, so v = 37 gives 7, while v = 40
    // gives 0 and is raised to 1. That lower limit keeps x0 advancing, without which the loop
    // below would not end. The inner one avoids a division by zero for widths under 20.
    const int e = std::max(v % std::max(width / 20, 1), 1);
    // Inset from top and bottom, less than half the height so that yT does not fall below yB. At
    // height 100, v = 37 gives 37 and a wave 26 units tall.
    const int a = v % std::max(height / 2, 1);
    const int yT = r.top + a, yB = r.bottom - a;
    for (int x0 = r.left; x0 < r.right;) {
      // Shapes repeat every three channels: 0 and 3 are both triangles, told apart by their own
      // random number and colour.
      switch (i % 3) {
        case 0:  // triangle wave
          graph->DrawLine(color, x0, yB, x0 + e, yT);
          graph->DrawLine(color, x0 + e, yT, x0 + 2 * e, yB);
          x0 += 2 * e;
          break;
        case 1:  // square wave
          graph->DrawLine(color, x0, yT, x0 + e, yT);
          graph->DrawLine(color, x0 + e, yT, x0 + e, yB);
          graph->DrawLine(color, x0 + e, yB, x0 + 2 * e, yB);
          // The closing edge returns to yT, where the next period starts, so the line has no gaps.
          graph->DrawLine(color, x0 + 2 * e, yB, x0 + 2 * e, yT);
          x0 += 2 * e;
          break;
        default:  // flat, then a peak
          graph->DrawLine(color, x0, yB, x0 + e, yB);
          graph->DrawLine(color, x0 + e, yB, x0 + 2 * e, yT);
          graph->DrawLine(color, x0 + 2 * e, yT, x0 + 3 * e, yB);
          x0 += 3 * e;
          break;
      }
    }
  }
}

// Only starting does something; stopping has no editor to close and still reports TRUE.
BOOL CDrawTrendChart::Activate(BOOL start) {
  if (start) EditSettingsRecorded();
  return TRUE;
}

// The dialog works directly on this object. The preview is renewed and repainted whatever the
// outcome, and no undo step is recorded here.
void CDrawTrendChart::EditSettings() {
  ShellServicesOrDefault().RunTrendChartDialog(*this);
  NewPreview();
  Invalidate();
}

void CDrawTrendChart::EditSettingsRecorded() {
  // Taken before the dialog runs, since the dialog edits the chart in place. The unique_ptr frees
  // both snapshots if they turn out equal.
  auto before = std::make_unique<sudo::DrawTrendChartRd>(this);
  EditSettings();
  auto after = std::make_unique<sudo::DrawTrendChartRd>(this);
  if (before->SameAs(*after)) return;
  sudo::SudoScope scope;
  // release gives up ownership, so the snapshots must not be used here after this call.
  sudo::PushPair(before.release(), after.release());
}

void CDrawTrendChart::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawTrendChart::SetDirection(int direction) {
  // Valid directions are 0 to 3; anything else is ignored without notice.
  if (direction == m_nDirection || direction < 0 || direction > 3) return;
  m_nDirection = direction;
  Changed(TREND_CHANGED_DIRECTION);
}

void CDrawTrendChart::SetSampleDepth(int bits) {
  // Only depths of 8, 16 and 32 are accepted.
  if (bits == m_nSampleDepth || (bits != 8 && bits != 16 && bits != 32)) return;
  m_nSampleDepth = bits;
  Changed(TREND_CHANGED_DEPTH);
}

void CDrawTrendChart::SetSampleCount(int count) {
  // Accepts 1 up to and including kPrjMaxTrendSamples.
  if (count == m_nSampleCount || count < 1 || count > static_cast<int>(kPrjMaxTrendSamples)) return;
  m_nSampleCount = count;
  Changed(TREND_CHANGED_COUNT);
}

// Takes over the allowed types, register and owner of the other reference, but decides by address
// alone whether there is a change.
void CDrawTrendChart::AssignRegChannelSel(const CRegRef& ref) {
  if (RegAddressOf(ref) == RegAddressOf(m_channelSel)) return;
  m_channelSel.Set(ref.GetAllowedTypes(), ref.GetReg(), ref.GetOwner());
  Changed(TREND_CHANGED_CHANNELSEL);
}

void CDrawTrendChart::SetRegChannelSel(int address) {
  const int before = RegAddressOf(m_channelSel);
  if (address == before) return;
  BindRegAddress(m_channelSel, address);
  // The address is read back because binding need not end at the requested one; a change is marked
  // only if the reference really moved.
  if (RegAddressOf(m_channelSel) != before) Changed(TREND_CHANGED_CHANNELSEL);
}

// Brings the list to the same length, removing from the end or adding, then assigns channel by
// channel. The whole replacement is marked once, and an equal list is not touched.
void CDrawTrendChart::SetChannels(const CTrendChannelList& channels) {
  if (m_channels.Equals(channels)) return;
  while (m_channels.GetCount() > channels.GetCount()) m_channels.RemoveChannel(m_channels.GetCount() - 1);
  while (m_channels.GetCount() < channels.GetCount()) m_channels.AddChannel();
  for (int i = 0; i < channels.GetCount(); ++i) m_channels.GetAt(i) = channels.GetAt(i);
  Changed(TREND_CHANGED_CHANNELS);
}
