// The fixture of the register-bound kinds' tests: the widget fixture with a
// register manager that binds the next address it is told (or cancels), a few
// registers of known types, pixel draws, and a property page shown and driven
// as a user does.
#pragma once

#include <QCheckBox>
#include <QTest>
#include <deque>

#include "document/drawctx.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/proppage.h"
#include "document/regref.h"
#include "modelcore/graphics/dib.h"
#include "pagedriver.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"

// Answers the register manager with the queued addresses; an empty queue cancels.
class CRegPickShell : public CFakeShell {
 public:
  int RunRegisterDialog(CRegRef& ref) override {
    ++regCalls;
    if (picks.empty()) return IDCANCEL;
    const int address = picks.front();
    picks.pop_front();
    return ref.SetAddress(static_cast<UINT>(address)) ? IDOK : IDCANCEL;
  }
  std::deque<int> picks;
  int regCalls = 0;
};

class RegKindsTest : public WidgetTest {
 protected:
  // Addresses of the registers the fixture adds.
  static constexpr int kU16 = 0x3F00;   // U16, initial value 7
  static constexpr int kU16b = 0x3F01;  // U16, initial value 12
  static constexpr int kStr = 0x3F02;   // text "abc"
  static constexpr int kStrB = 0x3F03;  // text "xy"

  void SetUp() override {
    WidgetTest::SetUp();
    SetShellServices(&m_regShell);
    SetFrameHooks({[this](const QString& text) { m_status = text; }, {}, {}});
    AddReg(kU16, [](IProjReg* r) { return r->SetTypeU16(7, 0, 65535); });
    AddReg(kU16b, [](IProjReg* r) { return r->SetTypeU16(12, 0, 65535); });
    AddReg(kStr, [](IProjReg* r) { return r->SetTypeStr(QStringLiteral("abc"), 16, 0x0804); });
    AddReg(kStrB, [](IProjReg* r) { return r->SetTypeStr(QStringLiteral("xy"), 16, 0x0804); });
  }
  void TearDown() override {
    m_page.reset();
    SetFrameHooks({});
    WidgetTest::TearDown();
  }

  template <class F>
  void AddReg(int addr, F type) {
    IProjRegLib* lib = Project().GetRegLib();
    CVelObjPtr<IProjReg> reg;
    ASSERT_TRUE(SUCCEEDED(lib->CreateReg(&reg)));
    ASSERT_TRUE(SUCCEEDED(reg->SetAddr(static_cast<UINT>(addr))));
    ASSERT_TRUE(SUCCEEDED(type(reg.get())));
    ASSERT_TRUE(SUCCEEDED(lib->AddReg(reg.get())));
  }

  // The widget drawn on a fresh surface; with `placeholder`, the placeholder
  // `id` drawn over the widget's rectangle instead.
  QImage Draw(CDrawObj& obj, UINT placeholder = 0) {
    CProjDIB dib;
    EXPECT_TRUE(dib.CreateObject(kPixelFormat32bppARGB, 320, 120));
    dib.GetImage().fill(0xFF204060);
    CVelObjPtr<IProjGraph> graph;
    EXPECT_EQ(Project().GetGraphLib()->CreateGraph(&graph), S_OK);
    EXPECT_EQ(graph->Attach(kPixelFormat32bppARGB, 320, 120, dib.GetStride(), dib.GetBits()), S_OK);
    {
      CDrawCtx ctx(&dib.GetImage(), graph.get());
      if (placeholder)
        obj.DrawPlaceholder(ctx, obj.GetRect(), placeholder);
      else
        obj.Draw(ctx);
    }
    return dib.GetImage().copy();
  }

  // Shows the page bound to the widget.
  template <class Page>
  Page* ShowPage(CDrawObj* obj) {
    auto page = std::make_unique<Page>();
    Page* raw = page.get();
    m_page = std::move(page);
    m_page->resize(320, 560);
    m_page->show();
    m_page->Attach(obj, DRAWOBJ_CHANGED_ALL);
    return raw;
  }
  template <class T>
  T* Ctrl(int id) {
    return PageCtrl<T>(*m_page, id);
  }
  void Enter(int id, const QString& text) { EnterText(*m_page, id, text); }
  void Choose(int id, int index) { ChooseItem(*m_page, id, index); }
  // A click on a link's "Link" or "Clear".
  void ClickLink(int id, bool clear = false) {
    emit Ctrl<CPropCtrlLink>(id)->linkActivated(clear ? QStringLiteral("Clear") : QStringLiteral("Link"));
  }

  CRegPickShell m_regShell;
  std::unique_ptr<CPropPage> m_page;
  QString m_status;
};
