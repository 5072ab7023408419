/*
 * Compiles the trend chart widget from its persisted form into a PRJ_TREND_CHART record. Load
 * copies the settings and binds the registers, and Check reports values outside the record's
 * ranges. Emit writes the record with its register fields still empty, and Link later reads that
 * record back and fills in the register indexes. Emit relies on Check having passed, and Link on
 * Emit having placed the record.
 */
#include "widgets/trendchart.h"

#include "build/builderext.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/trendpersist.h"

namespace ProjBuild {

namespace {

constexpr int kTypeTrendChart = 21;  // designer type code

constexpr UINT kMsgDepth = 5451;      // "无效的采样深度。"
constexpr UINT kMsgSamples = 5452;    // "无效的采样点数。"
constexpr UINT kMsgNoChannel = 5453;  // "无效的通道数量。"
constexpr UINT kMsgBuffer = 5455;     // "在通道%d上关联的缓冲区无效。"

// Valid buffer numbers run from 0 to 7.
constexpr LONG kBuffers = 8;

[[maybe_unused]] const bool g_trendChartRegistered =
    RegisterCompileKind<CDrawTrendChart>(CDrawObjPersist::TagTypeTrendChart());

}  // namespace

int CTrendChannelList::AddChannel() {
  if (GetCount() >= kMaxChannels) return -1;
  const int index = GetCount();
  m_channels.push_back(std::make_unique<CTrendChannel>(index, m_owner));
  return index;
}

CDrawTrendChart::CDrawTrendChart() : CDrawObj(kTypeTrendChart) {}

void CDrawTrendChart::Load(const CVelXmlNode& item) {
  CDrawTrendChartPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nDirection = persist.m_nDirection;
  m_nDepth = persist.m_nSampleDepth;
  m_nSamples = persist.m_nSampleCount;
  BindIfSet(m_select, persist.m_nRegChannelSel);
  for (LONG i = 0; i < persist.m_nChannelCount; ++i) {
    const int n = m_channels.AddChannel();
    // Channels past the list's limit are left out, and the chart keeps the first eight.
    if (n < 0) break;
    const CDrawTrendChartChannelPersist& from = persist.m_channels[i];
    CTrendChannel& channel = m_channels[n];
    // The persisted ID replaces the buffer number that AddChannel derived from the index, so it
    // can lie out of range until CheckChannels has looked at it.
    channel.m_nBuffer = from.m_nID;
    channel.m_crColor = from.m_color;
    BindIfSet(channel.m_offsetX, from.m_nRegOffsetX);
    BindIfSet(channel.m_offsetY, from.m_nRegOffsetY);
    BindIfSet(channel.m_scaleX, from.m_nRegMultiplierX);
    BindIfSet(channel.m_scaleY, from.m_nRegMultiplierY);
  }
}

// Tests both settings before returning, so one run reports a bad depth and a bad sample count
// together.
BOOL CDrawTrendChart::CheckSettings() {
  BOOL ok = TRUE;
  if (m_nDepth != 8 && m_nDepth != 16) {
    ReportId(kLevelError, kMsgDepth);
    ok = FALSE;
  }
  if (m_nSamples < 1 || m_nSamples > static_cast<LONG>(kPrjMaxTrendSamples)) {
    ReportId(kLevelError, kMsgSamples);
    ok = FALSE;
  }
  return ok;
}

BOOL CDrawTrendChart::CheckChannels() {
  if (m_channels.GetCount() == 0) {
    ReportId(kLevelError, kMsgNoChannel);
    return FALSE;
  }
  BOOL ok = TRUE;
  for (int i = 0; i < m_channels.GetCount(); ++i) {
    const LONG buffer = m_channels[i].m_nBuffer;
    if (buffer < 0 || buffer >= kBuffers) {
      // Channels are numbered from 1 in the message: index 0 is reported as channel 1. Two
      // channels on the same buffer are accepted.
      ReportFormat(kLevelError, kMsgBuffer, i + 1);
      ok = FALSE;
    }
  }
  return ok;
}

BOOL CDrawTrendChart::Check() {
  // The three results are taken before they are combined. Calling the checks inside the && would
  // skip the later ones, and their messages, after the first failure.
  const BOOL common = CheckCommon();
  const BOOL settings = CheckSettings();
  const BOOL channels = CheckChannels();
  return common && settings && channels;
}

void CDrawTrendChart::Emit(CMainPack& pack) {
  PRJ_TREND_CHART detail{};
  // A direction of the persisted table; depth, count, channels and buffers
  // held to their ranges by Check.
  detail.direction = Narrow<uint8_t>(m_nDirection);
  detail.depth = Narrow<uint8_t>(m_nDepth);
  detail.samples = Narrow<uint16_t>(m_nSamples);
  const int count = m_channels.GetCount();
  // Sets one bit per channel from bit 0 up: 3 channels give 0xFF >> 5 = 0x07, and 8 give 0xFF. A
  // count above 8 would make the shift negative, which AddChannel prevents.
  detail.channelMask = Narrow<uint8_t>(0xFFu >> (8 - count));
  detail.selectReg = kPrjNone16;
  // Fills the entries beyond the count too, so an unused one reads as buffer 0xFF with no
  // registers.
  for (int i = 0; i < CTrendChannelList::kMaxChannels; ++i) {
    PRJ_TREND_CHANNEL& entry = detail.channels[i];
    entry = PRJ_TREND_CHANNEL{0xFF, 0, 0, kPrjNone16, kPrjNone16, kPrjNone16, kPrjNone16};
    if (i < count) {
      entry.buffer = Narrow<uint8_t>(m_channels[i].m_nBuffer);
      entry.color = CProjSpecific::ToPRJ_COLOR(m_channels[i].m_crColor);
    }
  }
  EmitCtrl(pack, PRJ_CTRL_TRENDCHART, EmitDetail(pack, detail));
}

void CDrawTrendChart::Link(CMainPack& pack) {
  LinkDetail(pack);
  // The control record holds the offset of the detail that Emit stored.
  const UINT at = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  PRJ_TREND_CHART detail = pack.ReadRecord<PRJ_TREND_CHART>(at);
  detail.selectReg = RegIndexOrNone(pack, m_select);
  // Only channels in use are patched; the other entries keep the kPrjNone16 from Emit.
  for (int i = 0; i < m_channels.GetCount(); ++i) {
    const CTrendChannel& channel = m_channels[i];
    PRJ_TREND_CHANNEL& entry = detail.channels[i];
    entry.offsetXReg = RegIndexOrNone(pack, channel.m_offsetX);
    entry.offsetYReg = RegIndexOrNone(pack, channel.m_offsetY);
    entry.scaleXReg = RegIndexOrNone(pack, channel.m_scaleX);
    entry.scaleYReg = RegIndexOrNone(pack, channel.m_scaleY);
  }
  // Goes back to the same offset with the same size, so nothing else in the pack moves.
  pack.WriteRecord(at, detail);
}

}  // namespace ProjBuild
