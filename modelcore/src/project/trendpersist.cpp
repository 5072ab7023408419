/*
 * Saves and loads a trend chart with its list of channels, and registers the chart class by type
 * tag. The chart writes its own settings first and then one child element per channel, which the
 * channel class fills. The number of channels is not stored; Load counts the elements it finds.
 */
#include "modelcore/project/trendpersist.h"

#include "modelcore/project/persistbase.h"
#include "persistkind.h"

namespace {

[[maybe_unused]] const bool g_trendPersistRegistered =
    RegisterPersistKind<CDrawTrendChartPersist>(CDrawObjPersist::TagTypeTrendChart());

}  // namespace

void CDrawTrendChartChannelPersist::Save(CVelXmlNode& channel) const {
  // The check is called by its class name because CheckNode is shared with classes outside the
  // persistence hierarchy.
  CPersistBase::CheckNode(channel);
  channel.WriteInt(TagID(), m_nID);
  m_color.Save(channel, TagColor());
  channel.WriteInt(TagRegOffsetX(), m_nRegOffsetX);
  channel.WriteInt(TagRegOffsetY(), m_nRegOffsetY);
  channel.WriteInt(TagRegMultiplierX(), m_nRegMultiplierX);
  channel.WriteInt(TagRegMultiplierY(), m_nRegMultiplierY);
}

void CDrawTrendChartChannelPersist::Load(const CVelXmlNode& channel) {
  CPersistBase::CheckNode(channel);
  channel.ReadInt(TagID(), m_nID);
  m_color.Load(channel, TagColor());
  channel.ReadInt(TagRegOffsetX(), m_nRegOffsetX);
  channel.ReadInt(TagRegOffsetY(), m_nRegOffsetY);
  channel.ReadInt(TagRegMultiplierX(), m_nRegMultiplierX);
  channel.ReadInt(TagRegMultiplierY(), m_nRegMultiplierY);
}

void CDrawTrendChartPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeTrendChart());
  SaveEnum(item, TagDirection(), m_directions, m_nDirection, 0);
  item.WriteInt(TagSampleDepth(), m_nSampleDepth);
  item.WriteInt(TagSampleCount(), m_nSampleCount);
  item.WriteInt(TagChannelSelReg(), m_nRegChannelSel);
  // An out-of-range count writes no channel list at all, so the chart loads back with zero
  // channels. The check also bounds the index into m_channels.
  if (m_nChannelCount < 1 || m_nChannelCount > kMaxChannels) return;
  CVelXmlNode channels = item.AppendElement(TagChannels());
  CheckNode(channels);
  for (int i = 0; i < m_nChannelCount; ++i) {
    CVelXmlNode channel = channels.AppendElement(TagChannel());
    m_channels[i].Save(channel);
  }
}

void CDrawTrendChartPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // The fallback is 1, "R2L".
  m_nDirection = LoadEnum(item, TagDirection(), m_directions, 1);
  item.ReadInt(TagSampleDepth(), m_nSampleDepth);
  item.ReadInt(TagSampleCount(), m_nSampleCount);
  item.ReadInt(TagChannelSelReg(), m_nRegChannelSel);
  // Zeroed before the list is looked up, so a chart without one ends with no channels rather than
  // those of an earlier load.
  m_nChannelCount = 0;
  const CVelXmlNode channels = item.FindChild(TagChannels());
  if (channels.IsNull()) return;
  // Comments and foreign elements between the channels are not channels.
  for (CVelXmlNode n = channels.FindChild(TagChannel()); !n.IsNull() && m_nChannelCount < kMaxChannels;
       n = n.NextSibling()) {
    // The count is also the next free slot, so skipped nodes leave no gap: channel, comment,
    // channel fills slots 0 and 1. Channels past kMaxChannels are ignored.
    if (n.Kind() != XML_NODE_ELEMENT || n.Name() != TagChannel()) continue;
    m_channels[m_nChannelCount++].Load(n);
  }
}
