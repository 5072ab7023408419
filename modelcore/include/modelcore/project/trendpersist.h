// Project-file fields of the trend chart and its up to eight channels.
#pragma once

#include <QString>

#include "modelcore/project/colorpersist.h"
#include "modelcore/project/drawobjpersist.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

// One channel: a sample buffer, a colour and the registers that shift and
// scale its curve.
class CDrawTrendChartChannelPersist {
 public:
  // "id", "Color" (not 0), "RegOffsetX", "RegOffsetY", "RegMultiplierX",
  // "RegMultiplierY" of one "Channel" element.
  void Save(CVelXmlNode& channel) const;
  // Missing nodes keep their values.
  void Load(const CVelXmlNode& channel);

  static QString TagID() { return QStringLiteral("id"); }
  static QString TagColor() { return QStringLiteral("Color"); }
  static QString TagRegOffsetX() { return QStringLiteral("RegOffsetX"); }
  static QString TagRegOffsetY() { return QStringLiteral("RegOffsetY"); }
  static QString TagRegMultiplierX() { return QStringLiteral("RegMultiplierX"); }
  static QString TagRegMultiplierY() { return QStringLiteral("RegMultiplierY"); }

  LONG m_nID = -1;
  CColorPersist m_color;  // ARGB
  LONG m_nRegOffsetX = -1;
  LONG m_nRegOffsetY = -1;
  LONG m_nRegMultiplierX = -1;
  LONG m_nRegMultiplierY = -1;
};

class CDrawTrendChartPersist : public CDrawObjPersist {
 public:
  static constexpr int kMaxChannels = 8;

  // "Direction", "SampleDepth", "SampleCount", "RegChannelSel", then
  // "Channels" with one "Channel" per channel when the count is 1..8.
  void Save(CVelXmlNode& item) override;
  // A missing or unnamed "Direction" reads as 1 ("R2L"). The channels are the
  // "Channel" elements of "Channels" in document order, at most eight.
  void Load(const CVelXmlNode& item) override;

  static QString TagDirection() { return QStringLiteral("Direction"); }
  static QString TagSampleDepth() { return QStringLiteral("SampleDepth"); }
  static QString TagSampleCount() { return QStringLiteral("SampleCount"); }
  static QString TagChannelSelReg() { return QStringLiteral("RegChannelSel"); }
  static QString TagChannels() { return QStringLiteral("Channels"); }
  static QString TagChannel() { return QStringLiteral("Channel"); }

  LONG m_nDirection = 0;  // m_directions
  LONG m_nSampleDepth = 8;
  LONG m_nSampleCount = 256;
  LONG m_nRegChannelSel = -1;
  LONG m_nChannelCount = 0;  // 0..8
  CDrawTrendChartChannelPersist m_channels[kMaxChannels];
};
