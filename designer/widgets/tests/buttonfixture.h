// The button kinds' tests: the widget fixture with a dialog provider that also
// answers the look manager, the byte and bit dialogs and the register picker as
// told, and a page bound to one widget driven as a user does.
#pragma once

#include <QCheckBox>
#include <QTest>

#include "document/imageref.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/proppage.h"
#include "document/regref.h"
#include "modelcore/project/bindata.h"
#include "modelcore/project/projbutton.h"
#include "pagedriver.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"
#include "widgets/drawbuttonbase.h"

class CButtonShell : public CFakeShell {
 public:
  int RunRegisterDialog(CRegRef& ref) override {
    if (!reg) return IDCANCEL;
    // The register manager refuses a register of a type the field does not take.
    if (!ref.SetAddress(static_cast<UINT>(*reg))) return IDCANCEL;
    return IDOK;
  }
  int EditBinData(CBinData& bytes) override {
    if (!data) return IDCANCEL;
    bytes = *data;
    return IDOK;
  }
  int RunButtonLookDialog(const CProjButton&, CDrawObj*, std::unique_ptr<CProjButton>& edited, SIZE& size) override {
    ++lookCalls;
    if (!lookImage) return IDCANCEL;
    edited = std::make_unique<CProjButton>();
    CImageRef image;
    if (!image.SetFile(*lookImage)) return IDCANCEL;
    edited->GetNormal().SetBkImage(image.get());
    size = lookSize;
    return IDOK;
  }
  int RunBitButtonDialog(UINT& mask) override {
    if (!bits) return IDCANCEL;
    mask = *bits;
    return IDOK;
  }
  int RunBitLampDialog(UINT& mask, BOOL& allBits) override {
    if (!bits) return IDCANCEL;
    mask = *bits;
    allBits = lampAll;
    return IDOK;
  }

  std::optional<int> reg;
  std::optional<CBinData> data;
  std::optional<QString> lookImage;
  SIZE lookSize{100, 50};
  std::optional<UINT> bits;
  BOOL lampAll = TRUE;
  int lookCalls = 0;
};

class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetShellServices(&m_buttons);
    SetFrameHooks({[this](const QString& text) { m_status = text; }, {}, {}});
  }
  void TearDown() override {
    m_page.reset();
    SetFrameHooks({});
    WidgetTest::TearDown();
  }
  // Shows `page` bound to `obj`.
  void Show(CPropPage* page, CDrawObj* obj) {
    m_page.reset(page);
    m_page->resize(320, 480);
    m_page->show();
    m_page->Attach(obj, DRAWOBJ_CHANGED_ALL);
  }
  template <class T>
  T* Ctrl(int id) {
    return PageCtrl<T>(*m_page, id);
  }
  void Enter(int id, const QString& text) { EnterText(*m_page, id, text); }
  void Choose(int id, int index) { ChooseItem(*m_page, id, index); }
  void Click(int id, const QString& link = QStringLiteral("Link")) { ClickLink(*m_page, id, link); }
  static CBinData Bytes(int count) {
    CBinData data;
    BYTE* p = data.Alloc(static_cast<UINT>(count));
    for (int i = 0; i < count; ++i) p[i] = static_cast<BYTE>(i + 1);
    return data;
  }
  // Saves the project and opens it again.
  void Reload() {
    m_page.reset();
    Project().SaveProject();
    const QString path = Project().GetPath();
    ASSERT_TRUE(Project().Close());
    ASSERT_TRUE(Project().OpenPath(path));
  }
  // The widget with that id on the first container of `kind`.
  template <class Kind>
  Kind* Find(int id, int kind = PAGE_KIND_PAGE) {
    CPageObj* page = FirstOf(kind);
    for (int i = 0; i < page->GetObjCount(); ++i) {
      if (page->GetObjAt(i)->GetId() == id) return dynamic_cast<Kind*>(page->GetObjAt(i));
    }
    return nullptr;
  }

  CButtonShell m_buttons;
  std::unique_ptr<CPropPage> m_page;
  QString m_status;
};
