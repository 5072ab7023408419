// The QR code: the symbol of the register's text centred on its white square,
// refused values, persistence, page and undo.
#include "document/propctrllink.h"
#include "grab.h"
#include "regwidgetfixture.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawqrcodeprop.h"

namespace {

// Paints a QR code widget on a 200 by 150 surface of one known colour and checks which pixels
// changed, then checks its setters, its saved form and its property page. Set-up places a 100 by
// 100 widget at the origin and adds a text register holding ABC, but leaves the two unconnected,
// so a test that needs a symbol calls SetReg itself. The page tests work through control ids and
// compare the widget's fields with what the controls show afterwards.
constexpr UINT kText = 0x120;

class QRCode : public RegWidgetTest {
 protected:
  void SetUp() override {
    RegWidgetTest::SetUp();
    m_obj = Place(new CDrawQRCode(0, 0));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(100, 100);
    AddText(kText, QStringLiteral("ABC"));
  }
  void TearDown() override {
    // The page is attached to m_obj, so it is destroyed before the base tear-down can end the
    // widget's life.
    m_page.reset();
    RegWidgetTest::TearDown();
  }
  // The bounding box of every pixel that is not the surface's.
  static QRect Drawn(const QImage& image) {
    // A null QRect united with another gives the other, so the first hit sets the box and an
    // untouched surface yields an empty one.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != kBack) found |= QRect(x, y, 1, 1);
    return found;
  }

  CDrawQRCode* m_obj = nullptr;
  std::unique_ptr<CDrawQRCodeProp> m_page;
};

TEST_F(QRCode, WithoutARegisterItShowsThePlaceholder) { EXPECT_EQ(Draw(*m_obj), Placeholder(*m_obj, kStrQRCodeHint)); }

TEST_F(QRCode, AnEmptyTextDrawsNothing) {
  Reg(kText)->SetValueStr(QString());
  m_obj->SetReg(kText);
  EXPECT_TRUE(Drawn(Draw(*m_obj)).isEmpty());
}

TEST_F(QRCode, ABCAtLevelLIs21ModulesOnACentredWhiteSquare) {
  m_obj->SetReg(kText);
  m_obj->SetScaleFactor(2);
  const QImage image = Draw(*m_obj);
  // The 62 pixel square is centred in 100, so it starts at (100 - 62) / 2 = 19. The margin of 10
  // is counted in pixels and does not grow with the scale factor.
  EXPECT_EQ(Drawn(image), QRect(19, 19, 62, 62));  // 21 x 2 + 2 x 10
  EXPECT_EQ(image.pixel(19, 19), 0xFFFFFFFFu);     // quiet zone
  EXPECT_EQ(image.pixel(29, 29), 0xFF000000u);     // the finder pattern's corner
  // The 21 modules span 42 pixels from 29, so 70 is the last dark column and 71 the first of the
  // quiet zone.
  EXPECT_EQ(image.pixel(29 + 41, 29), 0xFF000000u);
  EXPECT_EQ(image.pixel(29 + 42, 29), 0xFFFFFFFFu);
}

TEST_F(QRCode, VersionFiveGives37ModulesAndMarginZeroNoQuietZone) {
  m_obj->SetReg(kText);
  m_obj->SetVersion(5);
  m_obj->SetMargin(0);
  const QImage image = Draw(*m_obj);
  // Version 5 has 17 + 4 x 5 = 37 modules, one pixel each at the default scale. (100 - 37) / 2 =
  // 31.5 is cut to 31.
  EXPECT_EQ(Drawn(image), QRect(31, 31, 37, 37));
  EXPECT_EQ(image.pixel(31, 31), 0xFF000000u);
}

TEST_F(QRCode, ASymbolLargerThanTheWidgetStaysInsideIt) {
  m_obj->SetReg(kText);
  m_obj->SetScaleFactor(10);
  m_obj->MoveTo(20, 10);
  m_obj->SetSize(60, 50);
  // At scale 10 the square would be 21 x 10 + 2 x 10 = 230 pixels a side, so it covers the widget
  // and is cut at its edges.
  EXPECT_EQ(Drawn(Draw(*m_obj)), QRect(20, 10, 60, 50));
}

TEST_F(QRCode, ALoadedUnknownLevelDrawsAsLAndCrLfEncodesAsLf) {
  m_obj->SetReg(kText);
  const QImage levelL = Draw(*m_obj);
  m_obj->SetErrLevel(7);
  EXPECT_EQ(Draw(*m_obj), levelL);
  m_obj->SetErrLevel(3);
  // A different picture for level 3 proves that the level reaches the encoder; without it the
  // equality above would show little.
  EXPECT_NE(Draw(*m_obj), levelL);
  m_obj->SetErrLevel(0);
  Reg(kText)->SetValueStr(QStringLiteral("line 1\nline 2"));
  const QImage lf = Draw(*m_obj);
  Reg(kText)->SetValueStr(QStringLiteral("line 1\r\nline 2"));
  EXPECT_EQ(Draw(*m_obj), lf);
}

TEST_F(QRCode, SettersRefuseOutOfRangeValues) {
  EXPECT_FALSE(m_obj->SetScaleFactor(0));
  EXPECT_FALSE(m_obj->SetScaleFactor(11));
  EXPECT_FALSE(m_obj->SetVersion(41));
  EXPECT_FALSE(m_obj->SetVersion(-1));
  EXPECT_FALSE(m_obj->SetMargin(-1));
  // Unlike the setters above, this one takes a value outside 0 to 3; the fallback to L happens in
  // drawing.
  EXPECT_TRUE(m_obj->SetErrLevel(9));
  EXPECT_EQ(m_obj->GetScaleFactor(), 1);
  EXPECT_EQ(m_obj->GetVersion(), 0);
  EXPECT_EQ(m_obj->GetMargin(), 10);
  AddU16(0x121, 5);
  m_obj->SetReg(0x121);  // not a text register
  EXPECT_EQ(m_obj->Reg().GetReg(), nullptr);
}

TEST_F(QRCode, SaveAndReloadKeepEveryField) {
  m_obj->SetReg(kText);
  m_obj->SetScaleFactor(3);
  m_obj->SetVersion(4);
  m_obj->SetErrLevel(2);
  m_obj->SetMargin(6);
  m_obj->SetColor(0xFF203040);
  QString text;
  m_obj->GetRegisterText(text);
  EXPECT_EQ(text, QStringLiteral("0120H\n"));
  // The id and the path are what the test carries across Close. The reloaded widget is a new
  // object, so m_obj is not used after that.
  const int id = m_obj->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  auto* back = FindById<CDrawQRCode>(id);
  ASSERT_TRUE(back);
  EXPECT_EQ(RegAddressOf(back->Reg()), int(kText));
  EXPECT_EQ(back->GetScaleFactor(), 3);
  EXPECT_EQ(back->GetVersion(), 4);
  EXPECT_EQ(back->GetErrLevel(), 2);
  EXPECT_EQ(back->GetMargin(), 6);
  EXPECT_EQ(back->GetColor(), 0xFF203040u);
}

// The compiled record keeps the margin in 16 bits: the page takes 65535 and
// refuses one past it, and a file's margin past it loads as the default.
TEST_F(QRCode, TheMarginStaysInsideTheRecordsSixteenBits) {
  std::optional<QString> status;
  // The hook writes to a local variable, so it has to be cleared below before status goes out of
  // scope; m_page lives on until tear-down.
  SetFrameHooks({[&](const QString& text) { status = text; }, {}, {}});
  m_page = std::make_unique<CDrawQRCodeProp>();
  m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  Enter(m_page.get(), 2006, QStringLiteral("65536"));
  EXPECT_EQ(m_obj->GetMargin(), 10);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(m_page.get(), 2006)->text(), QStringLiteral("10"));
  EXPECT_EQ(status, QStringLiteral("数值错误。"));
  Enter(m_page.get(), 2006, QStringLiteral("65535"));
  EXPECT_EQ(m_obj->GetMargin(), 65535);
  SetFrameHooks({});
  // Cut to 16 bits these would read as 0 and 8, both valid margins, so a load that merely
  // truncated would not end at 10.
  for (const char* margin : {"65536", "-65528"}) {
    CVelXmlNode item = Saved(*m_obj);
    item.FindChild(QStringLiteral("Margin")).SetText(QString::fromLatin1(margin));
    CDrawQRCode loaded(0, 0);
    loaded.Load(item);
    EXPECT_EQ(loaded.GetMargin(), 10) << margin;
  }
}

TEST_F(QRCode, ThePageRefusesANegativeMarginAndRecordsEachChange) {
  m_obj->SetReg(kText);
  m_page = std::make_unique<CDrawQRCodeProp>();
  m_page->resize(300, 400);
  m_page->show();
  m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-二维码"));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("CDrawQRCodeProp")));
  Enter(m_page.get(), 2006, QStringLiteral("-1"));
  EXPECT_EQ(m_obj->GetMargin(), 10);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(m_page.get(), 2006)->text(), QStringLiteral("10"));
  Enter(m_page.get(), 2006, QStringLiteral("0"));
  EXPECT_EQ(m_obj->GetMargin(), 0);
  // The list starts at factor 1, so index 1 means 2. The version list below starts at 0, so there
  // index and version agree.
  Choose(m_page.get(), 1669, 1);
  EXPECT_EQ(m_obj->GetScaleFactor(), 2);
  Choose(m_page.get(), 1672, 40);
  EXPECT_EQ(m_obj->GetVersion(), 40);
  Choose(m_page.get(), 1670, 3);
  EXPECT_EQ(m_obj->GetErrLevel(), 3);
  Choose(m_page.get(), 1670, -1);  // no selection: the stored level comes back
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(m_page.get(), 1670)->currentIndex(), 3);
  m_shell.color = 0xFF0000FF;
  emit Ctrl<CPropCtrlLink>(m_page.get(), 1671)->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(m_obj->GetColor(), 0xFF0000FFu);
  emit Ctrl<CPropCtrlLink>(m_page.get(), 1673)->linkActivated(QStringLiteral("Clear"));
  EXPECT_EQ(m_obj->Reg().GetReg(), nullptr);
  // Six records: margin 0, scale, version, level, colour and the cleared register. The refused -1
  // and the empty selection add none, nor does the direct SetReg at the start, which is why the
  // register is bound again at the end.
  EXPECT_EQ(UndoAll(), 6);
  EXPECT_EQ(m_obj->GetMargin(), 10);
  EXPECT_EQ(m_obj->GetScaleFactor(), 1);
  EXPECT_EQ(m_obj->GetVersion(), 0);
  EXPECT_EQ(m_obj->GetErrLevel(), 0);
  EXPECT_EQ(m_obj->GetColor(), 0xFF000000u);
  EXPECT_EQ(RegAddressOf(m_obj->Reg()), int(kText));
}

}  // namespace
