// The trend chart's undo record: the whole chart, because the dialog changes
// settings and channels together. Applying it sets the header values through
// the setters and rebuilds the channels only when they differ.
#pragma once

#include <vector>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawTrendChart;
class CTrendChannelList;

namespace sudo {

struct TrendChartParams {
  // One channel: id, colour and its four register addresses (-1 when unbound).
  struct Row {
    int id = -1;
    DWORD color = 0;
    int regs[4] = {-1, -1, -1, -1};
    bool operator==(const Row&) const = default;
  };

  void Take(CDrawTrendChart& chart);
  bool Equals(const TrendChartParams& other) const;
  static std::vector<Row> RowsOf(const CTrendChannelList& channels);

  int direction = 0;
  int sampleDepth = 0;
  int sampleCount = 0;
  int channelSel = -1;
  std::vector<Row> rows;
};

class DrawTrendChartRd : public SudoRd {
 public:
  explicit DrawTrendChartRd(CDrawTrendChart* obj);

  void apply() override;
  bool SameAs(const DrawTrendChartRd& other) const { return m_obj == other.m_obj && m_params.Equals(other.m_params); }

 private:
  CDrawTrendChart* m_obj;
  TrendChartParams m_params;
};

}  // namespace sudo
