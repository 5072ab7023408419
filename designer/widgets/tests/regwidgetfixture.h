// The widget tests of the register-driven kinds: registers added to the open
// project by address, a widget drawn alone on a fresh surface, a page driven
// by its control ids, and a widget's element saved and loaded in memory.
#pragma once

#include <QTest>
#include <functional>
#include <memory>

#include "document/drawctx.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/proppage.h"
#include "modelcore/graphics/dib.h"
#include "widgetfixture.h"

class RegWidgetTest : public WidgetTest {
 protected:
  static constexpr QRgb kBack = 0xFF204060;

  // A register at `addr` typed by `type` (IProjReg* -> HRESULT).
  template <class F>
  IProjReg* AddReg(UINT addr, F type) {
    CVelObjPtr<IProjReg> reg;
    IProjRegLib* lib = Project().GetRegLib();
    EXPECT_TRUE(SUCCEEDED(lib->CreateReg(&reg)));
    EXPECT_TRUE(SUCCEEDED(reg->SetAddr(addr)));
    EXPECT_TRUE(SUCCEEDED(type(reg.get())));
    EXPECT_TRUE(SUCCEEDED(lib->AddReg(reg.get())));
    return Reg(addr);
  }
  IProjReg* AddU16(UINT addr, UINT value) {
    return AddReg(addr, [value](IProjReg* r) { return r->SetTypeU16(value, 0, 65535); });
  }
  IProjReg* AddS32(UINT addr, int value) {
    return AddReg(addr, [value](IProjReg* r) { return r->SetTypeS32(value, INT32_MIN, INT32_MAX); });
  }
  IProjReg* AddText(UINT addr, const QString& text) {
    return AddReg(addr, [text](IProjReg* r) { return r->SetTypeStr(text, 128, 0x0804); });
  }
  IProjReg* Reg(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    return SUCCEEDED(Project().GetRegLib()->GetRegByAddr(addr, &reg)) ? reg.get() : nullptr;
  }

  // What `paint` draws on a fresh `width` x `height` surface of kBack.
  QImage Paint(const std::function<void(CDrawCtx&)>& paint, int width = 200, int height = 150) {
    CProjDIB dib;
    EXPECT_TRUE(dib.CreateObject(kPixelFormat32bppARGB, width, height));
    dib.GetImage().fill(kBack);
    CVelObjPtr<IProjGraph> graph;
    EXPECT_EQ(Project().GetGraphLib()->CreateGraph(&graph), S_OK);
    EXPECT_EQ(graph->Attach(kPixelFormat32bppARGB, width, height, dib.GetStride(), dib.GetBits()), S_OK);
    {
      CDrawCtx ctx(&dib.GetImage(), graph.get());
      paint(ctx);
    }
    return dib.GetImage().copy();
  }
  // The widget drawn alone.
  QImage Draw(CDrawObj& obj, int width = 200, int height = 150) {
    return Paint([&](CDrawCtx& ctx) { obj.Draw(ctx); }, width, height);
  }
  // The placeholder `id` over the widget's rectangle, after `before` drew on the surface.
  QImage Placeholder(CDrawObj& obj, UINT id, const std::function<void(IProjGraph&)>& before = {}) {
    return Paint([&](CDrawCtx& ctx) {
      if (before) before(*ctx.Graph());
      obj.DrawPlaceholder(ctx, obj.GetRect(), id);
    });
  }
  // The widget of that id on the first page, as its kind.
  template <class Kind>
  Kind* FindById(int id) {
    CPageObj* page = FirstOf(PAGE_KIND_PAGE);
    for (int i = 0; i < page->GetObjCount(); ++i) {
      if (page->GetObjAt(i)->GetId() == id) return dynamic_cast<Kind*>(page->GetObjAt(i));
    }
    return nullptr;
  }

  // The widget's element as Save writes it.
  static CVelXmlNode Saved(CDrawObj& obj) {
    CVelXmlNode item = CVelXmlNode::NewElement(QStringLiteral("Item"));
    obj.Save(item);
    return item;
  }

  // Page controls by id, driven as a user does.
  template <class T>
  static T* Ctrl(QWidget* page, int id) {
    return page->findChild<T*>(QString::number(id));
  }
  static void Enter(QWidget* page, int id, const QString& text) {
    auto* edit = Ctrl<CPropCtrlEdit>(page, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  static void Choose(QWidget* page, int id, int index) {
    auto* combo = Ctrl<CPropCtrlCbx>(page, id);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
};
