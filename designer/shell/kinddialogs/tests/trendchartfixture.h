// The trend-chart dialog's tests: the document's application data with an open
// project of the 800 x 480 model, a U8 register for the channel selection and
// two U16 registers for the channels, a trend chart on a new page, and a
// provider whose register picker and colour chooser answer as the test says.
#pragma once

#include <QTest>
#include <optional>

#include "docfixture.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "shellkinddialogs/dlgtrendchart.h"
#include "uilib/wuxcombobox.h"
#include "uilib/wuxedit.h"
#include "uilib/wuxlistctrl.h"
#include "widgets/drawtrendchart.h"

class CTrendChartShell : public IShellServices {
 public:
  // Binds the register at `regAddress` (-1 unbinds); cancels without one.
  int RunRegisterDialog(CRegRef& ref) override {
    ++regCalls;
    if (!regAddress) return IDCANCEL;
    ref.Clear();
    if (*regAddress >= 0) ref.SetAddress(static_cast<UINT>(*regAddress));
    return IDOK;
  }
  int ChooseColor(DWORD* colour) override {
    if (!color) return IDCANCEL;
    *colour = *color;
    return IDOK;
  }
  std::optional<int> regAddress;
  std::optional<DWORD> color;
  int regCalls = 0;
};

class TrendChartTest : public DocTest {
 protected:
  static constexpr UINT kSelect = 0x20, kOffset = 0x21, kScale = 0x22;

  void SetUp() override {
    DocTest::SetUp();
    SetShellServices(&m_shell);
    ASSERT_TRUE(Project().Load(
        WriteProject(QStringLiteral("trend"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""))));
    IProjRegLib* lib = Project().GetRegLib();
    ASSERT_NE(lib, nullptr);
    ASSERT_TRUE(AddReg(lib, kSelect, [](IProjReg* r) { return r->SetTypeU8(0, 0, 255); }));
    for (UINT addr : {kOffset, kScale})
      ASSERT_TRUE(AddReg(lib, addr, [](IProjReg* r) { return r->SetTypeU16(0, 0, 65535); }));
    CPageObj* page = Project().GetPageMgr().AddPage();
    ASSERT_NE(page, nullptr);
    m_chart = new CDrawTrendChart(10, 10);
    ASSERT_TRUE(page->AddObj(m_chart));
  }

  void TearDown() override {
    m_dialog.reset();
    SetShellServices(nullptr);
    DocTest::TearDown();
  }

  template <class F>
  static bool AddReg(IProjRegLib* lib, UINT addr, F type) {
    CVelObjPtr<IProjReg> reg;
    return SUCCEEDED(lib->CreateReg(&reg)) && SUCCEEDED(reg->SetAddr(addr)) && SUCCEEDED(type(reg.get())) &&
           SUCCEEDED(lib->AddReg(reg.get()));
  }

  // Channels with ids 0..count-1 on the chart itself.
  void AddChannels(int count) {
    for (int i = 0; i < count; ++i) m_chart->Channels().AddChannel();
  }

  CDlgTrendChart& Open() {
    m_dialog = std::make_unique<CDlgTrendChart>(*m_chart);
    m_dialog->show();
    return *m_dialog;
  }

  template <class T>
  T* Ctrl(int id) {
    return m_dialog->findChild<T*>(QString::number(id));
  }
  CWuxListCtrl* List() { return Ctrl<CWuxListCtrl>(5160); }
  QString Mask() { return Ctrl<QLabel>(5174)->text(); }
  QString Row(int row) { return List()->model()->index(row, 0).data().toString(); }
  void Click(int id) { QTest::mouseClick(Ctrl<QPushButton>(id), Qt::LeftButton); }
  // A click on the row, as the user selects a channel.
  void ClickRow(int row) {
    CWuxListCtrl* list = List();
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void ClickLink(int id, const QString& link = QStringLiteral("Link")) {
    emit Ctrl<CPropCtrlLink>(id)->linkActivated(link);
  }
  void Ok() { QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton); }
  void Cancel() { QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL")), Qt::LeftButton); }

  CTrendChartShell m_shell;
  CDrawTrendChart* m_chart = nullptr;  // the page owns it
  std::unique_ptr<CDlgTrendChart> m_dialog;
};
