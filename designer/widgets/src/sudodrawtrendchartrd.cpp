/*
 * Snapshots a trend chart's settings together with its channel list, and restores them as a whole
 * on apply(). Channels are flattened to rows of id, color and register addresses, so a record
 * holds no pointer to a channel and survives the list being rebuilt.
 */
#include "widgets/sudodrawtrendchartrd.h"

#include "widgets/drawtrendchart.h"
#include "widgets/widgetkinds.h"

namespace sudo {

// Keeps list order, so two lists with the same channels in another order compare as different.
// Unbound registers become -1.
std::vector<TrendChartParams::Row> TrendChartParams::RowsOf(const CTrendChannelList& channels) {
  std::vector<Row> rows;
  for (int i = 0; i < channels.GetCount(); ++i) {
    const CTrendChannel& channel = channels.GetAt(i);
    Row row;
    row.id = channel.m_nId;
    row.color = channel.m_crColor;
    for (int r = 0; r < CTrendChannel::kRegCount; ++r) row.regs[r] = RegAddressOf(channel.m_regs[r]);
    rows.push_back(row);
  }
  return rows;
}

void TrendChartParams::Take(CDrawTrendChart& chart) {
  direction = chart.GetDirection();
  sampleDepth = chart.GetSampleDepth();
  sampleCount = chart.GetSampleCount();
  channelSel = RegAddressOf(chart.ChannelSel());
  rows = RowsOf(chart.Channels());
}

bool TrendChartParams::Equals(const TrendChartParams& other) const {
  return direction == other.direction && sampleDepth == other.sampleDepth && sampleCount == other.sampleCount &&
         channelSel == other.channelSel && rows == other.rows;
}

DrawTrendChartRd::DrawTrendChartRd(CDrawTrendChart* obj) : m_obj(obj) { m_params.Take(*obj); }

void DrawTrendChartRd::apply() {
  m_obj->SetDirection(m_params.direction);
  m_obj->SetSampleDepth(m_params.sampleDepth);
  m_obj->SetSampleCount(m_params.sampleCount);
  m_obj->SetRegChannelSel(m_params.channelSel);
  CTrendChannelList& channels = m_obj->Channels();
  // Equal rows leave the existing channel objects in place; the settings above have been written
  // by then.
  if (TrendChartParams::RowsOf(channels) == m_params.rows) return;
  channels.RemoveAll();
  for (const TrendChartParams::Row& row : m_params.rows) {
    const int index = channels.AddChannel();
    // AddChannel() gives -1 once the list is full.
    if (index < 0) break;
    CTrendChannel& channel = channels.GetAt(index);
    // Overwrites the id that AddChannel() took from the position: rows with ids 0 and 2 are added
    // as 0 and 1, then get their own ids back.
    channel.m_nId = row.id;
    channel.m_crColor = row.color;
    for (int r = 0; r < CTrendChannel::kRegCount; ++r) BindRegAddress(channel.m_regs[r], row.regs[r]);
  }
  m_obj->Invalidate();
}

}  // namespace sudo
