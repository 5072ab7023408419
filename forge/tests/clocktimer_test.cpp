// The clock's items, literal text and shared names table; the timer's value
// types, repeat count and exemptions; the canvas address; the QR code record.
#include <QByteArray>
#include <cstring>

#include "modelcore/project/textpersist.h"
#include "modelcore/project/timerpersist.h"
#include "widgets/clock.h"
#include "widgets/plainkinds.h"
#include "widgettest_util.h"

namespace {

// The picture becomes the clock's literal text; callers vary only the id, the picture and the
// rectangle.
CDrawClockPersist Clock(int id, const QString& picture, RECT rect) {
  CDrawClockPersist p;
  p.m_nID = id;
  p.m_rect = rect;
  p.m_nFont = 0;
  p.m_crText = 0xFF000000;
  p.m_strText = picture;
  return p;
}

CDrawTimer1Persist Timer(int id, const QString& value, LONG reg = 2) {
  CDrawTimer1Persist p;
  p.m_nID = id;
  p.m_rect = {0, 0, 20, 20};
  p.m_nReg = reg;
  p.m_strValue = value;
  return p;
}

class ClockTimer : public WidgetBuild {
 protected:
  // The bytes of the PRJ_BYTES block at a main-data offset.
  QByteArray BytesAt(UINT offset) const {
    // The header comes first because its length tells how many bytes follow it; they are then read
    // one at a time from just past the header. A failed read marks the test as failed but does not
    // stop the loop.
    PRJ_BYTES head{};
    EXPECT_TRUE(Main().Read(offset, head));
    QByteArray out(head.length, '\0');
    for (UINT i = 0; i < head.length; ++i) {
      uint8_t b = 0;
      EXPECT_TRUE(Main().Read(offset + sizeof head + i, b));
      out[i] = static_cast<char>(b);
    }
    return out;
  }
};

TEST_F(ClockTimer, ClockItemsLiteralTextAndSharedNames) {
  CVelXmlNode first = AddPage(0, 0);
  CVelXmlNode second = AddPage(0, 1);
  // 0x0409 is the US English locale, so this page needs other day names than the first two.
  CVelXmlNode english = AddPage(0, 2, 0, -1, 0x0409);
  CDrawClockPersist clocks[] = {Clock(1, QStringLiteral("%yyyy-%MM-%dd"), {0, 0, 200, 30}),
                                Clock(2, QStringLiteral("%HH%mm%ss"), {0, 0, 200, 30}),
                                Clock(3, QStringLiteral("%dddd"), {0, 0, 200, 30}),
                                Clock(4, QString(), {0, 40, 200, 70})};
  AddItem(first, clocks[0]);
  AddItem(second, clocks[1]);
  AddItem(english, clocks[2]);
  AddItem(english, clocks[3]);
  LoadAndCheckAll();
  // An empty picture is the only thing refused here, and emission still goes on for the other
  // clocks.
  EXPECT_EQ(Errors(), QStringList{"(IID=4)没有时间格式文本。"});
  EmitAll();
  const PRJ_CLOCK date = DetailOf<PRJ_CLOCK>(0, 0, PRJ_CTRL_CLOCK);
  EXPECT_EQ(date.count, 5);
  // Three fields with a hyphen between them give five entries. The sixth value checks that the
  // slot after the last used one stays zero.
  const uint16_t items[] = {4, 0x001, 6, 0x201, 10, 0};
  for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(date.items[i], items[i]) << i;
  // The length is given explicitly because the text contains zero bytes, at which a plain C string
  // would end. The two hyphens sit at offsets 0 and 2.
  EXPECT_EQ(BytesAt(date.literal), QByteArray("-\0-\0\0", 5));
  EXPECT_EQ(date.head.font, 0);

  const PRJ_CLOCK time = DetailOf<PRJ_CLOCK>(1, 0, PRJ_CTRL_CLOCK);
  EXPECT_EQ(time.count, 3);
  // The fields follow each other with no text between them, so no literal block is written and the
  // offset holds the "none" value.
  EXPECT_EQ(time.literal, kPrjNone32);
  EXPECT_EQ(time.names, date.names);  // one table per locale

  const PRJ_CLOCK day = DetailOf<PRJ_CLOCK>(2, 0, PRJ_CTRL_CLOCK);
  EXPECT_NE(day.names, date.names);
  std::span<const uint8_t> text;
  ASSERT_TRUE(PrjReadClockName(Main(), day.names, 2, text));  // Sunday's name
  const QByteArray sunday(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
  EXPECT_EQ(sunday, QByteArray("Sunday"));
}

TEST_F(ClockTimer, TimerValueTypesLoopAndFlags) {
  struct Case {
    QString value;
    uint8_t type;  // 0: refused
    uint32_t bits;
  };
  // Each value is compared by its 32 raw bits: -5 is 0xFFFFFFFB in two's complement, and 0.5 is
  // 0x3F000000 as an IEEE single. 1.0e39 is refused because a single ends near 3.4e38.
  const Case cases[] = {
      {QStringLiteral("5"), PRJ_TIMER_U32, 5},
      {QStringLiteral("-5"), PRJ_TIMER_S32, static_cast<uint32_t>(-5)},
      {QStringLiteral("+5"), PRJ_TIMER_U32, 5},
      {QStringLiteral(" 0.5 "), PRJ_TIMER_FLOAT, 0x3F000000},
      {QStringLiteral("0x1F"), PRJ_TIMER_U32, 31},
      {QStringLiteral("1Fh"), PRJ_TIMER_U32, 31},
      {QStringLiteral("abc"), 0, 0},
      {QStringLiteral("1.0e39"), 0, 0},  // beyond the float range
  };
  CVelXmlNode page = AddPage(0, 0);
  int id = 1;
  // Ids run from 1 in the order of the table, so "abc" gets 7 and "1.0e39" gets 8, the ids the
  // messages below must name.
  for (const Case& c : cases) {
    CDrawTimer1Persist p = Timer(id++, c.value, kS32);
    p.m_rect = {-50, 900, -50, 900};  // outside the page and empty: no geometry message
    AddItem(page, p);
  }
  // After the eight cases id is 9. This timer changes the settings that the cases leave at their
  // defaults.
  CDrawTimer1Persist loop = Timer(id, QStringLiteral("1"), kR32);
  loop.m_nLoop = -7;
  loop.m_nInterval = 250;
  loop.m_bWrap = FALSE;
  loop.m_bDisabled = TRUE;
  AddItem(page, loop);
  // A string register does not suit a timer and is reported as if no register had been given.
  CDrawTimer1Persist noReg = Timer(id + 1, QStringLiteral("1"), kStr);
  AddItem(page, noReg);
  LoadAndCheckAll();
  // Messages come from the last item added to the first: 10, then 8, then 7.
  EXPECT_EQ(Errors(), (QStringList{QStringLiteral("(IID=%1)没有指定寄存器。").arg(id + 1), "(IID=8)输入的内容错误。",
                                   "(IID=7)输入的内容错误。"}));
  EmitAll();
  // Refused timers leave no record, so index advances only for accepted ones. The six good cases
  // take records 0 to 5 and the loop timer is record 6.
  UINT index = 0;
  for (const Case& c : cases) {
    if (c.type == 0) continue;
    const PRJ_TIMER t = DetailOf<PRJ_TIMER>(0, index++, PRJ_CTRL_TIMER);
    EXPECT_EQ(t.type, c.type) << c.value.toStdString();
    EXPECT_EQ(t.value, c.bits) << c.value.toStdString();
    EXPECT_EQ(t.loop, -1);
    EXPECT_EQ(t.flags, kPrjTimerWrap | kPrjTimerEnabled);
    EXPECT_EQ(t.reg, RegIndex(kS32));
  }
  const PRJ_TIMER t = DetailOf<PRJ_TIMER>(0, index, PRJ_CTRL_TIMER);
  EXPECT_EQ(t.interval, 250u);
  EXPECT_EQ(t.lastTick, 0u);
  // The -7 set above is stored as -1, the same value a timer with the default count gets.
  EXPECT_EQ(t.loop, -1);
  // Wrapping off and disabled on clear both flags that the default timers carry.
  EXPECT_EQ(t.flags, 0);
  EXPECT_EQ(t.reg, RegIndex(kR32));
}

TEST_F(ClockTimer, CanvasAddressLimitAndQRCodeRecord) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawCanvasPersist top;
  top.m_nID = 1;
  top.m_rect = {0, 0, 100, 100};
  // 0x20000 is 131072, the last address in the accepted range; the second canvas, one higher, is
  // refused.
  top.m_nAddr = 0x20000;
  AddItem(page, top);
  CDrawCanvasPersist beyond = top;
  beyond.m_nID = 2;
  beyond.m_rect = {100, 0, 200, 100};
  beyond.m_nAddr = 0x20001;
  AddItem(page, beyond);
  CDrawQRCodePersist qr;
  qr.m_nID = 3;
  qr.m_rect = {200, 0, 400, 200};
  qr.m_nReg = kStr;
  qr.m_nScaleFactor = 3;
  qr.m_nErrCorrectLevel = 3;
  qr.m_nMargin = 4;
  qr.m_color = 0xFF0000FF;
  AddItem(page, qr);
  CDrawQRCodePersist bad = qr;
  bad.m_nID = 4;
  bad.m_rect = {400, 0, 600, 200};
  bad.m_nReg = kU16;  // not a text register
  bad.m_nScaleFactor = 11;
  bad.m_nVersion = 41;
  bad.m_nErrCorrectLevel = 4;
  AddItem(page, bad);
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=4)没有寄存器。", "(IID=4)放大倍数错误。", "(IID=4)版本错误。",
                                   "(IID=4)容错能力设置错误。", "(IID=2)变量地址无效，有效范围是【0 - 131072】。"}));
  EmitAll();
  EXPECT_EQ(DetailOf<PRJ_CANVAS>(0, 0, PRJ_CTRL_CANVAS).addr, 0x20000u);
  // The refused canvas has no record, so the QR code, third on the page, is the second record.
  const PRJ_QRCODE q = DetailOf<PRJ_QRCODE>(0, 1, PRJ_CTRL_QRCODE);
  EXPECT_EQ(q.reg, RegIndex(kStr));
  EXPECT_EQ(q.scale, 3);
  EXPECT_EQ(q.version, 0);
  EXPECT_EQ(q.level, 3);
  EXPECT_EQ(q.margin, 4);
  // The colour shrinks from 32 to 16 bits: the low byte 0xFF keeps five bits, 0x1F, and the zero
  // bytes above it leave the remaining bits clear.
  EXPECT_EQ(q.color, 0x001F);
}

}  // namespace
